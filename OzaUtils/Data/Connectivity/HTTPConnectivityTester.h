#pragma once
// A probe that sends one GET without keep-alive: any answer below 400 counts as connected;
// a network failure, time-out or error status as not connected. A probe without an address
// (a product that names no host for it) reports not connected at once, without a request.

#include "OzaUtils/Data/Connectivity/IConnectivityTest.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace OzaUtils::Data::Connectivity {

class HTTPConnectivityTester : public IConnectivityTest, public std::enable_shared_from_this<HTTPConnectivityTester> {
public:
    static constexpr int TIMEOUT = 10000; // milliseconds

    HTTPConnectivityTester(std::string url, bool isAuthorititive);
    // Cancels a request still under way; its answer is then never reported.
    ~HTTPConnectivityTester() override;

    bool IsAuthorititive() const override { return _IsAuthorititive; }
    int AddTestComplete(TestDelegate listener) override;
    void RemoveTestComplete(int id) override;
    ConnectivityStatus Result() const override { return _result; }
    void DoTest() override;

    const std::string& url() const { return _url; }

private:
    void RunTest();
    void OnTestComplete(bool isConnected);

    const std::string _url;
    const bool _IsAuthorititive;
    std::atomic<ConnectivityStatus> _result{ConnectivityStatus::NOT_CHECKED};
    std::uint64_t _request = 0;
    std::mutex _listenersLock;
    std::map<int, TestDelegate> _listeners;
    int _nextListenerId = 1;
};

} // namespace OzaUtils::Data::Connectivity
