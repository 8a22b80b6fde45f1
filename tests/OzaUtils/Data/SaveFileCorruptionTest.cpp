// Each copy damaged in turn is repaired from the other; both damaged give the defaults.

#include "tests/OzaUtils/Data/SaveFileFixture.h"

#include "engine/platform/Crypto.h"

namespace data_test {
using namespace OzaUtils::Data;

const std::string DOCUMENT = R"({"LEVEL":"7", "NAME":"Ioana"})";

// The maker gets the good text so that a case can cut it down. Being a plain function pointer, it
// takes only lambdas without captures.
struct Damage {
    const char* name;
    std::string (*make)(const std::string& good);
};

// Each entry breaks the read at another stage: decoding, decrypting or parsing. Truncation keeps
// 12 Base64 characters, which decode to 9 bytes, no whole number of 8-byte DES blocks.
const Damage DAMAGES[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, 12); }},
    {"not Base64", [](const std::string&) { return std::string("this is *not* base64!"); }},
    {"bad padding",
     [](const std::string&) {
         // One cipher block under another key: its last plain byte is no valid padding.
         const std::string other = "0therKey";
         auto cipher = engine::Crypto::desCbcEncrypt(engine::asBytes("{\"LEVEL\":\"7\"}"), engine::asBytes(other),
                                                     engine::asBytes(other));
         return engine::Crypto::base64Encode(*cipher);
     }},
    {"valid cipher of non-JSON", [](const std::string&) { return *Crypto().Encrypt("LEVEL=7; NAME=Ioana"); }},
    {"empty", [](const std::string&) { return std::string(); }},
};

class SaveFileCorruptionTest : public OzaUtils::test::SaveFileFixture {
protected:
    // Both copies start out equal, so a test can then overwrite one and know that the other is
    // whole.
    void writeBoth(const std::string& stored) {
        writeFileText("Profile", stored);
        writeStoreText("Profile", stored);
    }
};

TEST_F(SaveFileCorruptionTest, DamagedFileIsReadFromTheStoreAndRepairedByTheNextFlush) {
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        const std::string good = encrypt(DOCUMENT);
        // The root folder and the store last for the whole loop, so each round must plant both
        // copies again.
        writeBoth(good);
        writeFileText("Profile", damage.make(good));
        // Drops what earlier rounds logged, so that warnings() below holds only what this load
        // says.
        platform.clear();
        SaveFile file(layers(), "Folder", "Profile");
        // The layers are asked in order and the store answers, so the closing "any available
        // method" warning must not appear.
        EXPECT_EQ(warnings(), std::vector<std::string>{"Failed to read SaveFile Profile using AndroidSaveFileIO."});
        EXPECT_FALSE(file.IsNewSaveFile());
        EXPECT_EQ(file.Document().ToString(), DOCUMENT);
        // No value was changed since the load, yet the flush must still write, or the damaged file
        // would stay.
        file.Flush();
        EXPECT_EQ(decrypt(fileText("Profile")), DOCUMENT);
    }
}

TEST_F(SaveFileCorruptionTest, DamagedStoreCopyIsRepairedFromTheFile) {
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        const std::string good = encrypt(DOCUMENT);
        writeBoth(good);
        writeStoreText("Profile", damage.make(good));
        platform.clear();
        SaveFile file(layers(), "Folder", "Profile");
        // Reading stops at the first layer that gives a document, so the damage in the store goes
        // unnoticed here and only the flush mends it.
        EXPECT_TRUE(warnings().empty()) << "the file comes first and is whole";
        EXPECT_EQ(file.Document().ToString(), DOCUMENT);
        file.Flush();
        EXPECT_EQ(decrypt(storeText("Profile")), DOCUMENT);
        // And the repaired store copy alone is enough.
        std::filesystem::remove(savPath("Profile"));
        // With the file gone, the document can come only from the store.
        SaveFile fromStore(layers(), "Folder", "Profile");
        EXPECT_EQ(fromStore.Document().ToString(), DOCUMENT);
    }
}

TEST_F(SaveFileCorruptionTest, BothDamagedGivesDefaultsAndRewritesBoth) {
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        writeBoth(damage.make(encrypt(DOCUMENT)));
        platform.clear();
        JsonNode defaults = JsonNode::Object();
        defaults.Set("LEVEL", JsonNode::FromInt(1));
        SaveFile file(layers(), "Folder", "Profile", false, defaults);
        // One warning for each layer in the order asked, then the one that announces a new file.
        EXPECT_EQ(warnings(), (std::vector<std::string>{
                                  "Failed to read SaveFile Profile using AndroidSaveFileIO.",
                                  "Failed to read SaveFile Profile using FallbackSaveFileIO.",
                                  "Failed to read SaveFile Profile using any available method. Will create new file!"}));
        EXPECT_TRUE(file.IsNewSaveFile());
        // There is no Flush in this test: the constructor itself writes the defaults over both
        // damaged copies. The integer 1 is stored as the text "1".
        EXPECT_EQ(decrypt(fileText("Profile")), R"({"LEVEL":"1"})");
        EXPECT_EQ(decrypt(storeText("Profile")), R"({"LEVEL":"1"})");
    }
}

TEST_F(SaveFileCorruptionTest, LayersGiveTheirReasons) {
    IO::AndroidSaveFileIO file(fileFolder());
    IO::FallbackSaveFileIO preferences(&store);
    std::string error;
    EXPECT_FALSE(preferences.ReadFile("Folder", "Nothing", true, &error));
    EXPECT_EQ(error, "Could not read SaveFile!");
    // This decrypts and is well-formed JSON, but an array at the top is not accepted as a save
    // document.
    writeFileText("Profile", encrypt("[1, 2]"));
    EXPECT_FALSE(file.ReadFile("Folder", "Profile", true, &error));
    EXPECT_EQ(error, "Could not parse data");
}

} // namespace data_test
