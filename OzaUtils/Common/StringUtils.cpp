/*
 * Wraps, measures, compares and converts text. The Unicode methods share one path: decode turns
 * UTF-8 into code points, the method counts or changes them, and encode writes them back where
 * text is returned. When decode yields nothing because the bytes are invalid, the public methods
 * fall back to the text as it stands. The number and resolution readers go through readInt
 * instead.
 */
#include "OzaUtils/Common/StringUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace OzaUtils::Common {
namespace {

using CodePoints = std::vector<utf8proc_int32_t>;

// Returns a view into the argument, so the text behind it must outlive the result. Text of blanks
// alone gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// from_chars accepts a minus but no plus, hence the removal. The whole text must be consumed, so
// "12a" fails, as do empty text and numbers beyond int. A false return can still have changed the
// value: "12a" stores 12.
bool readInt(std::string_view text, int& value) {
    text = trimBlanks(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The code points of the text, decomposed (and recomposed when `options` asks to compose, so
// that one letter is one code point); nothing for invalid UTF-8.
std::optional<CodePoints> decode(std::string_view text, utf8proc_option_t options) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto length = static_cast<utf8proc_ssize_t>(text.size());
    CodePoints points(text.size() + 1);
    for (;;) {
        // Returns the count needed even when the buffer is too small, so a second pass with the
        // larger buffer succeeds. Two letters U+0390 take 4 bytes, giving room for 5 points, but
        // decompose into 6.
        auto count = utf8proc_decompose(bytes, length, points.data(), static_cast<utf8proc_ssize_t>(points.size()),
                                        options);
        if (count < 0) return std::nullopt;
        if (static_cast<std::size_t>(count) <= points.size()) {
            // The call above only decomposes; this one joins letters and marks in place, so "e"
            // followed by U+0301 shrinks from two points to one.
            if (options & UTF8PROC_COMPOSE) count = utf8proc_normalize_utf32(points.data(), count, options);
            if (count < 0) return std::nullopt;
            points.resize(static_cast<std::size_t>(count));
            return points;
        }
        points.resize(static_cast<std::size_t>(count));
    }
}

// Composes as well when the options ask for it, so RemoveAccents can pass points that are still
// decomposed. A failure gives an empty string.
std::string encode(CodePoints points, utf8proc_option_t options) {
    // utf8proc re-encodes in place; UTF-8 needs at most 4 bytes per code point plus a terminator.
    const auto count = static_cast<utf8proc_ssize_t>(points.size());
    points.resize(points.size() + 1);
    auto bytes = utf8proc_reencode(points.data(), count, options);
    if (bytes < 0) return {};
    return std::string(reinterpret_cast<const char*>(points.data()), static_cast<std::size_t>(bytes));
}

constexpr auto COMPOSED = static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE);
constexpr auto DECOMPOSED = static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STABLE);

void warnInvalid(std::string_view what) {
    engine::Log::warning(std::string(what) + ": the text is not valid UTF-8, left unchanged");
}

} // namespace

// Surrounds each lineFeed with spaces so that it becomes a piece of its own, splits at spaces,
// then fills each line with as many pieces as fit.
std::vector<std::string> StringUtils::WordWrap(std::string_view input, int nrChar, std::string_view lineFeed) {
    std::string spaced;
    // An empty lineFeed would be found at the same position again and again, and the loop below
    // would not end.
    if (lineFeed.empty()) {
        spaced = input;
    } else {
        for (std::size_t at = 0;;) {
            const auto next = input.find(lineFeed, at);
            if (next == std::string_view::npos) {
                spaced.append(input.substr(at));
                break;
            }
            spaced.append(input.substr(at, next - at)).append(" ").append(lineFeed).append(" ");
            at = next + lineFeed.size();
        }
    }
    std::vector<std::string> pieces;
    for (std::size_t at = 0;;) {
        const auto next = spaced.find(' ', at);
        pieces.emplace_back(spaced.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }

    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        // The 1 stands for the joining space. With nrChar 10, "hello" and "you" need 5 + 3 + 1 = 9
        // and share a line; adding "all" needs 9 + 3 + 1 = 13 and starts another. The signed
        // comparison keeps a negative nrChar from turning into a huge limit.
        const bool fits = static_cast<long long>(nrChar) >=
                              static_cast<long long>(Length(line) + Length(piece) + 1) &&
                          piece != lineFeed;
        if (!fits) {
            lines.push_back(line);
            // A "\n" lineFeed trims to nothing here, so the new line starts empty and "a\n\nb"
            // keeps its blank line between "a" and "b".
            line = trimBlanks(piece);
        } else if (i == 0) {
            line = piece;
        } else {
            if (!line.empty()) line += ' ';
            line += trimBlanks(piece);
        }
    }
    // The line being filled is not stored yet, so the result has at least one line even for empty
    // input.
    lines.push_back(line);
    return lines;
}

std::string StringUtils::Base64Encode(std::string_view plainText) {
    return engine::Crypto::base64Encode(engine::asBytes(plainText));
}

std::optional<std::string> StringUtils::Base64Decode(std::string_view base64EncodedData) {
    auto bytes = engine::Crypto::base64Decode(base64EncodedData);
    if (!bytes) {
        engine::Log::warning("Base64Decode: the text is not Base64");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string StringUtils::resolutionToString(ScreenResolution resolution) {
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
}

ScreenResolution StringUtils::stringToResolution(std::string_view rez) {
    ScreenResolution resolution;
    const auto x = rez.find('x');
    // The count comes first: with exactly one "x", both substr calls are in range. A missing side,
    // as in "1024x", reaches readInt as empty text and is refused.
    if (std::count(rez.begin(), rez.end(), 'x') != 1 || !readInt(rez.substr(0, x), resolution.width) ||
        !readInt(rez.substr(x + 1), resolution.height) || resolution.width == -1 || resolution.height == -1)
        throw std::invalid_argument("Input string was in wrong format, accaptable format is for ex. 1024x768");
    return resolution;
}

bool StringUtils::isInt(std::string_view text) {
    int value = 0;
    return readInt(text, value);
}

std::string StringUtils::RemoveAccents(std::string_view text) {
    auto points = decode(text, DECOMPOSED);
    if (!points) {
        warnInvalid("RemoveAccents");
        return std::string(text);
    }
    // Marks are separate code points only in the decomposed form. A letter without a
    // decomposition, such as "ł", stays as it is.
    std::erase_if(*points, [](utf8proc_int32_t c) { return utf8proc_category(c) == UTF8PROC_CATEGORY_MN; });
    return encode(std::move(*points), COMPOSED);
}

std::string StringUtils::DetectNewLine(std::string_view originalString) {
    // Searched first because it contains both of the others; a single "\r\n" anywhere decides the
    // result for mixed text.
    if (originalString.find("\r\n") != std::string_view::npos) return "\r\n";
    if (originalString.find('\n') != std::string_view::npos) return "\n";
    if (originalString.find('\r') != std::string_view::npos) return "\r";
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

std::string StringUtils::NormalizeFileName(std::string_view filename) {
    std::string name(trimBlanks(filename));
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '(' || c == ')'; }, '_');
    name = RemoveAccents(name);
    // Each pass removes one underscore, so longer runs shrink to one as well. "My File (1)"
    // becomes "My_File__1_" and then "My_File_1_".
    for (auto at = name.find("__"); at != std::string::npos; at = name.find("__")) name.erase(at, 1);
    return name;
}

std::string StringUtils::ToLower(std::string_view text) {
    auto points = decode(text, COMPOSED);
    if (!points) {
        warnInvalid("ToLower");
        return std::string(text);
    }
    // Maps one code point to one, which is why the text is composed first.
    for (auto& c : *points) c = utf8proc_tolower(c);
    return encode(std::move(*points), COMPOSED);
}

bool StringUtils::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto fold = [](std::string_view text) -> std::optional<CodePoints> {
        // Case folding can change the length: "ß" becomes "ss", so "Straße" equals "STRASSE".
        auto points = decode(text, static_cast<utf8proc_option_t>(COMPOSED | UTF8PROC_CASEFOLD));
        if (!points) return std::nullopt;
        for (auto& c : *points) {
            // Folding has already made the letters lower case and composition has joined their
            // marks, so these two values cover the capital and the decomposed cedilla forms too.
            if (c == 0x015F) c = 0x0219;       // ş -> ș
            else if (c == 0x0163) c = 0x021B;  // ţ -> ț
        }
        return points;
    };
    auto foldedA = fold(a), foldedB = fold(b);
    // If either side is invalid UTF-8, both are compared byte for byte, without a warning.
    if (!foldedA || !foldedB) return a == b;
    return *foldedA == *foldedB;
}

std::size_t StringUtils::Length(std::string_view text) {
    auto points = decode(text, COMPOSED);
    // Invalid UTF-8 is measured in bytes, so WordWrap gets a usable length for any input.
    return points ? points->size() : text.size();
}

} // namespace OzaUtils::Common
