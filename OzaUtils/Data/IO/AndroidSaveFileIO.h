/*
 * Stores saves side by side in a single folder fixed at construction, and inherits the cipher and
 * the write event from its base class.
 */
#pragma once
// The file layer: <persistent data folder>/<name>.sav, replaced durably on every write.

#include "OzaUtils/Data/IO/Common/AbstractSaveFileIO.h"

#include <filesystem>

namespace OzaUtils::Data::IO {

class AndroidSaveFileIO : public Common::AbstractSaveFileIO {
public:
    // `folder` empty: the persistent data folder.
    explicit AndroidSaveFileIO(std::filesystem::path folder = {}, std::unique_ptr<Common::ICrypto> crypto = nullptr);

    // `encrypted` must match the value used for writing. Only the encrypted path checks for a JSON
    // object; plain text comes back exactly as stored.
    std::optional<std::string> ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted,
                                        std::string* error = nullptr) override;
    bool WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string TypeName() const override { return "AndroidSaveFileIO"; }

    std::filesystem::path FilePath(const std::string& fileName) const;

private:
    const std::filesystem::path _folder;
};

} // namespace OzaUtils::Data::IO
