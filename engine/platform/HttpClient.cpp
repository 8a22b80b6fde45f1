/*
 * Sends HTTP requests with libcurl on one worker thread and delivers their results on the main
 * thread. send() stores the handlers under a new id, puts a Transfer into `incoming` and wakes the
 * worker; run() configures it, drives it through the multi handle and passes it to finish(), whose
 * outcome postDone() queues. The two sides share a few Worker fields under `mutex`, while
 * `handlers` belongs to the main thread and `active` to the worker. cancel() drops the handlers at
 * once and leaves stopping the transfer to the worker, so a result already queued finds no entry.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Handlers {
    HttpClient::DoneHandler onDone;
    HttpClient::ProgressHandler onProgress;
};

// The handlers of unfinished requests. Main thread only; a request without an entry was
// cancelled, so its results are dropped.
struct MainSide {
    std::map<std::uint64_t, Handlers> handlers;
};

// The newest progress of one request; at most one progress task is queued at a time.
struct ProgressSlot {
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<bool> queued{false};
};

// One request from send() to its outcome. curl keeps raw pointers to this object, its error
// buffer, header list and post data, so it lives on the heap and changes owner by moving the
// unique_ptr, which leaves its address unchanged.
struct Transfer {
    std::uint64_t id = 0;
    std::shared_ptr<MainSide> mainSide;
    HttpRequest request;
    std::string caBundle;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postData;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    HttpResponse response;
    std::FILE* file = nullptr;
    fs::path partFile;
    int writeErrno = 0;
    std::shared_ptr<ProgressSlot> progress; // null when nobody listens
    // Starts at -1 so that the first report, even of 0 bytes, counts as a change.
    std::int64_t lastPostedReceived = -1;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        if (file) std::fclose(file);
    }
};

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

long timeoutMilliseconds(double seconds) {
    // Negated because NaN fails the >= test. 0.5 gives 1000, 2.5 gives 2500, and infinity is held
    // at 1.0e7 seconds before the conversion to an integer.
    if (!(seconds >= 1.0)) return 1000; // also NaN
    return static_cast<long>(std::min(seconds, 1.0e7) * 1000.0);
}

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

const char* toString(HttpResult result) {
    switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::FileError: return "FileError";
    }
    return "ConnectionError";
}

struct HttpClient::Worker {
    // Queued tasks hold their own reference, so one that runs after the client is gone still has a
    // map to look in, and finds it empty.
    std::shared_ptr<MainSide> main = std::make_shared<MainSide>();
    std::uint64_t nextId = 1; // main thread

    std::mutex mutex; // guards the fields up to `thread`
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancelled;
    std::string caBundle;
    bool stopping = false;

    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active; // worker thread only
    std::thread thread;

    Worker() {
        ensureCurlInitialised();
        multi = curl_multi_init();
        if (!multi) throw std::runtime_error("HttpClient: curl_multi_init failed");
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        main->handlers.clear(); // finished results still queued must not reach their handlers
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // Cuts short the worker's poll, which may otherwise sleep for up to a second. The multi
        // handle is freed after the join, since run() uses it to the end.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    // --- worker thread ---

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            t->statusLine = line; // the last one wins: that of the final answer after redirects
        }
        return size * count;
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (!t->file) {
            t->response.body.append(data, bytes);
            return bytes;
        }
        if (std::fwrite(data, 1, bytes, t->file) != bytes) {
            t->writeErrno = errno;
            return 0; // makes curl end the transfer with CURLE_WRITE_ERROR
        }
        return bytes;
    }

    static int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (t->progress && downloaded != t->lastPostedReceived) {
            t->lastPostedReceived = downloaded;
            t->progress->received = downloaded;
            t->progress->total = downloadTotal > 0 ? downloadTotal : -1;
            postProgress(*t);
        }
        return 0;
    }

    static void postProgress(Transfer& t) {
        // A task already waiting will read the newer numbers, so ten updates within one frame lead
        // to one handler call.
        if (t.progress->queued.exchange(true)) return;
        MainThreadQueue::instance().post([main = t.mainSide, slot = t.progress, id = t.id] {
            // Cleared before the numbers are read, so an update arriving later queues another
            // task. Clearing afterwards could lose an update stored between the read and the
            // clear.
            slot->queued = false;
            auto found = main->handlers.find(id);
            if (found == main->handlers.end() || !found->second.onProgress) return;
            // Copied because the handler may call cancel(), which erases the entry it would be
            // running from.
            auto handler = found->second.onProgress;
            handler(slot->received, slot->total);
        });
    }

    // Sets up the curl handle; false with the response filled in when that fails.
    bool configure(Transfer& t) {
        auto fail = [&t](HttpResult result, const std::string& error) {
            t.response.result = result;
            t.response.error = error;
            return false;
        };
        t.easy = curl_easy_init();
        if (!t.easy) return fail(HttpResult::ConnectionError, "curl_easy_init failed");
        const HttpRequest& r = t.request;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMilliseconds(r.timeoutSeconds));
        // Stops curl from using signals for timeouts, which do not go well with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.caBundle.empty()) {
            curl_easy_setopt(e, CURLOPT_CAINFO, t.caBundle.c_str());
            // Clears the default certificate directory, so certificates found there are not
            // accepted besides those in the bundle.
            curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

        bool hasContentType = false;
        for (const auto& [name, value] : r.headers) {
            t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // Names are compared in lower case, so a caller's own "content-type" keeps the default
            // from being added as a second header.
            hasContentType = hasContentType || lower == "content-type";
        }
        if (r.method == HttpRequest::Method::Post) {
            if (!r.formFields.empty()) {
                for (const auto& [name, value] : r.formFields) {
                    // Both parts are escaped before joining, so an '&' or '=' inside them cannot
                    // split a field: a = "x y" and b = "1&2" become a=x%20y&b=1%262.
                    char* escapedName = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
                    char* escapedValue = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
                    if (!t.postData.empty()) t.postData += '&';
                    t.postData += std::string(escapedName ? escapedName : "") + "=" + (escapedValue ? escapedValue : "");
                    curl_free(escapedName);
                    curl_free(escapedValue);
                }
                if (!hasContentType)
                    t.headerList = curl_slist_append(t.headerList, "Content-Type: application/x-www-form-urlencoded");
            } else {
                t.postData = r.body;
                if (!hasContentType)
                    t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + r.contentType).c_str());
            }
            // No "Expect: 100-continue" round trip before the body.
            t.headerList = curl_slist_append(t.headerList, "Expect:");
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy this text, so postData must stay unchanged until the transfer
            // ends; the explicit size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postData.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postData.size()));
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

        if (!r.downloadFile.empty()) {
            // Data goes to a neighbouring name first, so a broken download neither appears as the
            // requested file nor overwrites it.
            t.partFile = r.downloadFile.string() + ".part";
            t.file = std::fopen(t.partFile.c_str(), "wb");
            if (!t.file)
                return fail(HttpResult::FileError, "could not write " + t.partFile.string() + ": " + std::strerror(errno));
        }
        return true;
    }

    void finish(std::unique_ptr<Transfer> t, CURLcode code) {
        HttpResponse& response = t->response;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        const char* url = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
        if (url) response.finalUrl = url;
        curl_off_t received = 0;
        curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        response.receivedBytes = received;

        // Tested before the general case, as a failed fwrite() reaches curl as an ordinary error
        // and would be reported as a ConnectionError.
        if (code == CURLE_WRITE_ERROR && t->writeErrno != 0) {
            response.result = HttpResult::FileError;
            response.error = "could not write " + t->partFile.string() + ": " + std::strerror(t->writeErrno);
        } else if (code != CURLE_OK) {
            response.result = HttpResult::ConnectionError;
            // The buffer holds the more detailed text, but curl does not fill it for every error.
            response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        } else if (response.statusCode >= 400) {
            // curl itself ends a 404 with CURLE_OK, so the status decides here. Codes below 400
            // are a Success, including a 302 when redirects are not followed.
            response.result = HttpResult::ProtocolError;
            response.error = t->statusLine.empty() ? "HTTP " + std::to_string(response.statusCode) : t->statusLine;
        } else {
            response.result = HttpResult::Success;
        }

        if (t->file) {
            // Closing flushes buffered data, so a full disk may show up only here. An earlier
            // failure keeps its own error text.
            bool closed = std::fclose(t->file) == 0;
            t->file = nullptr;
            std::error_code ec;
            if (response.result == HttpResult::Success && !closed) {
                response.result = HttpResult::FileError;
                response.error = "could not write " + t->partFile.string();
            }
            if (response.result == HttpResult::Success) {
                fs::rename(t->partFile, t->request.downloadFile, ec);
                if (ec) {
                    response.result = HttpResult::FileError;
                    response.error = "could not rename " + t->partFile.string() + ": " + ec.message();
                }
            }
            // Also reached after a failed close or rename; an error from removing is ignored, so
            // the first cause stays in the response.
            if (response.result != HttpResult::Success) fs::remove(t->partFile, ec);
        }

        if (t->progress) {
            t->progress->received = response.receivedBytes;
            // On success the received count is also the total, so a listener ends with equal
            // numbers even if no size was announced.
            if (response.result == HttpResult::Success) t->progress->total = response.receivedBytes;
            // Queued ahead of the done task, which erases the entry that progress needs.
            postProgress(*t);
        }
        postDone(std::move(t));
    }

    static void postDone(std::unique_ptr<Transfer> t) {
        MainThreadQueue::instance().post([main = t->mainSide, id = t->id, response = std::move(t->response)] {
            auto found = main->handlers.find(id);
            if (found == main->handlers.end()) return;
            // Moved out and erased before the call, so the handler may send or cancel requests;
            // cancel() on this id then returns false.
            Handlers handlers = std::move(found->second);
            main->handlers.erase(found);
            if (handlers.onDone) handlers.onDone(response);
        });
    }

    // Posts no result, as cancel() or the destructor has already dropped the handlers. The easy
    // handle leaves the multi handle before the Transfer's destructor frees it.
    void abort(std::unique_ptr<Transfer> t) {
        curl_multi_remove_handle(multi, t->easy);
        if (t->file) {
            std::fclose(t->file);
            t->file = nullptr;
            std::error_code ec;
            fs::remove(t->partFile, ec);
        }
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> started;
            std::vector<std::uint64_t> stopped;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Swapped out so that setting up handles and opening files happens without the
                // lock and does not block send().
                started.swap(incoming);
                stopped.swap(cancelled);
            }
            // Starts come before cancels: a request sent and cancelled between two passes is in
            // both lists, and the other order would miss it and let it run.
            for (auto& t : started) {
                if (!configure(*t)) {
                    postDone(std::move(t));
                    continue;
                }
                curl_multi_add_handle(multi, t->easy);
                active[t->id] = std::move(t);
            }
            for (std::uint64_t id : stopped) {
                auto found = active.find(id);
                if (found == active.end()) continue;
                abort(std::move(found->second));
                active.erase(found);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
                // Read now, because removing the handle from the multi handle invalidates the
                // message.
                CURLcode code = message->data.result;
                auto found = active.find(raw->id);
                std::unique_ptr<Transfer> t = std::move(found->second);
                active.erase(found);
                curl_multi_remove_handle(multi, t->easy);
                finish(std::move(t), code);
            }
            // A wakeup sent before this call makes it return at once, so work queued since the
            // swap does not wait out the second.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Requests still in `incoming` have no curl handle or file yet and are freed with the
        // Worker.
        for (auto& [id, t] : active) abort(std::move(t));
        active.clear();
    }
};

HttpClient& HttpClient::instance() {
    // The queue must outlive the client, whose worker posts to it until it is joined.
    MainThreadQueue::instance();
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::setCaBundle(const fs::path& pemFile) {
    std::lock_guard lock(_worker->mutex);
    _worker->caBundle = pemFile.string();
}

std::uint64_t HttpClient::send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress) {
    // Checked before anything is stored, so a throw leaves the client unchanged. Without the
    // check, a value such as "a\r\nX: b" would become two header lines.
    for (const auto& [name, value] : request.headers)
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos)
            throw std::invalid_argument("HttpClient::send: invalid header \"" + name + "\"");

    auto t = std::make_unique<Transfer>();
    t->id = _worker->nextId++;
    t->mainSide = _worker->main;
    if (onProgress) t->progress = std::make_shared<ProgressSlot>();
    t->request = std::move(request);
    std::uint64_t id = t->id;
    _worker->main->handlers[id] = Handlers{std::move(onDone), std::move(onProgress)};
    {
        std::lock_guard lock(_worker->mutex);
        // The request takes the bundle as it is now, so a later setCaBundle() does not affect it.
        t->caBundle = _worker->caBundle;
        _worker->incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(_worker->multi);
    return id;
}

bool HttpClient::cancel(std::uint64_t id) {
    // False for an unknown, finished or already cancelled id. The result may already be waiting in
    // the main-thread queue when this succeeds; its handler is then not called, but a downloaded
    // file may be in place.
    if (_worker->main->handlers.erase(id) == 0) return false;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->cancelled.push_back(id);
    }
    curl_multi_wakeup(_worker->multi);
    return true;
}

} // namespace engine
