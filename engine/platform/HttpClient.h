#pragma once
// HTTP and HTTPS requests on libcurl. A worker thread runs all transfers; results and
// progress are handed to the main thread through MainThreadQueue. TLS certificates and host
// names are always verified, against the system's certificate store or a configured CA
// bundle; there is no way to turn verification off.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url; // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    // A POST sends the form fields, URL-encoded, when there are any; otherwise `body` with
    // `contentType`.
    std::vector<std::pair<std::string, std::string>> formFields;
    std::string body;
    std::string contentType = "application/octet-stream";
    // For the whole transfer; anything below one second counts as one second.
    double timeoutSeconds = 30;
    bool followRedirects = true;
    // When set, the body is written to this file (through "<file>.part", renamed when the
    // transfer succeeded) instead of being kept in memory.
    std::filesystem::path downloadFile;
};

enum class HttpResult {
    Success,
    ConnectionError, // no answer: refused, time-out, TLS verification, unsupported address
    ProtocolError,   // an answer with status 400 or above
    FileError,       // the download file could not be written
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0; // 0 when there was no answer
    std::string body;    // the received body (empty for downloads to a file)
    std::string error;   // empty on success
    std::string finalUrl; // after redirects
    std::int64_t receivedBytes = 0;
};

const char* toString(HttpResult result);

class HttpClient {
public:
    using DoneHandler = std::function<void(const HttpResponse&)>;
    // Bytes received so far and the expected total (-1 while unknown).
    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;

    // The application's client, made on first use.
    static HttpClient& instance();

    HttpClient();
    // Ends running transfers without calling their handlers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Trust the certificates in this PEM file instead of the system's store, for requests
    // sent from now on; an empty path goes back to the system's store.
    void setCaBundle(const std::filesystem::path& pemFile);

    // Main thread. Starts the request and returns its id. `onDone` runs once on the main
    // thread with the outcome; `onProgress`, when given, runs there as bytes arrive, the
    // last time with the final count before `onDone`.
    std::uint64_t send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress = {});

    // Main thread. Stops the request; none of its handlers runs after this returns. False
    // when it had already finished (or never existed).
    bool cancel(std::uint64_t id);

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace engine
