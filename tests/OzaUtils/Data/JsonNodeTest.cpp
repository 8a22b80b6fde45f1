/*
 * Checks a small JSON tree: building and writing it, parsing text into it, and reading a value as
 * a number or a truth value. Numbers built from floats are stored as quoted text, so the typed
 * reads have to interpret strings. Parsing gives an empty optional for broken text instead of
 * throwing.
 */
#include "OzaUtils/Data/JsonNode.h"

#include <gtest/gtest.h>

#include <locale>

namespace data_test {
using OzaUtils::Data::JsonNode;

TEST(JsonNodeTest, StoredFormKeepsOrderAndSeparators) {
    JsonNode document = JsonNode::Object();
    EXPECT_EQ(document.ToString(), "{}");
    document.Set("RESOLUTION", JsonNode::Text("1920x1080"));
    document.Set("BACKGROUND_VOLUME", JsonNode::FromFloat(0.126f));
    // Setting a key again replaces its value in place, so RESOLUTION stays ahead of the volume.
    document.Set("RESOLUTION", JsonNode::Text("800x600"));
    EXPECT_EQ(document.ToString(), R"({"RESOLUTION":"800x600", "BACKGROUND_VOLUME":"0.126"})");
}

TEST(JsonNodeTest, EscapesOnlyTheListedCharactersAndKeepsUtf8) {
    JsonNode document = JsonNode::Object();
    document.Set("k\"ey", JsonNode::Text("a\"b\\c\nd\re\tf\bg\fh/ ăâîșț ĂÂÎȘȚ"));
    const std::string expected = "{\"k\\\"ey\":\"a\\\"b\\\\c\\nd\\re\\tf\\bg\\fh/ ăâîșț ĂÂÎȘȚ\"}";
    EXPECT_EQ(document.ToString(), expected);
    EXPECT_EQ(JsonNode::Parse(expected), document) << "what is written reads back unchanged";
}

TEST(JsonNodeTest, ParsesForeignJsonAndRejectsBrokenText) {
    auto document = JsonNode::Parse(" {\"a\" : [1, -2.5e3, true, null, {\"b\":\"\\u0103\\ud83d\\ude00\"}] } ");
    ASSERT_TRUE(document && document->IsObject());
    const JsonNode& items = *document->Find("a");
    ASSERT_EQ(items.Items().size(), 5u);
    // A number keeps the spelling it was parsed with and is written back the same way, not as
    // -2500.
    EXPECT_EQ(items.Items()[1].Value(), "-2.5e3");
    // The two escapes d83d and de00 form a surrogate pair and must join into one character,
    // U+1F600, before being stored as UTF-8.
    EXPECT_EQ(items.Items()[4].Find("b")->Value(), "ă😀");
    EXPECT_EQ(document->ToString(), R"({"a":[1, -2.5e3, true, null, {"b":"ă😀"}]})");

    for (const char* broken : {"", "{", "{\"a\":}", "{\"a\":\"x\",}", "{} {}", "{\"a\" \"b\"}", "[1,]", "01",
                               "{\"a\":\"\\x\"}", "{\"a\":tru}", "\"open"}) {
        EXPECT_FALSE(JsonNode::Parse(broken)) << broken;
    }
    // Nesting is limited somewhere between 60 and 70 levels, so hostile or broken input cannot
    // recurse without bound.
    EXPECT_FALSE(JsonNode::Parse(std::string(70, '[') + std::string(70, ']'))) << "too deep";
    EXPECT_TRUE(JsonNode::Parse(std::string(60, '[') + std::string(60, ']')));
}

TEST(JsonNodeTest, TypedReadsFollowTheTextEncodings) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // The whole text must be a number apart from outer blanks, so 12abc gives 0 and not 12. A
    // value too large for int gives 0 and is not clamped, and a comma counts as a decimal point.
    // As a truth value, text other than the empty string and False is true here, even abc.
    const Case cases[] = {
        {"42", 42, 42.0f, true},         {" -7 ", -7, -7.0f, true},     {"0.7", 0, 0.7f, true},
        {"0,7", 0, 0.7f, true},          {"TRUE", 0, 0.0f, true},       {"False", 0, 0.0f, false},
        {"", 0, 0.0f, false},            {"abc", 0, 0.0f, true},        {"99999999999", 0, 99999999999.0f, true},
        {"1e-05", 0, 1e-05f, true},      {"12abc", 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        const JsonNode node = JsonNode::Text(c.text);
        EXPECT_EQ(node.AsInt(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(node.AsFloat(), c.asFloat) << c.text;
        EXPECT_EQ(node.AsBool(), c.asBool) << c.text;
    }
}

// A numpunct with a decimal comma, as under a Romanian locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(JsonNodeTest, FloatsAreWrittenWithAPointWhateverTheLocale) {
    // The locale object owns the new facet and deletes it. The global locale serves the whole
    // process, so the old one is put back at the end; the checks between do not leave the test
    // early.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(JsonNode::FromFloat(0.7f).Value(), "0.7");
    EXPECT_EQ(JsonNode::FromFloat(0.126f).Value(), "0.126");
    EXPECT_EQ(JsonNode::FromFloat(1.0f).Value(), "1");
    EXPECT_FLOAT_EQ(JsonNode::FromFloat(0.3f).AsFloat(), 0.3f);
    std::locale::global(previous);
}

} // namespace data_test
