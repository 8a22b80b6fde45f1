#pragma once
// The desktop documents layer: <documents>/<folder>/<name>.sav, written on a worker
// thread so a flush does not wait for the disk. Writes run one after another in the
// order they were asked for, so an older write never lands after a newer one; each
// failed attempt is retried after a pause, up to MAX_RETRIES attempts.

#include "OzaUtils/Data/IO/Common/AbstractSaveFileIO.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <thread>

namespace OzaUtils::Data::IO {

class StandaloneSaveFileIO : public Common::AbstractSaveFileIO {
public:
    static constexpr int MAX_RETRIES = 5;

    // `baseFolder` empty: the user's documents folder.
    explicit StandaloneSaveFileIO(std::filesystem::path baseFolder = {},
                                  std::chrono::milliseconds retryPause = std::chrono::milliseconds(200),
                                  std::unique_ptr<Common::ICrypto> crypto = nullptr);
    // Finishes the queued writes first.
    ~StandaloneSaveFileIO() override;

    std::optional<std::string> ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted,
                                        std::string* error = nullptr) override;
    bool WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string TypeName() const override { return "StandaloneSaveFileIO"; }

    std::filesystem::path FilePath(const std::string& folderName, const std::string& fileName) const;

private:
    struct Job {
        std::filesystem::path path;
        std::string stored;
    };
    void WriteFileAsync(Job job);
    void run();

    const std::filesystem::path _baseFolder;
    const std::chrono::milliseconds _retryPause;
    const std::function<void(bool)> _complete;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace OzaUtils::Data::IO
