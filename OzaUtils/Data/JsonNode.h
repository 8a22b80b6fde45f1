#pragma once
// The JSON document model of save files: objects keep their entries in order, numbers
// keep their literal text, and ToString gives the stored form
// ({"A":"1", "B":"x"}: ", " between entries, no other blanks, UTF-8 written as is).
// Entries of a save file are texts; AsInt/AsFloat/AsBool and the From* makers convert.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Data {

class JsonNode {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    struct Entry;

    JsonNode() = default;
    static JsonNode Text(std::string text);
    static JsonNode Number(std::string literal);
    static JsonNode Boolean(bool value);
    static JsonNode Object();
    static JsonNode Array();

    // Text entries holding typed values: decimal text, the shortest float text with a
    // "." whatever the locale, "true"/"false".
    static JsonNode FromInt(int value);
    static JsonNode FromFloat(float value);
    static JsonNode FromBool(bool value);

    // Strict JSON (raw control characters inside strings are tolerated, since the stored
    // form writes them unescaped). Nothing for malformed text or nesting deeper than 64.
    static std::optional<JsonNode> Parse(std::string_view text);

    Kind kind() const { return _kind; }
    bool IsObject() const { return _kind == Kind::Object; }

    // The text of a scalar: a string's content, a number's literal, "true"/"false";
    // empty for null, arrays and objects.
    std::string Value() const;
    // 0 when the text is not a whole 32-bit integer.
    int AsInt() const;
    // 0 when the text is not a number; a decimal comma is read as a point.
    float AsFloat() const;
    // "true"/"false" in any case; any other non-empty text is true.
    bool AsBool() const;

    const JsonNode* Find(std::string_view key) const;
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the entry's value in place, or appends a new entry.
    void Set(std::string_view key, JsonNode value);
    const std::vector<Entry>& Entries() const { return _entries; }

    const std::vector<JsonNode>& Items() const { return _items; }
    void Add(JsonNode item);

    std::string ToString() const;

    friend bool operator==(const JsonNode&, const JsonNode&);

private:
    void writeTo(std::string& out) const;

    Kind _kind = Kind::Null;
    std::string _text;
    std::vector<JsonNode> _items;
    std::vector<Entry> _entries;
};

struct JsonNode::Entry {
    std::string key;
    JsonNode value;
    friend bool operator==(const Entry&, const Entry&) = default;
};

} // namespace OzaUtils::Data
