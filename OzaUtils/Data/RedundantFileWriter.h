#pragma once
// Writes a file that must be right: the file is replaced durably (temporary file in the same
// folder, synced, renamed over the old one), read back and compared, optionally parsed as
// JSON; a failed check is retried at the end of the frame, five attempts in all. A
// new write of the same path cancels the retry still pending for it, so an older text never
// lands after a newer one. A process-wide component on the scene object
// "REDUNDANT_FILE_WRITER", kept across scene loads. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace OzaUtils::Data {

class RedundantFileWriter : public engine::Component {
public:
    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr const char* OBJECT_NAME = "REDUNDANT_FILE_WRITER";

    struct DelayedWriteReference {
        engine::RoutineHandle delay;
        std::filesystem::path path;
    };

    // The writer of the current Runtime, made on first use (and again after its object was destroyed).
    static RedundantFileWriter* getInstance();

    // `encrypted`: the file holds the save-file cipher text of `contents`; `testJSON`: the
    // text read back (decrypted when encrypted) must parse as JSON. Throws std::invalid_argument
    // for empty `contents` when `encrypted` (the cipher takes no empty text).
    void WriteFile(const std::filesystem::path& path, const std::string& contents, bool testJSON = false,
                   bool encrypted = false, int retryCount = 0);

    // One entry per pending retry.
    const std::vector<DelayedWriteReference>& writes() const { return _writes; }

    void Awake() override;

private:
    engine::Routine retryAtEndOfFrame(std::filesystem::path path, std::string contents, bool testJSON,
                                      bool encrypted, int retryCount);
    void cancelPending(const std::filesystem::path& path);
    bool tryWrite(const std::filesystem::path& path, const std::string& contents, bool testJSON, bool encrypted);

    static engine::Ref<RedundantFileWriter> instance;
    std::vector<DelayedWriteReference> _writes;
};

} // namespace OzaUtils::Data
