#pragma once
// One entry of a save file, as handed out by SaveFile's indexer. An entry the document
// does not hold reads as empty text, 0 or false; setting it adds it at the end.

#include "OzaUtils/Data/JsonNode.h"

#include <string>

namespace OzaUtils::Data {

class SaveFile;

class SaveFileEntry {
public:
    SaveFileEntry(SaveFile& file, std::string key) : _file(file), _key(std::move(key)) {}

    bool Exists() const;
    std::string Value() const;
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    JsonNode Node() const;

    void SetText(std::string value);
    void SetInt(int value);
    void SetFloat(float value);
    void SetBool(bool value);
    void Set(JsonNode value);

private:
    SaveFile& _file;
    std::string _key;
};

} // namespace OzaUtils::Data
