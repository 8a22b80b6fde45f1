#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for the HTTP client
// tests, optionally speaking TLS. One thread per connection; every answer closes its
// connection.

#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::test {

struct TestHttpRequest {
    std::string method;
    std::string target; // path and query
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct TestHttpReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Answer nothing and hold the connection until the client leaves or the server stops.
    bool hang = false;
    // When set, the second half of the body waits until this returns true (at most 30 s), so a
    // test can see the client report progress before the end, whatever the machine's speed.
    std::function<bool()> sendSecondHalfWhen = nullptr;
};

class TestHttpServer {
public:
    using Handler = std::function<TestHttpReply(const TestHttpRequest&)>;

    // With `tls`, connections are TLS (the server takes a reference to the context).
    explicit TestHttpServer(Handler handler, SSL_CTX* tls = nullptr);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return _port; }
    std::string url(const std::string& target, const std::string& host = "127.0.0.1") const;
    // Connections that hang now or hung, and those whose client went away while they hung.
    int hangs() const { return _hangs; }
    int abandonedHangs() const { return _abandonedHangs; }

private:
    void acceptLoop();
    void serve(int fd);

    Handler _handler;
    SSL_CTX* _tls = nullptr;
    int _listenFd = -1;
    int _stopPipe[2] = {-1, -1};
    int _port = 0;
    std::atomic<int> _hangs{0};
    std::atomic<int> _abandonedHangs{0};
    std::thread _acceptThread;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
};

} // namespace engine::test
