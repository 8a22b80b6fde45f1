#pragma once
// A named JSON object document kept, encrypted, in every storage layer. Reading takes the
// first layer that delivers a valid document; Flush writes the whole document to all of
// them, so each copy can repair the other. Main thread only.

#include "OzaUtils/Data/IO/Common/ISaveFileIO.h"
#include "OzaUtils/Data/JsonNode.h"
#include "OzaUtils/Data/SaveFileEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OzaUtils::Data {

class SaveFile {
public:
    using Layers = std::vector<std::unique_ptr<IO::Common::ISaveFileIO>>;

    // The layers every platform uses: the file in the persistent data folder, then the
    // preference store.
    static Layers DefaultLayers();

    SaveFile(std::string folderName, std::string fileName, bool forceNew = false,
             std::optional<JsonNode> defaultValues = std::nullopt, bool debug = false);
    SaveFile(Layers layers, std::string folderName, std::string fileName, bool forceNew = false,
             std::optional<JsonNode> defaultValues = std::nullopt, bool debug = false);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void ReadOrCreateFile(bool forceNew);
    void CreateFile();
    void Flush();

    // A key missing from the document but present in the defaults is copied in first.
    SaveFileEntry operator[](const std::string& key);
    void Set(const std::string& key, JsonNode node) { _CurSaveFile.Set(key, std::move(node)); }
    const JsonNode* Find(const std::string& key) const { return _CurSaveFile.Find(key); }
    bool HasFlag(const std::string& name) const { return _CurSaveFile.HasKey(name); }
    std::vector<std::string> Flags() const;
    // "<name> - <document>"; holds the decrypted document, so never for log files.
    std::string ToString() const;

    const JsonNode& Document() const { return _CurSaveFile; }
    const std::string& Name() const { return _Name; }
    const std::string& Folder() const { return _Folder; }
    bool IsNewSaveFile() const { return _IsNewSaveFile; }
    bool Encrypted() const { return true; }
    // True once every layer has reported every write asked of it.
    bool FileWriteDone() const { return _pendingWrites == 0; }
    const Layers& IOLayers() const { return _IOLayers; }

private:
    void FileIOLayer_FileWriteCompelte(bool success);
    void Log(const std::string& message, bool isWarning) const;

    Layers _IOLayers;
    std::vector<int> _subscriptions;
    JsonNode _DefaultValues;
    JsonNode _CurSaveFile = JsonNode::Object();
    std::string _Folder;
    std::string _Name;
    bool _IsDebug;
    bool _IsNewSaveFile = false;
    int _pendingWrites = 0;
};

} // namespace OzaUtils::Data
