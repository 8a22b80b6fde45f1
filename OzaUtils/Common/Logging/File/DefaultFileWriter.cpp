/*
 * Opens the general log file on construction.
 */
#include "OzaUtils/Common/Logging/File/DefaultFileWriter.h"

namespace OzaUtils::Common::Logging::File {

DefaultFileWriter::DefaultFileWriter(std::filesystem::path folderPath, Clock clock)
    : LogFileWriter("GENERAL", std::move(clock)), _FolderPath(std::move(folderPath)) {
    // Must follow the setting of _FolderPath, which CreateFile reads through the virtual
    // FolderPath().
    CreateFile();
}

} // namespace OzaUtils::Common::Logging::File
