#pragma once
// Text helpers shared across the framework. Text is UTF-8; lengths, case and accents are
// handled per Unicode character, so Romanian letters (ă â î ș ț, and the older cedilla forms
// ş ţ) behave like any other letter.

#include "OzaUtils/Common/ScreenResolution.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Common {

class StringUtils {
public:
    // Lines of at most nrChar characters where the words allow it; a word is never split and
    // every lineFeed starts a new line.
    static std::vector<std::string> WordWrap(std::string_view input, int nrChar, std::string_view lineFeed);

    static std::string Base64Encode(std::string_view plainText);
    // Nothing (with a warning) when the text is not Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

    // "1024x768".
    static std::string resolutionToString(ScreenResolution resolution);
    // Exactly one "x" between two integers other than -1; anything else throws
    // std::invalid_argument.
    static ScreenResolution stringToResolution(std::string_view rez);

    static bool isInt(char c) { return c >= '0' && c <= '9'; }
    // Reads as a 32-bit integer (blanks around it and a sign allowed).
    static bool isInt(std::string_view text);

    // Decomposes, drops the non-spacing marks, recomposes: "ăâîșțşţ" becomes "aaistst".
    // Text that is not valid UTF-8 comes back unchanged, with a warning.
    static std::string RemoveAccents(std::string_view text);
    // "\r\n", "\n" or "\r", whichever the text uses first in that order; else the platform's.
    static std::string DetectNewLine(std::string_view originalString);
    // Trimmed, blanks, line breaks, tabs and brackets to "_", accents removed, "__" collapsed.
    static std::string NormalizeFileName(std::string_view filename);

    // Lower case per character ("ȘTIINȚĂ" -> "știință").
    static std::string ToLower(std::string_view text);
    // Equal after case folding and composition; the cedilla letters ş ţ count as ș ț.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Characters (code points of the composed form), not bytes.
    static std::size_t Length(std::string_view text);
};

} // namespace OzaUtils::Common
