/*
 * Runs the check as a short-lived component. CheckInternet creates its object, Start builds one
 * tester per probe and launches them, and Update polls the shared tally until all have answered;
 * then it stores the verdict in the process-wide status, raises the event and destroys the object.
 * The callbacks only count answers, while the results are read from the testers once the count is
 * full. Hosts have to be set before Start, which fixes the addresses for that check.
 */
#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"

#include "OzaUtils/Data/Connectivity/HTTPConnectivityTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace OzaUtils::Data::Connectivity {

std::atomic<ConnectivityStatus> ConnectivityChecker::_status{ConnectivityStatus::NOT_CHECKED};

namespace {

struct Probe {
    const char* scheme;
    const char* path;
    bool authoritative;
};

// A row belongs to the host at the same index in `hosts`, so reordering the rows also changes
// which host gets which path.
constexpr std::array<Probe, ConnectivityChecker::PROBE_COUNT> PROBES{{
    {"https", "/VERSIONS/CHECKER", true},   // the maker's web server
    {"https", "/generate_204", false},      // Google
    {"https", "/hotspot-detect.html", false}, // Apple
    {"http", "/cdn-cgi/trace", false},      // Cloudflare
    {"http", "/ncsi.txt", false},           // Microsoft
    {"http", "/", false},                   // Ubuntu
}};

std::mutex hostsLock;
std::array<std::string, ConnectivityChecker::PROBE_COUNT> hosts;

bool isBlank(const std::string& text) {
    // Empty text counts as blank, since all_of holds when there are no characters. The unsigned
    // char parameter keeps isspace defined for bytes above 127.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool switchedOffByFile() {
    // With an error_code a failed lookup reads as "no such file" instead of throwing, so the check
    // then stays switched on.
    std::error_code ec;
    const auto documents = engine::Paths::documents();
    return std::filesystem::exists(documents / "oza_disable_connectivity", ec) ||
           std::filesystem::exists(documents / "oza_disable_connectivity.txt", ec);
}

} // namespace

std::string_view toString(ConnectivityStatus status) {
    switch (status) {
    case ConnectivityStatus::NOT_CHECKED: return "NOT_CHECKED";
    case ConnectivityStatus::CHECKING: return "CHECKING";
    case ConnectivityStatus::CONNECTED: return "CONNECTED";
    case ConnectivityStatus::NOT_CONNECTED: return "NOT_CONNECTED";
    }
    return "UNKNOWN";
}

void ConnectivityChecker::SetHosts(std::vector<std::string> newHosts) {
    std::lock_guard lock(hostsLock);
    // Each slot is rewritten: given two hosts, slots 2 to 5 become empty, and entries past the
    // sixth are ignored.
    for (size_t i = 0; i < hosts.size(); ++i) hosts[i] = i < newHosts.size() ? std::move(newHosts[i]) : "";
}

std::array<std::string, ConnectivityChecker::PROBE_COUNT> ConnectivityChecker::ProbeUrls() {
    std::lock_guard lock(hostsLock);
    std::array<std::string, PROBE_COUNT> urls;
    for (size_t i = 0; i < PROBES.size(); ++i)
        if (!isBlank(hosts[i])) urls[i] = std::string(PROBES[i].scheme) + "://" + hosts[i] + PROBES[i].path;
    return urls;
}

engine::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() {
    static engine::Event<ConnectivityStatus> event;
    return event;
}

void ConnectivityChecker::CheckInternet() {
    if (_status == ConnectivityStatus::CHECKING) return;
    auto* object = engine::GameObject::create(OBJECT_NAME);
    object->dontDestroyOnLoad();
    object->addComponent<ConnectivityChecker>();
    _status = ConnectivityStatus::CHECKING;
    DispatchChangeEvent();
}

void ConnectivityChecker::DispatchChangeEvent() {
    // One copy of the status serves both the log and the event, so they agree even if the status
    // changes in between.
    const ConnectivityStatus status = _status;
    engine::Log::info("ConnectivityChecker complete, status: " + std::string(toString(status)));
    StateChanged().raise(status);
}

int ConnectivityChecker::RecivedAnswers() const {
    std::lock_guard lock(_tally->Lock);
    return _tally->RecivedAnswers;
}

void ConnectivityChecker::Start() {
    const auto urls = ProbeUrls();
    for (size_t i = 0; i < PROBES.size(); ++i) {
        auto tester = std::make_shared<HTTPConnectivityTester>(urls[i], PROBES[i].authoritative);
        tester->AddTestComplete([tally = _tally](IConnectivityTest&) { tally->add(); });
        Testers.push_back(std::move(tester));
    }
    // The list is complete before the first test starts, because a probe without a host answers
    // inside DoTest and Update compares the tally with the size of the list.
    RunTests();
}

void ConnectivityChecker::RunTests() {
    for (auto& tester : Testers) tester->DoTest();
}

void ConnectivityChecker::Update() {
    // Waits for the last answer even when the authoritative probe has already replied. IsComplete
    // also tells OnDestroy that the status is final.
    if (IsComplete || RecivedAnswers() < static_cast<int>(Testers.size())) return;
    IsComplete = true;
    _status = GetFinalInternetStatus();
    DispatchChangeEvent();
    engine::destroy(&gameObject());
}

void ConnectivityChecker::OnDestroy() {
    Testers.clear();
    // Leaving CHECKING in place would make CheckInternet turn away every later check.
    if (!IsComplete) _status = ConnectivityStatus::NOT_CHECKED;
}

ConnectivityStatus ConnectivityChecker::GetFinalInternetStatus() const {
    // The two switches override the probes' results at this point, after the requests have been
    // answered.
    if (engine::CommandLine::has("disable_connectivity")) {
        engine::Log::info("Disable connectivitiy verification (Arg)!");
        engine::Log::warning("ConnectivityChecker is disabled, will give success!");
        return ConnectivityStatus::CONNECTED;
    }
    if (switchedOffByFile()) {
        engine::Log::info("Disable connectivitiy verification (File)!");
        engine::Log::warning("ConnectivityChecker is disabled, will give success!");
        return ConnectivityStatus::CONNECTED;
    }
    int connected = 0;
    for (const auto& tester : Testers) {
        if (tester->Result() != ConnectivityStatus::CONNECTED) continue;
        ++connected;
        if (tester->IsAuthorititive()) {
            engine::Log::info("Conectivity checker found authorititive connection");
            return ConnectivityStatus::CONNECTED;
        }
    }
    // Reached when no authoritative probe connected. Exactly half is enough: with six testers the
    // limit is 3.0, so three replies give CONNECTED and two give NOT_CONNECTED.
    const auto status = connected >= 0.5 * static_cast<double>(Testers.size()) ? ConnectivityStatus::CONNECTED
                                                                               : ConnectivityStatus::NOT_CONNECTED;
    engine::Log::info("ConnectivityChecker final status: " + std::string(toString(status)) + " with " +
                      std::to_string(connected) + " connected");
    return status;
}

} // namespace OzaUtils::Data::Connectivity
