// Seeded mutations of real documents and stored texts: the reader never crashes or
// hangs, and whatever parses writes back to text that parses to the same document.

#include "tests/OzaUtils/Data/SaveFileFixture.h"

#include <random>

namespace data_test {
using namespace OzaUtils::Data;

// Applies one to four random edits, each to the result of the one before. The same generator state
// gives the same edits.
std::string mutate(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // Picked anew for each edit because the length changes. Empty text gives 0, which avoids a
        // modulo by zero and is still a valid place to insert.
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 6) {
        case 0: if (!text.empty()) text[at] = static_cast<char>(random()); break;
        // The literal has 18 characters, all of them JSON syntax or parts of literals and escapes;
        // its length and the modulus must change together.
        case 1: text.insert(at, 1, "{}[]\",:\\u0tfn-1e. "[random() % 18]); break;
        case 2: if (!text.empty()) text.erase(at, 1 + random() % 8); break;
        case 3: text.resize(at); break;
        // Repeats up to 15 characters from earlier in the text: with at = 10 the copy starts at 5.
        case 4: text.insert(at, text.substr(at / 2, random() % 16)); break;
        case 5: if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8))); break;
        }
    }
    return text;
}

// Raw strings, so the backslash escapes reach the parser undecoded.
const std::vector<std::string> SEEDS = {
    R"({"RESOLUTION":"1920x1080", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VERSION":"11"})",
    R"({"NAME":"say \"salut\"\\ \n ăâîșț", "N":"-12"})",
    R"({"a":[1, -2.5e3, true, null, {"b":"\u0103\ud83d\ude00"}], "c":{}})",
    "{}",
};

TEST(SaveFileMutationTest, DocumentReaderSurvivesMutatedText) {
    std::mt19937 random(20240611);
    int parsed = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string input = mutate(SEEDS[i % SEEDS.size()], random);
        const auto document = JsonNode::Parse(input);
        // Refusing a mutated text is a correct outcome; only accepted ones have to round-trip.
        if (!document) continue;
        ++parsed;
        const auto again = JsonNode::Parse(document->ToString());
        ASSERT_TRUE(again) << input;
        EXPECT_EQ(*again, *document) << input;
    }
    // Without this the test would pass even if the parser refused everything.
    EXPECT_GT(parsed, 100) << "the mutations should also produce valid documents";
}

class StoredTextMutationTest : public OzaUtils::test::SaveFileFixture {};

TEST_F(StoredTextMutationTest, LayerReaderSurvivesMutatedStoredText) {
    std::mt19937 random(77);
    IO::AndroidSaveFileIO file(fileFolder());
    std::vector<std::string> stored;
    // The edits fall on the encrypted text, so they exercise the layer's decoding and decrypting
    // before its parser.
    for (const auto& seed : SEEDS) stored.push_back(encrypt(seed));
    for (int i = 0; i < 1200; ++i) {
        const std::string input = mutate(stored[i % stored.size()], random);
        writeFileText("Profile", input);
        std::string error;
        const auto text = file.ReadFile("Folder", "Profile", true, &error);
        if (text) EXPECT_TRUE(JsonNode::Parse(*text)) << "a read text is always a document";
        else EXPECT_FALSE(error.empty());
    }
}

} // namespace data_test
