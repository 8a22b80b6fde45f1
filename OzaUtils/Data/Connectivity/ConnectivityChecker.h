#pragma once
// Finds out whether the device reaches the internet: six probes ask at once; a reply from
// the maker's own server settles it, otherwise at least half of the probes must reply.
// The outcome is a process-wide status with a change event. The probes' hosts are product
// settings (SetHosts); a probe without a host counts as not connected. The check can be
// switched off (it then reports CONNECTED) by the argument "disable_connectivity" or a file
// "oza_disable_connectivity" or "oza_disable_connectivity.txt" in the documents folder.

#include "OzaUtils/Data/Connectivity/ConnectivityStatus.h"
#include "OzaUtils/Data/Connectivity/IConnectivityTest.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OzaUtils::Data::Connectivity {

class ConnectivityChecker : public engine::Component {
public:
    static constexpr int TIMEOUT = 10000; // milliseconds
    static constexpr int PROBE_COUNT = 6;
    static constexpr const char* OBJECT_NAME = "INTERNET_CHECKER";

    // Hosts (with an optional port) of the probes, in order: the maker's web server
    // (authoritative), then Google's, Apple's, Cloudflare's, Microsoft's and Ubuntu's
    // connectivity checks. Missing or blank entries leave that probe without a host.
    static void SetHosts(std::vector<std::string> hosts);
    // The six probe addresses from the hosts; empty for a probe without a host.
    static std::array<std::string, PROBE_COUNT> ProbeUrls();

    // Starts a check unless one is running.
    static void CheckInternet();
    static ConnectivityStatus Status() { return _status; }
    static engine::Event<ConnectivityStatus>& StateChanged();
    static void DispatchChangeEvent();

    std::vector<std::shared_ptr<IConnectivityTest>> Testers;
    bool IsComplete = false;
    int RecivedAnswers() const;

    void RunTests();
    ConnectivityStatus GetFinalInternetStatus() const;

    void Start() override;
    void Update() override;
    // A check that ends unfinished (the application quits) leaves the status NOT_CHECKED.
    void OnDestroy() override;

private:
    // The probes may report from other threads, and after this component is gone: they
    // count into this shared tally, never into the component itself.
    struct Tally {
        std::mutex Lock;
        int RecivedAnswers = 0;
        void add() {
            std::lock_guard lock(Lock);
            ++RecivedAnswers;
        }
    };

    std::shared_ptr<Tally> _tally = std::make_shared<Tally>();
    static std::atomic<ConnectivityStatus> _status;
};

} // namespace OzaUtils::Data::Connectivity
