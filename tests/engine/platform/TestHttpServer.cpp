/*
 * Accepts connections on a loopback port, parses one request from each and sends back what the
 * handler returns. The constructor opens the socket and starts acceptLoop on its own thread; that
 * loop gives each client a thread running serve, which goes through handshake, readRequest,
 * handler and reply. Nothing is ever written to the stop pipe: closing its write end makes the
 * read end report a hang-up, which ends the accept loop and the hanging replies. The handler runs
 * on the connection threads, so its calls can overlap and state it shares with the test needs its
 * own guard.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace engine::test {
namespace {

// Reads and writes either plain or through TLS.
class Connection {
public:
    // Takes over `fd`, which the destructor closes. The TLS handshake runs right here and blocks
    // until the client has done its part, so a Connection belongs on the connection's own thread.
    Connection(int fd, SSL_CTX* tls) : _fd(fd) {
        if (!tls) return;
        _ssl = SSL_new(tls);
        SSL_set_fd(_ssl, fd);
        if (SSL_accept(_ssl) != 1) _failed = true; // e.g. the client rejected our certificate
    }
    ~Connection() {
        if (_ssl) {
            // OpenSSL does not allow SSL_shutdown after a fatal handshake error. After a good
            // handshake it tells the client that the data ended on purpose, so it has to come
            // before the socket closes.
            if (!_failed) SSL_shutdown(_ssl);
            SSL_free(_ssl);
        }
        ::close(_fd);
    }
    bool failed() const { return _failed; }
    int fd() const { return _fd; }

    long read(char* buffer, std::size_t size) {
        if (_ssl) return SSL_read(_ssl, buffer, static_cast<int>(size));
        return ::recv(_fd, buffer, size, 0);
    }
    bool write(const std::string& data) {
        std::size_t done = 0;
        // One call may take fewer bytes than offered, so the loop goes on from `done` until
        // nothing is left.
        while (done < data.size()) {
            long n = _ssl ? SSL_write(_ssl, data.data() + done, static_cast<int>(data.size() - done))
                          : ::send(_fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int _fd;
    SSL* _ssl = nullptr;
    bool _failed = false;
};

// Returns false when the client leaves before the request is complete or the request line has
// fewer than two spaces; `request` may then be partly filled.
bool readRequest(Connection& c, TestHttpRequest& request) {
    std::string data;
    char buffer[16384];
    std::size_t headEnd;
    // A read can end anywhere, even inside the blank line, so the search covers all data so far
    // after each read.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        long n = c.read(buffer, sizeof buffer);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t lineEnd = data.find("\r\n");
    std::string requestLine = data.substr(0, lineEnd);
    std::size_t space1 = requestLine.find(' ');
    std::size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos) return false;
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    // The last header line ends at headEnd itself, so find succeeds for each line. For "GET /a
    // HTTP/1.1", "Host: x" and a blank line, lineEnd is 15 and headEnd 24: pos starts at 17, the
    // line ends at 24, and pos 26 stops the loop.
    for (std::size_t pos = lineEnd + 2; pos < headEnd;) {
        std::size_t end = data.find("\r\n", pos);
        std::string line = data.substr(pos, end - pos);
        pos = end + 2;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
        std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        // A header sent twice keeps its last value.
        request.headers[name] = valueStart == std::string::npos ? "" : line.substr(valueStart);
    }
    // The reads for the head may already have fetched part of the body; the loop below fetches
    // just the remainder.
    request.body = data.substr(headEnd + 4);
    std::size_t length = 0;
    if (auto found = request.headers.find("content-length"); found != request.headers.end())
        length = std::stoul(found->second);
    while (request.body.size() < length) {
        long n = c.read(buffer, sizeof buffer);
        if (n <= 0) return false;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

TestHttpServer::TestHttpServer(Handler handler, SSL_CTX* tls) : _handler(std::move(handler)), _tls(tls) {
    if (_tls) SSL_CTX_up_ref(_tls);
    ::signal(SIGPIPE, SIG_IGN); // a TLS write to a client that left must fail, not end the test
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_listenFd < 0 || ::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listenFd, 64) != 0 ||
        ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(_stopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("TestHttpServer: could not listen on 127.0.0.1");
    // Binding to port 0 let the system choose; getsockname has put the real port into `address`,
    // in network byte order.
    _port = ntohs(address.sin_port);
    _acceptThread = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    ::close(_stopPipe[1]); // wakes every thread waiting on the stop pipe
    // Joined first, so that no connection thread can be added once the list is swapped out below.
    _acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    ::close(_stopPipe[0]);
    ::close(_listenFd);
    if (_tls) SSL_CTX_free(_tls);
}

std::string TestHttpServer::url(const std::string& target, const std::string& host) const {
    return std::string(_tls ? "https" : "http") + "://" + host + ":" + std::to_string(_port) + target;
}

void TestHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listening socket, so a client still waiting at shutdown is not
        // accepted.
        if (fds[1].revents) return;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        // Finished threads stay in the list until the destructor joins them.
        _connections.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd) {
    Connection connection(fd, _tls);
    TestHttpRequest request;
    if (connection.failed() || !readRequest(connection, request)) return;
    TestHttpReply reply = _handler(request);
    if (reply.hang) {
        ++_hangs;
        // Readable means the client closed (or sent more, which no test does).
        pollfd fds[2] = {{connection.fd(), POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        ::poll(fds, 2, -1);
        // When the stopping server ends the wait, the client's entry has no events and the hang
        // does not count as abandoned.
        if (fds[0].revents) ++_abandonedHangs;
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    // Gives the size of the whole body even if its second half is held back, so a client can work
    // out progress from the start.
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (!connection.write(head)) return;
    // In pieces, so the client sees the body arrive over time.
    constexpr std::size_t piece = 64 * 1024;
    // A body of 150000 bytes goes out as 65536, 65536 and 18928.
    auto sendRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t pos = from; pos < to; pos += piece)
            if (!connection.write(reply.body.substr(pos, std::min(piece, to - pos)))) return false;
        return true;
    };
    // Without a condition the first range is the whole body and the last sendRange gets an empty
    // one. With a condition, 5 bytes split into 2 and 3.
    const std::size_t half = reply.sendSecondHalfWhen ? reply.body.size() / 2 : reply.body.size();
    if (!sendRange(0, half)) return;
    if (reply.sendSecondHalfWhen)
        for (int waited = 0; waited < 30000 && !reply.sendSecondHalfWhen(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sendRange(half, reply.body.size());
}

} // namespace engine::test
