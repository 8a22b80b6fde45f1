#include "OzaUtils/Data/RedundantFileWriter.h"

#include "OzaUtils/Data/Crypto.h"
#include "OzaUtils/Data/IO/DurableFile.h"
#include "OzaUtils/Data/JsonNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace OzaUtils::Data {

engine::Ref<RedundantFileWriter> RedundantFileWriter::instance;

RedundantFileWriter* RedundantFileWriter::getInstance() {
    if (RedundantFileWriter* alive = instance.get()) return alive;
    return engine::GameObject::create(OBJECT_NAME)->addComponent<RedundantFileWriter>();
}

void RedundantFileWriter::Awake() {
    instance = this;
    gameObject().dontDestroyOnLoad();
}

void RedundantFileWriter::WriteFile(const std::filesystem::path& path, const std::string& contents, bool testJSON,
                                    bool encrypted, int retryCount) {
    cancelPending(path);
    if (tryWrite(path, contents, testJSON, encrypted)) return;
    if (retryCount <= MAX_RETRY_COUNT) {
        engine::Log::warning("Write to: " + path.string() + " failed temporaraly, will retry next frame.(retry count: " +
                             std::to_string(retryCount) + ")");
        _writes.push_back({startRoutine(retryAtEndOfFrame(path, contents, testJSON, encrypted, retryCount + 1)), path});
    } else {
        engine::Log::error("Write to: " + path.string() + " failed permenantly!");
    }
}

bool RedundantFileWriter::tryWrite(const std::filesystem::path& path, const std::string& contents, bool testJSON,
                                   bool encrypted) {
    const Crypto cipher;
    std::optional<std::string> text = encrypted ? cipher.Encrypt(contents) : contents;
    if (!text) return false;
    const bool written = IO::DurableFile::Replace(path, *text);
    const auto readBack = IO::DurableFile::Read(path);
    if (!written || !readBack || readBack->empty()) return false;
    if (testJSON) {
        const auto document = encrypted ? cipher.Decrypt(*readBack) : readBack;
        if (!document || !JsonNode::Parse(*document)) return false;
    }
    return *readBack == *text;
}

engine::Routine RedundantFileWriter::retryAtEndOfFrame(std::filesystem::path path, std::string contents,
                                                       bool testJSON, bool encrypted, int retryCount) {
    co_await engine::EndOfFrame{};
    // This retry is no longer pending once it runs; any newer request would have stopped it.
    std::erase_if(_writes, [&](const DelayedWriteReference& write) { return write.path == path; });
    WriteFile(path, contents, testJSON, encrypted, retryCount);
}

void RedundantFileWriter::cancelPending(const std::filesystem::path& path) {
    std::erase_if(_writes, [&](const DelayedWriteReference& write) {
        if (write.path != path) return false;
        stopRoutine(write.delay);
        return true;
    });
}

} // namespace OzaUtils::Data
