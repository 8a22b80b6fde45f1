#include "OzaUtils/Data/JsonNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace OzaUtils::Data {
namespace {

constexpr int MAX_DEPTH = 64;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default: out += c;
        }
    }
    out += '"';
}

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    std::optional<JsonNode> document() {
        auto value = parseValue(0);
        skipBlanks();
        if (!value || _pos != _text.size()) return std::nullopt;
        return value;
    }

private:
    void skipBlanks() {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' ||
                                       _text[_pos] == '\r'))
            ++_pos;
    }
    bool take(char c) {
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    bool takeWord(std::string_view word) {
        if (_text.substr(_pos, word.size()) != word) return false;
        _pos += word.size();
        return true;
    }

    std::optional<JsonNode> parseValue(int depth) {
        if (depth > MAX_DEPTH) return std::nullopt;
        skipBlanks();
        if (_pos >= _text.size()) return std::nullopt;
        switch (_text[_pos]) {
        case '{': return parseObject(depth);
        case '[': return parseArray(depth);
        case '"': {
            auto text = parseString();
            if (!text) return std::nullopt;
            return JsonNode::Text(std::move(*text));
        }
        case 't': return takeWord("true") ? std::optional(JsonNode::Boolean(true)) : std::nullopt;
        case 'f': return takeWord("false") ? std::optional(JsonNode::Boolean(false)) : std::nullopt;
        case 'n': return takeWord("null") ? std::optional(JsonNode()) : std::nullopt;
        default: return parseNumber();
        }
    }

    std::optional<JsonNode> parseObject(int depth) {
        ++_pos;
        JsonNode object = JsonNode::Object();
        skipBlanks();
        if (take('}')) return object;
        while (true) {
            skipBlanks();
            auto key = parseString();
            if (!key) return std::nullopt;
            skipBlanks();
            if (!take(':')) return std::nullopt;
            auto value = parseValue(depth + 1);
            if (!value) return std::nullopt;
            object.Set(*key, std::move(*value));
            skipBlanks();
            if (take('}')) return object;
            if (!take(',')) return std::nullopt;
        }
    }

    std::optional<JsonNode> parseArray(int depth) {
        ++_pos;
        JsonNode array = JsonNode::Array();
        skipBlanks();
        if (take(']')) return array;
        while (true) {
            auto value = parseValue(depth + 1);
            if (!value) return std::nullopt;
            array.Add(std::move(*value));
            skipBlanks();
            if (take(']')) return array;
            if (!take(',')) return std::nullopt;
        }
    }

    std::optional<std::uint32_t> hex4() {
        if (_pos + 4 > _text.size()) return std::nullopt;
        std::uint32_t code = 0;
        const auto result = std::from_chars(_text.data() + _pos, _text.data() + _pos + 4, code, 16);
        if (result.ptr != _text.data() + _pos + 4) return std::nullopt;
        _pos += 4;
        return code;
    }

    std::optional<std::string> parseString() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (_pos < _text.size()) {
            const char c = _text[_pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (_pos >= _text.size()) return std::nullopt;
            switch (_text[_pos++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto code = hex4();
                if (!code) return std::nullopt;
                if (*code >= 0xD800 && *code < 0xDC00 && takeWord("\\u")) {
                    auto low = hex4();
                    if (!low) return std::nullopt;
                    if (*low >= 0xDC00 && *low < 0xE000) code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    else code = 0xFFFD;
                } else if (*code >= 0xD800 && *code < 0xE000) {
                    code = 0xFFFD; // a lone surrogate has no UTF-8 form
                }
                appendUtf8(out, *code);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonNode> parseNumber() {
        const std::size_t start = _pos;
        take('-');
        auto digits = [this] {
            const std::size_t from = _pos;
            while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) ++_pos;
            return _pos - from;
        };
        if (take('0')) {
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (take('.') && digits() == 0) return std::nullopt;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (digits() == 0) return std::nullopt;
        }
        return JsonNode::Number(std::string(_text.substr(start, _pos - start)));
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

} // namespace

JsonNode JsonNode::Text(std::string text) {
    JsonNode node;
    node._kind = Kind::String;
    node._text = std::move(text);
    return node;
}

JsonNode JsonNode::Number(std::string literal) {
    JsonNode node;
    node._kind = Kind::Number;
    node._text = std::move(literal);
    return node;
}

JsonNode JsonNode::Boolean(bool value) {
    JsonNode node;
    node._kind = Kind::Bool;
    node._text = value ? "true" : "false";
    return node;
}

JsonNode JsonNode::Object() {
    JsonNode node;
    node._kind = Kind::Object;
    return node;
}

JsonNode JsonNode::Array() {
    JsonNode node;
    node._kind = Kind::Array;
    return node;
}

JsonNode JsonNode::FromInt(int value) { return Text(std::to_string(value)); }

JsonNode JsonNode::FromFloat(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return Text(std::string(text, result.ptr));
}

JsonNode JsonNode::FromBool(bool value) { return Text(value ? "true" : "false"); }

std::optional<JsonNode> JsonNode::Parse(std::string_view text) { return Parser(text).document(); }

std::string JsonNode::Value() const {
    return _kind == Kind::String || _kind == Kind::Number || _kind == Kind::Bool ? _text : std::string();
}

int JsonNode::AsInt() const {
    const std::string stored = Value();  // the view below must not outlive it
    std::string_view text = trimmed(stored);
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() ? value : 0;
}

float JsonNode::AsFloat() const {
    std::string text(trimmed(Value()));
    if (text.starts_with('+')) text.erase(0, 1);
    // Files written under a comma-decimal locale by older versions hold "0,7".
    std::replace(text.begin(), text.end(), ',', '.');
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() ? value : 0.0f;
}

bool JsonNode::AsBool() const {
    const std::string stored = Value();
    const std::string_view text = trimmed(stored);
    auto equalsIgnoringCase = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return !Value().empty();
}

const JsonNode* JsonNode::Find(std::string_view key) const {
    for (const Entry& entry : _entries)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

void JsonNode::Set(std::string_view key, JsonNode value) {
    for (Entry& entry : _entries)
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    _entries.push_back({std::string(key), std::move(value)});
}

void JsonNode::Add(JsonNode item) { _items.push_back(std::move(item)); }

std::string JsonNode::ToString() const {
    std::string out;
    writeTo(out);
    return out;
}

void JsonNode::writeTo(std::string& out) const {
    switch (_kind) {
    case Kind::Null: out += "null"; return;
    case Kind::Bool:
    case Kind::Number: out += _text; return;
    case Kind::String: appendEscaped(out, _text); return;
    case Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (i > 0) out += ", ";
            _items[i].writeTo(out);
        }
        out += ']';
        return;
    case Kind::Object:
        out += '{';
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (i > 0) out += ", ";
            appendEscaped(out, _entries[i].key);
            out += ':';
            _entries[i].value.writeTo(out);
        }
        out += '}';
        return;
    }
}

bool operator==(const JsonNode& a, const JsonNode& b) {
    return a._kind == b._kind && a._text == b._text && a._items == b._items && a._entries == b._entries;
}

} // namespace OzaUtils::Data
