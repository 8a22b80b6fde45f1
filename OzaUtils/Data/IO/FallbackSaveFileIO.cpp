/*
 * Keeps save texts in a key-value preference store under the file name alone; the folder name is
 * ignored, so names must differ across folders. Writing is synchronous: WriteFile encodes, sets
 * and saves before it returns.
 */
#include "OzaUtils/Data/IO/FallbackSaveFileIO.h"

namespace OzaUtils::Data::IO {

FallbackSaveFileIO::FallbackSaveFileIO(engine::PreferenceStore* store, std::unique_ptr<Common::ICrypto> cipher)
    : AbstractSaveFileIO(std::move(cipher)), _store(store) {}

std::optional<std::string> FallbackSaveFileIO::ReadFile(const std::string&, const std::string& fileName,
                                                        bool encrypted, std::string* error) {
    if (!store().hasKey(fileName)) {
        if (error) *error = "Could not read SaveFile!";
        return std::nullopt;
    }
    return DecryptStored(store().getString(fileName), encrypted, "Could not parse data", error);
}

bool FallbackSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                   bool encrypted) {
    auto stored = Encode(data, encrypted);
    if (!stored) return false;
    store().setString(fileName, *stored);
    // A failed save still returns true and is reported through the event; false is kept for text
    // that Encode refused, when nothing was stored.
    RaiseFileWriteCompelte(store().save());
    return true;
}

bool FallbackSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    return store().hasKey(fileName);
}

} // namespace OzaUtils::Data::IO
