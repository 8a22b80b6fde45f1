/*
 * Runs SaveFile through its whole cycle: it is opened over a list of layers, changed, flushed, and
 * then checked either in the raw stored copies or through a second SaveFile. Opening a file with
 * no usable copy already writes one, which is why several tests look at the copies without calling
 * Flush. The tests for failing layers build their own list, with one broken file layer beside a
 * working store, and check that the store still gets the document.
 */
#include "tests/OzaUtils/Data/SaveFileFixture.h"

#include "engine/platform/Crypto.h"

namespace data_test {
using namespace OzaUtils::Data;
using OzaUtils::test::TEST_KEY;

class SaveFileTest : public OzaUtils::test::SaveFileFixture {};

TEST_F(SaveFileTest, NewFileIsWrittenToBothLayersAsDesCbcWithTheKeyAsIv) {
    SaveFile file(layers(), "Folder", "Profile");
    EXPECT_TRUE(file.IsNewSaveFile());
    // These two layers report their writes before the constructor returns, so there is nothing to
    // wait for.
    EXPECT_TRUE(file.FileWriteDone());
    const std::string stored = fileText("Profile");
    // The IV is fixed, so the same document encrypts to the same text in both copies.
    EXPECT_EQ(storeText("Profile"), stored);
    auto cipher = engine::Crypto::base64Decode(stored);
    ASSERT_TRUE(cipher);
    // Decrypts with the engine's own primitives, not with Data::Crypto, so a change of the stored
    // format fails here even if Data::Crypto can still read its own output.
    auto plain = engine::Crypto::desCbcDecrypt(*cipher, engine::asBytes(TEST_KEY), engine::asBytes(TEST_KEY));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "{}");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SaveFileTest, ValuesRoundTripThroughAFreshReader) {
    const std::string tricky = "say \"salut\"\\ \n\r\t ăâîșț ĂÂÎȘȚ";
    {
        // The block ends the writer's life before the second reader opens, so the values below can
        // come only from the stored copies.
        SaveFile file(layers(), "Folder", "Profile");
        file["NAME"].SetText(tricky);
        file["COUNT"].SetInt(-12);
        file["VOLUME"].SetFloat(0.7f);
        file["ON"].SetBool(true);
        file.Flush();
        // Every value is stored as a string, in the order first set; 0.7f is written as 0.7, and
        // letters outside ASCII stay unescaped.
        EXPECT_EQ(decrypt(fileText("Profile")),
                  "{\"NAME\":\"say \\\"salut\\\"\\\\ \\n\\r\\t ăâîșț ĂÂÎȘȚ\", \"COUNT\":\"-12\", \"VOLUME\":\"0.7\", "
                  "\"ON\":\"true\"}");
    }
    SaveFile reread(layers(), "Folder", "Profile");
    EXPECT_FALSE(reread.IsNewSaveFile());
    EXPECT_EQ(reread["NAME"].Value(), tricky);
    EXPECT_EQ(reread["COUNT"].AsInt(), -12);
    EXPECT_FLOAT_EQ(reread["VOLUME"].AsFloat(), 0.7f);
    EXPECT_TRUE(reread["ON"].AsBool());
    EXPECT_EQ(reread.Flags(), (std::vector<std::string>{"NAME", "COUNT", "VOLUME", "ON"}));
}

TEST_F(SaveFileTest, MissingKeysReadEmptyUntilSetAndDefaultsAreCopiedIn) {
    JsonNode defaults = JsonNode::Object();
    defaults.Set("LEVEL", JsonNode::FromInt(3));
    SaveFile file(layers(), "Folder", "Profile", false, defaults);
    EXPECT_EQ(file.Flags(), std::vector<std::string>{"LEVEL"}) << "a new file starts from the defaults";
    file.Set("LEVEL", JsonNode::FromInt(5));
    file.Flush();

    // This time a stored copy exists, so the new defaults do not replace the document; STARS joins
    // it only once it is read.
    SaveFile reread(layers(), "Folder", "Profile", false, [] {
        JsonNode d = JsonNode::Object();
        d.Set("STARS", JsonNode::FromInt(1));
        return d;
    }());
    EXPECT_EQ(reread["ABSENT"].Value(), "");
    EXPECT_EQ(reread["ABSENT"].AsInt(), 0);
    EXPECT_FALSE(reread["ABSENT"].AsBool());
    EXPECT_FALSE(reread.HasFlag("ABSENT")) << "reading does not add";
    EXPECT_EQ(reread["STARS"].AsInt(), 1);
    EXPECT_TRUE(reread.HasFlag("STARS")) << "a default is copied in when asked for";
    reread["ABSENT"].SetBool(true);
    // The order shows when each key came in: LEVEL was loaded, STARS was added by the read above,
    // ABSENT by the assignment.
    EXPECT_EQ(reread.Flags(), (std::vector<std::string>{"LEVEL", "STARS", "ABSENT"}));
    EXPECT_EQ(reread.ToString(), R"(Profile - {"LEVEL":"5", "STARS":"1", "ABSENT":"true"})");
}

TEST_F(SaveFileTest, TwiceEncryptedCopiesAreRead) {
    // One decryption gives another stored text, not JSON, so the reader has to decrypt again to
    // reach the document.
    writeFileText("Profile", encrypt(encrypt(R"({"A":"1"})")));
    SaveFile file(layers(), "Folder", "Profile");
    EXPECT_FALSE(file.IsNewSaveFile());
    EXPECT_EQ(file["A"].AsInt(), 1);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SaveFileTest, ForceNewIgnoresStoredCopies) {
    writeFileText("Profile", encrypt(R"({"A":"1"})"));
    SaveFile file(layers(), "Folder", "Profile", true);
    EXPECT_TRUE(file.IsNewSaveFile());
    // The stored entry is gone at once: forcing a new file overwrites the old copy during
    // construction.
    EXPECT_EQ(decrypt(fileText("Profile")), "{}");
}

TEST_F(SaveFileTest, FailedLayerWriteIsReportedWithoutTheDocument) {
    SaveFile::Layers list;
    const auto blocked = root.path() / "blocked";
    std::ofstream(blocked) << "a file where the folder should be";
    // The parent of this folder is an ordinary file, so the folder can't be created and the
    // layer's writes fail.
    list.push_back(std::make_unique<IO::AndroidSaveFileIO>(blocked / "inner"));
    list.push_back(std::make_unique<IO::FallbackSaveFileIO>(&store));
    SaveFile file(std::move(list), "Folder", "Profile");
    file["SECRET"].SetText("parola123");
    // Construction has already tried to write and logged its own failure; only the flush's warning
    // is wanted below.
    platform.clear();
    file.Flush();
    EXPECT_EQ(warnings(), std::vector<std::string>{"Failed to write data: Profile (1 entries)"});
    // Looks at lines of every level, since player data must not reach the log by another route.
    for (const auto& line : platform.lines()) EXPECT_EQ(line.text.find("parola123"), std::string::npos) << line.text;
    // Done means that each layer has reported, not that each has succeeded.
    EXPECT_TRUE(file.FileWriteDone());
    EXPECT_EQ(decrypt(storeText("Profile")), R"({"SECRET":"parola123"})") << "the other layer still has it";
}

// A cipher that cannot encrypt: the layer's write does not even start.
class RefusingCrypto : public IO::Common::ICrypto {
public:
    std::optional<std::string> Encrypt(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> Decrypt(std::string_view) const override { return std::nullopt; }
};

TEST_F(SaveFileTest, LayerThatCannotStartWritingIsSkippedWithAWarning) {
    SaveFile::Layers list;
    list.push_back(std::make_unique<IO::AndroidSaveFileIO>(fileFolder(), std::make_unique<RefusingCrypto>()));
    list.push_back(std::make_unique<IO::FallbackSaveFileIO>(&store));
    SaveFile file(std::move(list), "Folder", "Profile");
    // There is no read warning, because a copy that is merely absent does not count as a failed
    // read.
    EXPECT_EQ(warnings(), std::vector<std::string>{"Failed to write SaveFile Profile using AndroidSaveFileIO."});
    EXPECT_TRUE(file.FileWriteDone()) << "a layer that never started counts as reported";
    EXPECT_EQ(decrypt(storeText("Profile")), "{}");
}

} // namespace data_test
