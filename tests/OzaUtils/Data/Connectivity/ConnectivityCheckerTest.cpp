/*
 * Runs the connectivity checker in a real scene against local HTTP and HTTPS servers and checks
 * its status, its log lines and the requests it sends. A test sets the host list, starts a check
 * and steps frames until the status leaves CHECKING. The first host settles the matter alone if it
 * answers; otherwise the other probes are counted. Hosts, status and the change event are static,
 * and the root, certificates and arguments are shared too, so the fixture sets them up and puts
 * them back.
 */
#include "FrameworkSceneTest.h"
#include "platform/TestHttpServer.h"
#include "platform/TestTlsIdentity.h"

#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"

#include "engine/core/GameObject.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace OzaUtils::test {
namespace {

using Data::Connectivity::ConnectivityChecker;
using Data::Connectivity::ConnectivityStatus;
using engine::test::TestHttpReply;
using engine::test::TestHttpRequest;
using engine::test::TestHttpServer;

// Answers every request with one status and counts the requests.
struct CountingServer {
    explicit CountingServer(int status, SSL_CTX* tls = nullptr)
        : server([this, status](const TestHttpRequest& request) {
              // The handler can run on a server thread while a test reads the header, so both
              // sides take the lock. The counter is atomic and can be read without it.
              std::lock_guard lock(mutex);
              ++requests;
              // Looked up by a lower-case name; a request without the header leaves an empty
              // string, since at() would throw.
              connectionHeader = request.headers.count("connection") ? request.headers.at("connection") : "";
              return TestHttpReply{status, "Status", {}, ""};
          },
                 tls) {}
    // Gives host and port without a scheme, because the checker adds http or https itself.
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
    std::string lastConnectionHeader() {
        std::lock_guard lock(mutex);
        return connectionHeader;
    }
    std::mutex mutex;
    std::atomic<int> requests{0};
    std::string connectionHeader;
    // Declared last because its handler uses the members above: they must exist before it can be
    // called and must outlive it.
    TestHttpServer server;
};

class ConnectivityCheckerTest : public FrameworkSceneTest {
protected:
    // The order matters: the home folder is made before it becomes the root, and the certificate
    // file is complete before the client is pointed at it. Arguments are emptied so that a switch
    // from elsewhere cannot turn the checker off.
    ConnectivityCheckerTest() {
        std::filesystem::create_directories(content.root() / "home");
        engine::Paths::setRootOverride(content.root() / "home");
        std::ofstream(content.root() / "ca.pem") << identity.caPem();
        engine::HttpClient::instance().setCaBundle(content.root() / "ca.pem");
        engine::CommandLine::set(std::vector<std::string>{});
        writeScene("Start");
        EXPECT_TRUE(driver.loadScene("Start"));
        // The event is static and the handler holds this fixture, so the destructor must clear it
        // before the fixture is gone.
        ConnectivityChecker::StateChanged().subscribe([this](ConnectivityStatus s) { changes.push_back(s); });
    }
    ~ConnectivityCheckerTest() override {
        ConnectivityChecker::StateChanged().clear();
        ConnectivityChecker::SetHosts({});
        engine::HttpClient::instance().setCaBundle({});
        engine::Paths::setRootOverride({});
    }

    // Steps frames until the check has ended; the probes answer on the wall clock.
    ConnectivityStatus check() {
        ConnectivityChecker::CheckInternet();
        // Frames alone cannot set a limit, as the answers arrive in real time. After 30 seconds
        // the loop gives up and CHECKING is returned, which fails the caller's comparison.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ConnectivityChecker::Status() == ConnectivityStatus::CHECKING &&
               std::chrono::steady_clock::now() < deadline) {
            driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame runs after the status has settled, before callers look for the checker's
        // object.
        driver.step();
        return ConnectivityChecker::Status();
    }

    engine::test::TestTlsIdentity identity;
    // The two HTTPS servers below are given the raw pointer, so the context is declared before
    // them and is freed after they are destroyed.
    std::unique_ptr<SSL_CTX, engine::test::OpenSslDeleter> tls = identity.serverContext();
    CountingServer httpsOk{200, tls.get()};
    CountingServer httpsMissing{404, tls.get()};
    CountingServer ok{200};
    CountingServer noContent{204};
    CountingServer missing{404};
    // Nothing listens on port 1: the connection is refused at once.
    const std::string refused = "127.0.0.1:1";
    std::vector<ConnectivityStatus> changes;
};

TEST_F(ConnectivityCheckerTest, TheMakersServerSettlesItAlone) {
    // Just the first host is given. Its answer alone leads to CONNECTED, although the other five
    // probes have no host.
    ConnectivityChecker::SetHosts({httpsOk.host()});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(logCount("Conectivity checker found authorititive connection"), 1);
    EXPECT_EQ(httpsOk.requests, 1);
    // The probe must ask for the connection to be closed, not kept open.
    EXPECT_EQ(httpsOk.lastConnectionHeader(), "close");
    EXPECT_EQ(changes, (std::vector{ConnectivityStatus::CHECKING, ConnectivityStatus::CONNECTED}));
    // The line is written for each change of status, so it appears for CHECKING as well, despite
    // its wording.
    EXPECT_EQ(logCount("ConnectivityChecker complete, status: CHECKING"), 1);
    EXPECT_EQ(logCount("ConnectivityChecker complete, status: CONNECTED"), 1);
    EXPECT_EQ(engine::GameObject::find(ConnectivityChecker::OBJECT_NAME), nullptr) << "the checker removes itself";
}

struct Decision {
    const char* label;
    // Which server answers each probe: "tls", "tls404", "ok", "204", "404", "refused" or ""
    // (no host).
    std::vector<std::string> probes;
    ConnectivityStatus expected;
    const char* finalLine;
};

class ConnectivityDecisionTest : public ConnectivityCheckerTest, public ::testing::WithParamInterface<Decision> {};

// The first probe is the maker's server and the other five are counted. Three answers out of five
// give CONNECTED and two do not.
TEST_P(ConnectivityDecisionTest, HalfOfThePublicProbesMustAnswer) {
    std::vector<std::string> hosts;
    // Turns labels into hosts by position. A label that is not in the chain becomes an empty host,
    // so a misspelt one acts like a probe without a server.
    for (const std::string& p : GetParam().probes)
        hosts.push_back(p == "tls"       ? httpsOk.host()
                        : p == "tls404"  ? httpsMissing.host()
                        : p == "ok"      ? ok.host()
                        : p == "204"     ? noContent.host()
                        : p == "404"     ? missing.host()
                        : p == "refused" ? refused
                                         : "");
    ConnectivityChecker::SetHosts(hosts);
    EXPECT_EQ(check(), GetParam().expected);
    EXPECT_EQ(logCount(GetParam().finalLine), 1);
    EXPECT_EQ(logCount("Conectivity checker found authorititive connection"), 0);
}

// In the first case the maker's server refuses; two HTTPS probes and one plain probe answer, while
// 404 and the empty host do not, which makes 3. The second case loses one HTTPS probe and stops at
// 2. Status 204 counts as an answer and 404 does not, not even from the maker's server. The labels
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Probes, ConnectivityDecisionTest,
    ::testing::Values(
        Decision{"MakerDownThreeAnswer", {"refused", "tls", "tls", "ok", "404", ""}, ConnectivityStatus::CONNECTED,
                 "ConnectivityChecker final status: CONNECTED with 3 connected"},
        Decision{"MakerDownTwoAnswer", {"refused", "tls", "refused", "ok", "404", ""}, ConnectivityStatus::NOT_CONNECTED,
                 "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"},
        Decision{"NoContentCounts", {"", "", "", "204", "ok", "ok"}, ConnectivityStatus::CONNECTED,
                 "ConnectivityChecker final status: CONNECTED with 3 connected"},
        Decision{"NotFoundDoesNot", {"", "", "", "404", "ok", "ok"}, ConnectivityStatus::NOT_CONNECTED,
                 "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"},
        Decision{"MakerNotFound", {"tls404", "", "", "ok", "ok", ""}, ConnectivityStatus::NOT_CONNECTED,
                 "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConnectivityCheckerTest, ProbesWithoutHostsSendNothingAndFailAtOnce) {
    ConnectivityChecker::CheckInternet();
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    // Two frames are enough because no probe has to wait for a network answer.
    driver.step(2);
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_EQ(logCount("ConnectivityChecker final status: NOT_CONNECTED with 0 connected"), 1);
    for (auto* server : {&httpsOk, &ok, &noContent, &missing}) EXPECT_EQ(server->requests, 0);
}

TEST_F(ConnectivityCheckerTest, FailedProbesAreLogged) {
    // The fourth place is the first of the plain HTTP probes, which is why the logged address
    // starts with http and has this path.
    ConnectivityChecker::SetHosts({"", "", "", missing.host()});
    check();
    EXPECT_EQ(logCount("Test for http://" + missing.host() + "/cdn-cgi/trace failed!"), 1);
}

class ConnectivityMarkerTest : public ConnectivityCheckerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConnectivityMarkerTest, MarkerFileReportsSuccessWithAWarning) {
    // The marker is an empty file: its presence under one of the two names is enough, and its
    // content plays no part.
    std::ofstream(engine::Paths::documents() / GetParam()) << "";
    // No probe can succeed here, so CONNECTED can come only from the marker.
    ConnectivityChecker::SetHosts({refused, "", "", missing.host()});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(missing.requests, 1) << "the probes still run";
    EXPECT_EQ(logCount("Disable connectivitiy verification (File)!"), 1);
    bool warned = false;
    // Level and text are checked on the same line, so an info line with this text would not pass.
    for (auto& line : driver.logLines())
        warned |= line.level == engine::LogLevel::Warning && line.text == "ConnectivityChecker is disabled, will give success!";
    EXPECT_TRUE(warned);
}

INSTANTIATE_TEST_SUITE_P(Names, ConnectivityMarkerTest,
                         ::testing::Values("oza_disable_connectivity", "oza_disable_connectivity.txt"));

TEST_F(ConnectivityCheckerTest, ArgumentReportsSuccess) {
    // The word has no dashes and need not be the first argument. No hosts are set, so without it
    // the check would end as NOT_CONNECTED.
    engine::CommandLine::set(std::vector<std::string>{"--headless", "disable_connectivity"});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(logCount("Disable connectivitiy verification (Arg)!"), 1);
    EXPECT_EQ(logCount("ConnectivityChecker is disabled, will give success!"), 1);
    engine::CommandLine::set(std::vector<std::string>{});
}

TEST_F(ConnectivityCheckerTest, SecondCheckWhileOneRunsDoesNothing) {
    TestHttpServer silent([](const TestHttpRequest&) {
        TestHttpReply reply;
        // The request is accepted but gets no answer, which keeps the check running as long as the
        // test needs.
        reply.hang = true;
        return reply;
    });
    ConnectivityChecker::SetHosts({"", "", "", "127.0.0.1:" + std::to_string(silent.port())});
    ConnectivityChecker::CheckInternet();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the server really holds the request, so that the second call below comes in the
    // middle of a probe.
    while (silent.hangs() == 0 && std::chrono::steady_clock::now() < deadline) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(silent.hangs(), 1);
    ConnectivityChecker::CheckInternet();
    driver.step(3);
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    int checkers = 0;
    // Adds one for each root object with the checker's name; a second checker would make it 2.
    for (auto* root : driver.runtime().rootObjects()) checkers += root->name() == ConnectivityChecker::OBJECT_NAME;
    EXPECT_EQ(checkers, 1);
    // The second call did not announce CHECKING again.
    EXPECT_EQ(changes, std::vector{ConnectivityStatus::CHECKING});
    // The checker ends with the application while its probe still waits: the probe's
    // request is cancelled and nothing reports into the gone checker.
    driver.runtime().shutdown();
    // Ending the application while a check runs sets the status back, so it does not stay at
    // CHECKING.
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CHECKED);
    // The server notices the dropped connection in its own time. The loop just sleeps, since no
    // frames are needed for the cancelling.
    const auto abandonDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (silent.abandonedHangs() == 0 && std::chrono::steady_clock::now() < abandonDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(silent.abandonedHangs(), 1);
    // Zero means that no callback from the cancelled request was waiting to run on the main
    // thread.
    EXPECT_EQ(engine::MainThreadQueue::instance().drain(), 0);
}

TEST_F(ConnectivityCheckerTest, ALaterCheckStartsAgain) {
    // No hosts are set yet, so the first check fails. The second gets three answers, just enough,
    // which shows that new hosts are used and that an old result does not linger.
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    ConnectivityChecker::SetHosts({"", "", "", ok.host(), ok.host(), ok.host()});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(changes, (std::vector{ConnectivityStatus::CHECKING, ConnectivityStatus::NOT_CONNECTED,
                                    ConnectivityStatus::CHECKING, ConnectivityStatus::CONNECTED}));
}

} // namespace
} // namespace OzaUtils::test
