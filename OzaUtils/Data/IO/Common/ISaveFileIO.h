#pragma once
// One storage layer of save files. Every layer keeps the whole stored text of a file.

#include <functional>
#include <optional>
#include <string>

namespace OzaUtils::Data::IO::Common {

class ISaveFileIO {
public:
    using FileWriteHandler = std::function<void(bool success)>;

    virtual ~ISaveFileIO() = default;

    // Raised on the main thread once per WriteFile that returned true.
    virtual int AddFileWriteCompelte(FileWriteHandler handler) = 0;
    virtual void RemoveFileWriteCompelte(int id) = 0;

    // The document text, decrypted when `encrypted`; nothing (with the reason in `error`)
    // when the layer has no readable copy.
    virtual std::optional<std::string> ReadFile(const std::string& folderName, const std::string& fileName,
                                                bool encrypted, std::string* error = nullptr) = 0;
    // Starts storing `data`; the outcome comes through FileWriteCompelte. False, and no
    // event, when the write could not even start (for example nothing to encrypt).
    virtual bool WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                           bool encrypted) = 0;
    virtual bool SaveFileExists(const std::string& folderName, const std::string& fileName) = 0;
    // The layer's class name, as it appears in warnings.
    virtual std::string TypeName() const = 0;
};

} // namespace OzaUtils::Data::IO::Common
