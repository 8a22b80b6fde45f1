/*
 * Exercises the text helpers one group at a time: screen sizes, wrapping, accents, case, file
 * names, line ends, integers and Base64. Much of the input is Romanian, where one letter can take
 * several bytes and can be written with a cedilla, a comma below or a separate combining mark, so
 * results must follow letters and not bytes.
 */
#include "OzaUtils/Common/StringUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace common_test {
using OzaUtils::Common::ScreenResolution;
using OzaUtils::Common::StringUtils;

TEST(StringUtilsTest, ResolutionTextRoundTrips) {
    EXPECT_EQ(StringUtils::resolutionToString({1024, 768}), "1024x768");
    EXPECT_EQ(StringUtils::stringToResolution("1280x720"), (ScreenResolution{1280, 720}));
}

TEST(StringUtilsTest, MalformedResolutionsAreRejected) {
    // Covers a part too many, a missing part, negative sizes, a missing or non-numeric width and
    // empty text.
    for (const char* text : {"1x2x3", "1280", "-1x720", "1280x-1", "x720", "abcx720", ""}) {
        try {
            StringUtils::stringToResolution(text);
            // Reached when no exception came; it names the text that was wrongly accepted.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768");
        }
    }
}

TEST(StringUtilsTest, WordWrapKeepsWordsWholeAndBreaksAtLineFeeds) {
    using Lines = std::vector<std::string>;
    // With a width of 8, "ana are" takes 7 and another word would pass the limit. "mere multe"
    // would take 10, so those words are split too.
    EXPECT_EQ(StringUtils::WordWrap("ana are mere multe", 8, "\n"), (Lines{"ana are", "mere", "multe"}));
    EXPECT_EQ(StringUtils::WordWrap("ana are\nmere", 40, "\n"), (Lines{"ana are", "mere"}));
    // A first word longer than the line gives an empty first line; a long word is never split.
    EXPECT_EQ(StringUtils::WordWrap("extraordinar de bine", 6, "\n"), (Lines{"", "extraordinar", "de", "bine"}));
    // Letters with diacritics count once each, not by their bytes.
    EXPECT_EQ(StringUtils::WordWrap("știință și artă", 10, "\n"), (Lines{"știință și", "artă"}));
}

TEST(StringUtilsTest, AccentsAreRemovedThroughNormalisation) {
    // Both the comma and the cedilla forms of s and t end as plain letters, in either case.
    EXPECT_EQ(StringUtils::RemoveAccents("ăâîșțşţ ĂÂÎȘȚŞŢ"), "aaistst AAISTST");
    // Already decomposed input (a + combining breve) ends the same way.
    EXPECT_EQ(StringUtils::RemoveAccents("a\xCC\x86" "b"), "ab");
    EXPECT_EQ(StringUtils::RemoveAccents("Fișă"), "Fisa");
    // Text that is not valid UTF-8 comes back unchanged.
    EXPECT_EQ(StringUtils::RemoveAccents("bad \xFF byte"), "bad \xFF byte");
}

TEST(StringUtilsTest, LowerCaseAndComparisonsHandleRomanianLetters) {
    EXPECT_EQ(StringUtils::ToLower("ȘTIINȚĂ ÎN ȚARĂ"), "știință în țară");
    // Lowering the case keeps the cedilla; it does not turn the letter into its comma form.
    // EqualsIgnoreCase below does treat the two forms as equal.
    EXPECT_EQ(StringUtils::ToLower("ŞŢÂ"), "şţâ");
    EXPECT_TRUE(StringUtils::EqualsIgnoreCase("ȘARPE", "șarpe"));
    EXPECT_TRUE(StringUtils::EqualsIgnoreCase("şarpe", "Șarpe"));  // cedilla against comma below
    EXPECT_TRUE(StringUtils::EqualsIgnoreCase("ma\xCC\x86r", "măr"));  // decomposed against composed
    // Case is ignored but accents are not, so a plain letter differs from an accented one.
    EXPECT_FALSE(StringUtils::EqualsIgnoreCase("mar", "măr"));
    EXPECT_FALSE(StringUtils::EqualsIgnoreCase("tata", "țata"));
    // Four letters, though they take six bytes in UTF-8.
    EXPECT_EQ(StringUtils::Length("țară"), 4u);
}

TEST(StringUtilsTest, FileNamesAreNormalised) {
    // The leading space leaves nothing, the space and opening bracket together become one
    // underscore, and the closing bracket gives the last one.
    EXPECT_EQ(StringUtils::NormalizeFileName(" Fișa (2)\t"), "Fisa_2_");
    EXPECT_EQ(StringUtils::NormalizeFileName("a   b\r\nc"), "a_b_c");
    EXPECT_EQ(StringUtils::NormalizeFileName("   "), "");
}

TEST(StringUtilsTest, NewLinesIntegersAndBase64) {
    // A carriage return with line feed wins over a lone carriage return found earlier, and so does
    // a lone line feed. Text without line ends gives a line feed.
    EXPECT_EQ(StringUtils::DetectNewLine("a\rb\r\nc"), "\r\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\rb\nc"), "\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\rb"), "\r");
    EXPECT_EQ(StringUtils::DetectNewLine("ab"), "\n");
    EXPECT_TRUE(StringUtils::isInt('7'));
    EXPECT_FALSE(StringUtils::isInt('x'));
    EXPECT_TRUE(StringUtils::isInt(" -42 "));
    // One more than the largest 32-bit signed integer, so overflow counts as not an integer.
    EXPECT_FALSE(StringUtils::isInt("2147483648"));
    EXPECT_FALSE(StringUtils::isInt("4x"));
    EXPECT_EQ(StringUtils::Base64Encode("țară"), "yJthcsSD");
    EXPECT_EQ(StringUtils::Base64Decode("yJthcsSD"), std::optional<std::string>("țară"));
    // Invalid input gives an empty optional and does not throw.
    EXPECT_EQ(StringUtils::Base64Decode("not base64!"), std::nullopt);
}

} // namespace common_test
