#include "OzaUtils/Data/SaveFile.h"

#include "OzaUtils/Common/Logging/CommonTags.h"
#include "OzaUtils/Common/Logging/OZALogger.h"
#include "OzaUtils/Data/IO/AndroidSaveFileIO.h"
#include "OzaUtils/Data/IO/FallbackSaveFileIO.h"

#include "engine/core/Log.h"

namespace OzaUtils::Data {

SaveFile::Layers SaveFile::DefaultLayers() {
    Layers layers;
    layers.push_back(std::make_unique<IO::AndroidSaveFileIO>());
    layers.push_back(std::make_unique<IO::FallbackSaveFileIO>());
    return layers;
}

SaveFile::SaveFile(std::string folderName, std::string fileName, bool forceNew, std::optional<JsonNode> defaultValues,
                   bool debug)
    : SaveFile(DefaultLayers(), std::move(folderName), std::move(fileName), forceNew, std::move(defaultValues),
               debug) {}

SaveFile::SaveFile(Layers layers, std::string folderName, std::string fileName, bool forceNew,
                   std::optional<JsonNode> defaultValues, bool debug)
    : _IOLayers(std::move(layers)),
      _DefaultValues(defaultValues && defaultValues->IsObject() ? std::move(*defaultValues) : JsonNode::Object()),
      _Folder(std::move(folderName)),
      _Name(std::move(fileName)),
      _IsDebug(debug) {
    for (auto& layer : _IOLayers)
        _subscriptions.push_back(layer->AddFileWriteCompelte([this](bool success) { FileIOLayer_FileWriteCompelte(success); }));
    ReadOrCreateFile(forceNew);
}

SaveFile::~SaveFile() {
    for (std::size_t i = 0; i < _IOLayers.size(); ++i) _IOLayers[i]->RemoveFileWriteCompelte(_subscriptions[i]);
}

void SaveFile::ReadOrCreateFile(bool forceNew) {
    if (!forceNew) {
        bool anyFailed = false;
        for (auto& layer : _IOLayers) {
            if (!layer->SaveFileExists(_Folder, _Name)) continue;
            auto text = layer->ReadFile(_Folder, _Name, Encrypted());
            auto document = text ? JsonNode::Parse(*text) : std::nullopt;
            if (document && document->IsObject()) {
                _CurSaveFile = std::move(*document);
                _IsNewSaveFile = false;
                return;
            }
            anyFailed = true;
            Log("Failed to read SaveFile " + _Name + " using " + layer->TypeName() + ".", true);
        }
        if (anyFailed) Log("Failed to read SaveFile " + _Name + " using any available method. Will create new file!", true);
    }
    CreateFile();
}

void SaveFile::CreateFile() {
    _CurSaveFile = _DefaultValues;
    _IsNewSaveFile = true;
    Flush();
}

void SaveFile::Flush() {
    Log("Flushing save file " + _Name, false);
    const std::string text = _CurSaveFile.ToString();
    // Counted before writing: a layer may report while WriteFile is still running.
    _pendingWrites += static_cast<int>(_IOLayers.size());
    for (auto& layer : _IOLayers) {
        if (layer->WriteFile(_Folder, _Name, text, Encrypted())) continue;
        --_pendingWrites;
        Log("Failed to write SaveFile " + _Name + " using " + layer->TypeName() + ".", true);
    }
}

SaveFileEntry SaveFile::operator[](const std::string& key) {
    if (!_CurSaveFile.HasKey(key))
        if (const JsonNode* fallback = _DefaultValues.Find(key)) _CurSaveFile.Set(key, *fallback);
    return SaveFileEntry(*this, key);
}

std::vector<std::string> SaveFile::Flags() const {
    std::vector<std::string> keys;
    for (const auto& entry : _CurSaveFile.Entries()) keys.push_back(entry.key);
    return keys;
}

std::string SaveFile::ToString() const { return _Name + " - " + _CurSaveFile.ToString(); }

void SaveFile::FileIOLayer_FileWriteCompelte(bool success) {
    if (_pendingWrites > 0) --_pendingWrites;
    // The document itself stays out of the log: it is what the encryption protects.
    if (!success)
        Log("Failed to write data: " + _Name + " (" + std::to_string(_CurSaveFile.Entries().size()) + " entries)",
            true);
}

void SaveFile::Log(const std::string& message, bool isWarning) const {
    using Common::Logging::CommonTags;
    using Common::Logging::OZALogger;
    if (_IsDebug) {
        isWarning ? OZALogger::LogWarning(message, CommonTags::FILE_TAG) : OZALogger::Log(message, CommonTags::FILE_TAG);
    } else {
        isWarning ? engine::Log::warning(message) : engine::Log::info(message);
    }
}

} // namespace OzaUtils::Data
