/*
 * Converts between a save document and its stored text, and keeps the write-complete handlers.
 * Encode and DecryptStored turn the cipher's std::invalid_argument into nullopt, so derived layers
 * need a single check. The handlers live in a shared block, which lets a late completion find out
 * whether the layer still exists.
 */
#include "OzaUtils/Data/IO/Common/AbstractSaveFileIO.h"

#include "OzaUtils/Data/Crypto.h"
#include "OzaUtils/Data/JsonNode.h"

#include "engine/core/MainThreadQueue.h"

#include <stdexcept>
#include <vector>

namespace OzaUtils::Data::IO::Common {

AbstractSaveFileIO::AbstractSaveFileIO(std::unique_ptr<ICrypto> cipher)
    : crypto(cipher ? std::move(cipher) : std::make_unique<Crypto>()) {}

int AbstractSaveFileIO::AddFileWriteCompelte(FileWriteHandler handler) {
    std::lock_guard lock(_listeners->mutex);
    // Ids only grow, so removing an old id twice cannot hit a newer handler.
    const int id = _listeners->nextId++;
    _listeners->handlers.emplace(id, std::move(handler));
    return id;
}

void AbstractSaveFileIO::RemoveFileWriteCompelte(int id) {
    std::lock_guard lock(_listeners->mutex);
    _listeners->handlers.erase(id);
}

void AbstractSaveFileIO::Listeners::raise(bool success) {
    // Calling handlers from a copy, outside the lock, lets them add or remove handlers without a
    // deadlock.
    std::vector<FileWriteHandler> snapshot;
    {
        std::lock_guard lock(mutex);
        for (auto& [id, handler] : handlers) snapshot.push_back(handler);
    }
    for (auto& handler : snapshot) handler(success);
}

void AbstractSaveFileIO::RaiseFileWriteCompelte(bool success) { _listeners->raise(success); }

std::function<void(bool)> AbstractSaveFileIO::MainThreadCompletion() {
    std::weak_ptr<Listeners> listeners = _listeners;
    return [listeners](bool success) {
        engine::MainThreadQueue::instance().post([listeners, success] {
            // The weak reference is locked when the task runs, not when it is posted, so a layer
            // destroyed in between drops the event.
            if (auto alive = listeners.lock()) alive->raise(success);
        });
    };
}

bool AbstractSaveFileIO::TryVerify(const std::string& contents) {
    auto document = JsonNode::Parse(contents);
    return document && document->IsObject();
}

std::optional<std::string> AbstractSaveFileIO::DecryptStored(const std::string& stored, bool encrypted,
                                                             const char* parseError, std::string* error) const {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!encrypted) return stored;
    try {
        auto once = crypto->Decrypt(stored);
        if (!once) return fail("The stored text is not valid Base64 or does not decrypt");
        if (TryVerify(*once)) return once;
        // A text encrypted twice gives Base64 after the first pass, not JSON, hence the second
        // try. An empty first result skips it, because Decrypt would throw and its message would
        // replace `parseError`.
        auto twice = once->empty() ? std::nullopt : crypto->Decrypt(*once);
        if (twice && TryVerify(*twice)) return twice;
        return fail(parseError);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
}

std::optional<std::string> AbstractSaveFileIO::Encode(const std::string& data, bool encrypted) const {
    if (!encrypted) return data;
    try {
        return crypto->Encrypt(data);
    } catch (const std::invalid_argument&) {
        // Empty data ends here when encryption is asked for, since Encrypt throws on it;
        // unencrypted, it passes through unchanged.
        return std::nullopt;
    }
}

} // namespace OzaUtils::Data::IO::Common
