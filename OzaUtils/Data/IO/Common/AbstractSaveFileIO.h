#pragma once
// What the storage layers share: the cipher, the check that a text is a JSON object, the
// decryption of a stored text, and the write-complete event.

#include "OzaUtils/Data/IO/Common/ICrypto.h"
#include "OzaUtils/Data/IO/Common/ISaveFileIO.h"

#include <map>
#include <memory>
#include <mutex>

namespace OzaUtils::Data::IO::Common {

class AbstractSaveFileIO : public ISaveFileIO {
public:
    explicit AbstractSaveFileIO(std::unique_ptr<ICrypto> crypto = nullptr);

    int AddFileWriteCompelte(FileWriteHandler handler) override;
    void RemoveFileWriteCompelte(int id) override;

    static bool TryVerify(const std::string& contents);

protected:
    // The document inside a stored text: decrypted once, or twice for a text that was
    // encrypted twice. Nothing when neither gives a JSON object; `parseError` is then
    // the reason.
    std::optional<std::string> DecryptStored(const std::string& stored, bool encrypted, const char* parseError,
                                             std::string* error) const;
    // The stored text of `data`, encrypted when asked; nothing when the cipher fails.
    std::optional<std::string> Encode(const std::string& data, bool encrypted) const;

    void RaiseFileWriteCompelte(bool success);
    // For writes that finish on another thread: raises the event on the main thread, and
    // not at all once the layer is gone.
    std::function<void(bool)> MainThreadCompletion();

    const std::unique_ptr<ICrypto> crypto;

private:
    struct Listeners {
        std::mutex mutex;
        std::map<int, FileWriteHandler> handlers;
        int nextId = 1;
        void raise(bool success);
    };
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
};

} // namespace OzaUtils::Data::IO::Common
