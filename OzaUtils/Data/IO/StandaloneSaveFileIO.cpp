/*
 * Stores each save as a .sav file and leaves the file writing to a single worker thread. WriteFile
 * creates the folder and encodes the text on the calling thread, then queues a job; run takes jobs
 * from the front, replaces the file through DurableFile and reports through _complete. _mutex
 * guards _jobs and _stopping, and _wake signals a change in either. ReadFile goes straight to the
 * disk, so it does not see a write still in the queue.
 */
#include "OzaUtils/Data/IO/StandaloneSaveFileIO.h"

#include "OzaUtils/Data/IO/DurableFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace OzaUtils::Data::IO {

StandaloneSaveFileIO::StandaloneSaveFileIO(std::filesystem::path baseFolder, std::chrono::milliseconds retryPause,
                                           std::unique_ptr<Common::ICrypto> cipher)
    : AbstractSaveFileIO(std::move(cipher)),
      _baseFolder(baseFolder.empty() ? engine::Paths::documents() : std::move(baseFolder)),
      _retryPause(retryPause),
      _complete(MainThreadCompletion()) {}

StandaloneSaveFileIO::~StandaloneSaveFileIO() {
    {
        // Set under the lock so the worker cannot miss it between testing the condition and going
        // to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // Waits for the whole queue, retries and pauses included. No thread exists if nothing was ever
    // queued.
    if (_worker.joinable()) _worker.join();
}

std::filesystem::path StandaloneSaveFileIO::FilePath(const std::string& folderName,
                                                     const std::string& fileName) const {
    return _baseFolder / folderName / (fileName + ".sav");
}

std::optional<std::string> StandaloneSaveFileIO::ReadFile(const std::string& folderName, const std::string& fileName,
                                                          bool encrypted, std::string* error) {
    auto stored = DurableFile::Read(FilePath(folderName, fileName), error);
    if (!stored) return std::nullopt;
    return DecryptStored(*stored, encrypted, "Cpuld not parse data", error);
}

bool StandaloneSaveFileIO::WriteFile(const std::string& folderName, const std::string& fileName,
                                     const std::string& data, bool encrypted) {
    std::error_code error;
    std::filesystem::create_directories(_baseFolder / folderName, error);
    if (error) {
        // A folder that cannot be created counts as a write that started and failed: the event
        // carries false, the call returns true and nothing is queued.
        RaiseFileWriteCompelte(false);
        return true;
    }
    auto stored = Encode(data, encrypted);
    if (!stored) return false;
    WriteFileAsync({FilePath(folderName, fileName), std::move(*stored)});
    return true;
}

bool StandaloneSaveFileIO::SaveFileExists(const std::string& folderName, const std::string& fileName) {
    std::error_code error;
    return std::filesystem::exists(FilePath(folderName, fileName), error);
}

void StandaloneSaveFileIO::WriteFileAsync(Job job) {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    // The first write starts the worker; it stays joinable until the destructor, so no second one
    // is started.
    if (!_worker.joinable()) _worker = std::thread([this] { run(); });
    _wake.notify_one();
}

void StandaloneSaveFileIO::run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // An empty queue gets past the wait only when stopping; jobs still queued at that
            // point are written first.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // The lock is released by now, so new writes can be queued during slow disk work.
        engine::Log::info("Writing to " + job.path.string());
        bool written = false;
        for (int attempt = 1; attempt <= MAX_RETRIES && !written; ++attempt) {
            written = DurableFile::Replace(job.path, job.stored);
            // No pause follows the last attempt: five failures at the default 200 ms pause for 800
            // ms in all.
            if (!written && attempt < MAX_RETRIES) std::this_thread::sleep_for(_retryPause);
        }
        _complete(written);
    }
}

} // namespace OzaUtils::Data::IO
