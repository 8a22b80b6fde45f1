/*
 * Runs HttpClient against small local servers and checks what its handlers receive. A test builds
 * a request for a path that route answers, fetch sends it, and the answer comes back through the
 * main-thread queue, so the test has to drain that queue while it waits. The cancel, destruction
 * and refused-header tests call send directly, because there no answer is expected. The HTTPS
 * fixture adds a second server with its own certificate and reuses the same routes. The progress
 * test and the server's route share partialProgressSeen, which decides when the second half of a
 * body is released.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/MainThreadQueue.h"

#include "MainThreadQueueTest.h"
#include "TempFolder.h"
#include "TestHttpServer.h"
#include "TestTlsIdentity.h"

#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TestHttpReply;
using test::TestHttpRequest;

// The letters advance by 7 modulo 26 (a, h, o, v, c, ...), so shifted or missing blocks are likely
// to show up in a comparison. The content depends on nothing but the index, which lets the
// download test call this again to get the expected bytes.
std::string bigBody() {
    std::string body(1 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
    return body;
}

// Set by the progress test once the client reported part of /big-in-halves.
std::atomic<bool> partialProgressSeen{false};

// Answers by path: /hello, /echo (method, headers and body back), /missing (404),
// /redirect (302 to /hello), /hang (no answer), /big (1 MiB), /big-in-halves (1 MiB, the second
// half held back until the client has reported progress).
TestHttpReply route(const TestHttpRequest& request) {
    if (request.target == "/hello") return {200, "OK", {{"Content-Type", "text/plain"}}, "hello, world"};
    // A prefix match, so that targets with a query such as /echo?q=1 land here too. Just the three
    // headers listed below are echoed, in that order, which keeps the expected texts independent
    // of whatever else the client sends.
    if (request.target.starts_with("/echo")) {
        std::string text = request.method + " " + request.target + "\n";
        for (const char* name : {"content-type", "x-caiet-test", "expect"})
            if (auto found = request.headers.find(name); found != request.headers.end())
                text += std::string(name) + ": " + found->second + "\n";
        return {200, "OK", {}, text + "\n" + request.body};
    }
    if (request.target == "/missing") return {404, "Not Found", {}, "no such page"};
    if (request.target == "/redirect") return {302, "Found", {{"Location", "/hello"}}, ""};
    if (request.target == "/hang") {
        TestHttpReply reply;
        reply.hang = true;
        return reply;
    }
    if (request.target == "/big") return {200, "OK", {}, bigBody()};
    if (request.target == "/big-in-halves") {
        TestHttpReply reply{200, "OK", {}, bigBody()};
        // The server asks this before it sends the rest, so the transfer can't finish until the
        // progress handler has seen a partial count. Without the gate a fast local transfer could
        // complete with no intermediate report.
        reply.sendSecondHalfWhen = [] { return partialProgressSeen.load(); };
        return reply;
    }
    // A mistyped path in a test ends up here, and the body then names the target that was not
    // recognised.
    return {500, "Internal Server Error", {}, "unknown test path " + request.target};
}

class HttpClientTest : public test::MainThreadQueueTest {
protected:
    // Sends and drains the main-thread queue until the answer arrives (generous deadline).
    HttpResponse fetch(HttpRequest request, HttpClient::ProgressHandler onProgress = {}) {
        // Stays empty until the handler runs inside drainUntil. If the deadline passes, the
        // expectation fails and a default response is returned instead of reading an empty
        // optional. EXPECT is used because ASSERT can't be used in a function that returns a
        // value.
        std::optional<HttpResponse> answer;
        _client.send(std::move(request), [&](const HttpResponse& r) { answer = r; }, std::move(onProgress));
        EXPECT_TRUE(drainUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    static HttpRequest get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }

    // Declared before _client, so the client is destroyed first, while the server it may still be
    // connected to exists.
    test::TestHttpServer _server{route};
    HttpClient _client;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndSendsHeaders) {
    HttpResponse hello = fetch(get(_server.url("/hello")));
    EXPECT_EQ(hello.result, HttpResult::Success);
    EXPECT_EQ(hello.statusCode, 200);
    EXPECT_EQ(hello.body, "hello, world");
    EXPECT_EQ(hello.error, "");
    EXPECT_EQ(hello.receivedBytes, 12);

    HttpRequest withHeader = get(_server.url("/echo?q=1"));
    withHeader.headers = {{"X-Caiet-Test", "value with spaces"}};
    // The header name comes back in lower case because route looks it up that way. The second line
    // break is the blank line that route puts before the body, which is empty for a GET.
    EXPECT_EQ(fetch(withHeader).body, "GET /echo?q=1\nx-caiet-test: value with spaces\n\n");
}

TEST_F(HttpClientTest, PostsFormFieldsUrlEncoded) {
    HttpRequest request = get(_server.url("/echo"));
    request.method = HttpRequest::Method::Post;
    request.formFields = {{"name", "Ana Maria & co"}, {"ă", "1=2"}, {"empty", ""}};
    HttpResponse response = fetch(request);
    EXPECT_EQ(response.result, HttpResult::Success);
    // A space becomes %20 rather than a plus sign, and the two UTF-8 bytes of ă become %C4%83. The
    // & and = inside names or values are escaped so they can't be taken for separators, and an
    // empty value keeps its "empty=".
    EXPECT_EQ(response.body, "POST /echo\ncontent-type: application/x-www-form-urlencoded\n\n"
                             "name=Ana%20Maria%20%26%20co&%C4%83=1%3D2&empty=");
}

TEST_F(HttpClientTest, PostsARawBodyWithoutWaitingForContinue) {
    HttpRequest request = get(_server.url("/echo"));
    request.method = HttpRequest::Method::Post;
    // The explicit length 8 covers the leading NUL and the seven characters of {"a":1}; without it
    // the string would end at the NUL and be empty. The body is 5008 bytes in total.
    request.body = std::string(5000, 'x') + std::string("\0{\"a\":1}", 8);
    request.contentType = "application/json";
    HttpResponse response = fetch(request);
    // route would echo an Expect header as an extra line, so this exact comparison also shows that
    // none was sent.
    EXPECT_EQ(response.body, "POST /echo\ncontent-type: application/json\n\n" + request.body)
        << "the whole body, binary included, and no Expect header";
}

TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    HttpResponse response = fetch(get(_server.url("/missing")));
    EXPECT_EQ(response.result, HttpResult::ProtocolError);
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(response.body, "no such page");
}

TEST_F(HttpClientTest, FollowsRedirectsUnlessToldNot) {
    HttpResponse followed = fetch(get(_server.url("/redirect")));
    EXPECT_EQ(followed.result, HttpResult::Success);
    EXPECT_EQ(followed.body, "hello, world");
    EXPECT_EQ(followed.finalUrl, _server.url("/hello"));

    HttpRequest request = get(_server.url("/redirect"));
    request.followRedirects = false;
    HttpResponse stopped = fetch(request);
    // With following switched off, the 302 is itself the answer and counts as a success, unlike
    // the 404 above.
    EXPECT_EQ(stopped.result, HttpResult::Success);
    EXPECT_EQ(stopped.statusCode, 302);
}

TEST_F(HttpClientTest, TimeOutBelowOneSecondWaitsOneSecond) {
    HttpRequest request = get(_server.url("/hang"));
    request.timeoutSeconds = 0; // never "no time-out"
    auto start = std::chrono::steady_clock::now();
    HttpResponse response = fetch(request);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(response.error.find("imed out"), std::string::npos) << response.error;
    // The 50 ms below a full second leave room for timer rounding, while a time-out of zero taken
    // literally would still fail.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
}

TEST_F(HttpClientTest, UnreachableAndUnsupportedAddressesAreConnectionErrors) {
    int closedPort;
    {
        // Started just to obtain a port number; the server is destroyed at the end of the block,
        // so nothing of ours listens there when the client connects.
        test::TestHttpServer gone(route);
        closedPort = gone.port();
    }
    // One address refuses the connection, one has a scheme the client must not serve although the
    // path looks like a local file, and one is no URL at all. None yields an HTTP answer, hence
    // the status 0.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/hello",
                                   std::string("file:///etc/hostname"), std::string("not a url")}) {
        HttpResponse response = fetch(get(url));
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << url;
        EXPECT_EQ(response.statusCode, 0) << url;
        EXPECT_FALSE(response.error.empty()) << url;
    }
}

TEST_F(HttpClientTest, DownloadsToAFileWithProgress) {
    test::TempFolder temp;
    HttpRequest request = get(_server.url("/big-in-halves"));
    request.downloadFile = temp.path() / "big.bin";
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    // The flag is global and would still be set if the test ran twice in one process; the second
    // half would then be sent without waiting.
    partialProgressSeen = false;
    HttpResponse response = fetch(request, [&](std::int64_t received, std::int64_t total) {
        progress.emplace_back(received, total);
        // Both bounds are strict: a report of 0 bytes or of the full size doesn't prove that
        // progress arrives during the transfer.
        if (received > 0 && received < total) partialProgressSeen = true;
    });
    ASSERT_EQ(response.result, HttpResult::Success) << response.error;
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.receivedBytes, 1 << 20);
    std::ifstream in(request.downloadFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bigBody());
    EXPECT_FALSE(fs::exists(temp.path() / "big.bin.part"));

    // Has to be an ASSERT, since progress.back() below needs a non-empty vector. Two is the
    // minimum: one partial report and the final one.
    ASSERT_GE(progress.size(), 2u) << "progress arrives before the end";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(1 << 20), std::int64_t(1 << 20)));
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFile) {
    test::TempFolder temp;
    HttpRequest request = get(_server.url("/missing"));
    request.downloadFile = temp.path() / "page.html";
    HttpResponse response = fetch(request);
    EXPECT_EQ(response.result, HttpResult::ProtocolError);
    // The 404 page has a body, yet neither it nor a temporary file may remain in the folder.
    EXPECT_TRUE(fs::is_empty(temp.path()));

    request = get(_server.url("/big"));
    request.downloadFile = temp.path() / "no-such-folder" / "big.bin";
    EXPECT_EQ(fetch(request).result, HttpResult::FileError);
}

TEST_F(HttpClientTest, CancelledRequestsCallNoHandler) {
    bool cancelled = false;
    // The handlers store the value of cancelled at the time they run, so a progress report before
    // the cancel is allowed and one after it is caught.
    bool calledAfterCancel = false;
    std::uint64_t id = _client.send(
        get(_server.url("/hang")), [&](const HttpResponse&) { calledAfterCancel = cancelled; },
        [&](std::int64_t, std::int64_t) { calledAfterCancel = calledAfterCancel || cancelled; });
    // Waiting for the server to hold the request makes sure that the cancel hits a transfer in
    // flight and not one that has yet to start.
    ASSERT_TRUE(drainUntil([&] { return _server.hangs() == 1; })) << "the request reached the server";
    EXPECT_TRUE(_client.cancel(id));
    cancelled = true;
    EXPECT_FALSE(_client.cancel(id));
    ASSERT_TRUE(drainUntil([&] { return _server.abandonedHangs() == 1; })) << "the connection was dropped";
    // A complete further request drains the queue for a while, which gives a wrongly queued
    // handler the chance to run before the flag is checked.
    EXPECT_EQ(fetch(get(_server.url("/hello"))).result, HttpResult::Success);
    EXPECT_FALSE(calledAfterCancel);
}

TEST_F(HttpClientTest, HandlersOfADestroyedClientNeverRun) {
    bool called = false;
    {
        // One request can be answered and the other can't, so the client may be destroyed with a
        // finished and a pending transfer. The fetch afterwards drains whatever was left in the
        // queue.
        HttpClient shortLived;
        shortLived.send(get(_server.url("/hello")), [&](const HttpResponse&) { called = true; });
        shortLived.send(get(_server.url("/hang")), [&](const HttpResponse&) { called = true; });
    }
    EXPECT_EQ(fetch(get(_server.url("/hello"))).result, HttpResult::Success);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, HeadersWithLineBreaksAreRefused) {
    HttpRequest request = get(_server.url("/hello"));
    request.headers = {{"X-Evil", "a\r\nHost: elsewhere"}};
    // The refusal is thrown by send itself, so no handler is needed. Sent unchanged, the value
    // would end its own header line and begin a Host line.
    EXPECT_THROW(_client.send(request, {}), std::invalid_argument);
}

// HTTPS against a server whose certificate was signed by a test-made authority.
class HttpsClientTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test hands its path to the client.
        std::ofstream(caFile()) << _identity.caPem();
    }
    fs::path caFile() const { return _temp.path() / "ca.pem"; }

    test::TempFolder _temp;
    // Must stay above _tlsServer, whose initializer takes the TLS context from it.
    test::TestTlsIdentity _identity;
    test::TestHttpServer _tlsServer{route, _identity.serverContext().get()};
};

TEST_F(HttpsClientTest, UnknownAuthorityFailsVerification) {
    HttpResponse response = fetch(get(_tlsServer.url("/hello")));
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpsClientTest, ConfiguredAuthorityIsTrusted) {
    _client.setCaBundle(caFile());
    HttpResponse response = fetch(get(_tlsServer.url("/hello")));
    EXPECT_EQ(response.result, HttpResult::Success) << response.error;
    EXPECT_EQ(response.body, "hello, world");

    // An empty path drops the configured authority, and the same server is rejected again by the
    // same client.
    _client.setCaBundle({});
    EXPECT_EQ(fetch(get(_tlsServer.url("/hello"))).result, HttpResult::ConnectionError)
        << "back to the system's store";
}

TEST_F(HttpsClientTest, HostNameMustMatchTheCertificate) {
    _client.setCaBundle(caFile());
    // Server and authority are the ones accepted in the test above; the host name in the URL is
    // the sole difference, so the failure comes from the name check.
    HttpResponse response = fetch(get(_tlsServer.url("/hello", "localhost")));
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_FALSE(response.error.empty());
}

} // namespace
} // namespace engine
