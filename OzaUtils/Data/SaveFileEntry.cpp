#include "OzaUtils/Data/SaveFileEntry.h"

#include "OzaUtils/Data/SaveFile.h"

namespace OzaUtils::Data {

bool SaveFileEntry::Exists() const { return _file.HasFlag(_key); }
JsonNode SaveFileEntry::Node() const {
    const JsonNode* node = _file.Find(_key);
    return node ? *node : JsonNode::Text("");
}
std::string SaveFileEntry::Value() const { return Node().Value(); }
int SaveFileEntry::AsInt() const { return Node().AsInt(); }
float SaveFileEntry::AsFloat() const { return Node().AsFloat(); }
bool SaveFileEntry::AsBool() const { return Node().AsBool(); }

void SaveFileEntry::SetText(std::string value) { Set(JsonNode::Text(std::move(value))); }
void SaveFileEntry::SetInt(int value) { Set(JsonNode::FromInt(value)); }
void SaveFileEntry::SetFloat(float value) { Set(JsonNode::FromFloat(value)); }
void SaveFileEntry::SetBool(bool value) { Set(JsonNode::FromBool(value)); }
void SaveFileEntry::Set(JsonNode value) { _file.Set(_key, std::move(value)); }

} // namespace OzaUtils::Data
