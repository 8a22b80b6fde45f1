/*
 * Turns the outcome of one request into CONNECTED or NOT_CONNECTED. A missing address and a reply
 * both end in OnTestComplete, which stores the result before it calls the listeners. The object
 * must be owned by a shared_ptr: the reply handler reaches it through weak_from_this and drops the
 * answer if that gives nothing.
 */
#include "OzaUtils/Data/Connectivity/HTTPConnectivityTester.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

#include <vector>

namespace OzaUtils::Data::Connectivity {

HTTPConnectivityTester::HTTPConnectivityTester(std::string url, bool isAuthorititive)
    : _url(std::move(url)), _IsAuthorititive(isAuthorititive) {}

HTTPConnectivityTester::~HTTPConnectivityTester() {
    if (_request) engine::HttpClient::instance().cancel(_request);
}

int HTTPConnectivityTester::AddTestComplete(TestDelegate listener) {
    std::lock_guard lock(_listenersLock);
    _listeners.emplace(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void HTTPConnectivityTester::RemoveTestComplete(int id) {
    std::lock_guard lock(_listenersLock);
    _listeners.erase(id);
}

void HTTPConnectivityTester::DoTest() { RunTest(); }

void HTTPConnectivityTester::RunTest() {
    if (_url.empty()) {
        OnTestComplete(false);
        return;
    }
    engine::HttpRequest request;
    request.url = _url;
    request.headers = {{"Connection", "close"}};
    request.timeoutSeconds = TIMEOUT / 1000.0;
    request.followRedirects = true;
    // A captured shared_ptr would keep the tester alive until the reply, so releasing it could no
    // longer cancel the request through the destructor.
    std::weak_ptr<HTTPConnectivityTester> self = weak_from_this();
    _request = engine::HttpClient::instance().send(std::move(request), [self](const engine::HttpResponse& response) {
        auto tester = self.lock();
        if (!tester) return;
        tester->_request = 0;
        if (response.result == engine::HttpResult::Success) {
            tester->OnTestComplete(true);
            return;
        }
        engine::Log::error("Test for " + tester->_url + " failed!");
        engine::Log::error(std::string(engine::toString(response.result)) + ": " + response.error);
        tester->OnTestComplete(false);
    });
}

void HTTPConnectivityTester::OnTestComplete(bool isConnected) {
    _result = isConnected ? ConnectivityStatus::CONNECTED : ConnectivityStatus::NOT_CONNECTED;
    // Listeners are copied under the lock and called outside it, so one may add or remove
    // listeners without a deadlock. One removed after the copy is still called this time.
    std::vector<TestDelegate> listeners;
    {
        std::lock_guard lock(_listenersLock);
        for (auto& [id, listener] : _listeners) listeners.push_back(listener);
    }
    for (auto& listener : listeners) listener(*this);
}

} // namespace OzaUtils::Data::Connectivity
