/*
 * Keeps each save in one file and leaves the cipher, the JSON check and the event to the base
 * class. The folder name argument is ignored, so saves with the same file name share one file.
 */
#include "OzaUtils/Data/IO/AndroidSaveFileIO.h"

#include "OzaUtils/Data/IO/DurableFile.h"

#include "engine/platform/Paths.h"

namespace OzaUtils::Data::IO {

AndroidSaveFileIO::AndroidSaveFileIO(std::filesystem::path folder, std::unique_ptr<Common::ICrypto> cipher)
    : AbstractSaveFileIO(std::move(cipher)), _folder(folder.empty() ? engine::Paths::persistentData() : folder) {}

std::filesystem::path AndroidSaveFileIO::FilePath(const std::string& fileName) const {
    return _folder / (fileName + ".sav");
}

std::optional<std::string> AndroidSaveFileIO::ReadFile(const std::string&, const std::string& fileName,
                                                       bool encrypted, std::string* error) {
    auto stored = DurableFile::Read(FilePath(fileName), error);
    if (!stored) return std::nullopt;
    return DecryptStored(*stored, encrypted, "Could not parse data", error);
}

bool AndroidSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                  bool encrypted) {
    // Encoding comes first: data that cannot be encrypted leaves the old file untouched and raises
    // no event.
    auto stored = Encode(data, encrypted);
    if (!stored) return false;
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    // Whether the file was replaced is told only to the listeners, which run before this method
    // returns true.
    RaiseFileWriteCompelte(DurableFile::Replace(FilePath(fileName), *stored));
    return true;
}

bool AndroidSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    std::error_code error;
    return std::filesystem::exists(FilePath(fileName), error) && !error;
}

} // namespace OzaUtils::Data::IO
