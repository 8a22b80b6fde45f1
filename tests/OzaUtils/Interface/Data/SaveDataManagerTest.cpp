/*
 * Runs SaveDataManager against encrypted settings documents kept in two copies, a file and a
 * store. A test usually plants a document, starts a manager, which creates, reads or upgrades it,
 * and then compares the decrypted text, so entry order and spelling count as well as values.
 * Starting a second manager over the same storage shows what was really persisted. The recorded
 * platform log supplies the evidence for flushes, upgrades and warnings, and the shared
 * environment records the volumes handed to the sound layers.
 */
#include "OzaUtils/Interface/Data/SaveDataManager.h"

#include "OzaUtils/Data/SettingsFactory.h"
#include "tests/OzaUtils/Data/SaveFileFixture.h"
#include "tests/OzaUtils/Interface/Data/TestSettingsEnvironment.h"

namespace settings_test {
using namespace OzaUtils::Data;
using OzaUtils::Interface::Data::SaveDataManager;
using OzaUtils::Interface::Video::AndroidVideoAPI;
using OzaUtils::Interface::Video::WindowsVideoAPI;

// The complete document expected after a first run. It is compared as text, so a changed default,
// a new entry or a different order has to be reflected here.
const std::string NEW_FILE =
    R"({"RESOLUTION":"1920x1080", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", )"
    R"("MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"false", "GGS_ASK_STATE":"true", )"
    R"("GGS_AUTO_LOGIN":"true", "VERSION":"11", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", )"
    R"("OFFLINE_VIDEO":"false", "MOBILE_VIDEO_LOAD_MODE":"0", "ANDROID_VIDEO_API":"0", )"
    R"("WINDOWS_VIDEO_API":"FORCE_MF_HW"})";

class SaveDataManagerTest : public OzaUtils::test::SaveFileFixture {
protected:
    // Every manager started in a test shares this environment, so layerVolumes collects the
    // volumes set through any of them.
    std::shared_ptr<OzaUtils::test::TestSettingsEnvironment> environment =
        std::make_shared<OzaUtils::test::TestSettingsEnvironment>();
    // Builds a new manager over the current storage; a second call therefore acts like a restart
    // of the program.
    std::unique_ptr<SaveDataManager> start() { return std::make_unique<SaveDataManager>(environment, layers()); }
    // Plants the same document in both copies, so the manager does not meet two differing
    // versions. The text is encrypted first because that is the form the copies are kept in.
    void storeDocument(const std::string& document) {
        writeFileText("Settings", encrypt(document));
        writeStoreText("Settings", encrypt(document));
    }
    // Counts log lines since the last platform.clear(), so tests compare it with an earlier count
    // or clear the log first.
    int flushes() const { return platform.count("Flushing save file Settings"); }
};

TEST_F(SaveDataManagerTest, FirstRunWritesTheSixteenEntriesInOrderToBothCopies) {
    auto settings = start();
    EXPECT_EQ(decrypt(fileText("Settings")), NEW_FILE);
    EXPECT_EQ(decrypt(storeText("Settings")), NEW_FILE);
    EXPECT_FLOAT_EQ(settings->backgroundVolume(), 0.126f);
    EXPECT_EQ(settings->GetWindowsVideoAPI(), WindowsVideoAPI::FORCE_MF_HW);
    // A new document is created at version 11 already, so no upgrade step runs.
    EXPECT_EQ(platform.count("Performed SaveFileUpdate"), 0);
    EXPECT_EQ(settings->QualityLevelName(), "High");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SaveDataManagerTest, VersionFourFileIsUpgraded) {
    storeDocument(R"({"VERSION":"4", "MOBILE_VIDEO_PLAYBACK_MODE":"1", "SFX_VOLUME":"0.5", "PROMPT_FOR_UPDATE":"false"})");
    auto settings = start();
    // Existing entries keep their position and new ones go to the end. The upgrade turns
    // PROMPT_FOR_UPDATE back to true and copies the old playback mode 1 into
    // MOBILE_VIDEO_LOAD_MODE, while the old entry stays.
    EXPECT_EQ(decrypt(fileText("Settings")),
              R"({"VERSION":"11", "MOBILE_VIDEO_PLAYBACK_MODE":"1", "SFX_VOLUME":"0.5", "PROMPT_FOR_UPDATE":"true", )"
              R"("ACCEPTED_PRIVACY_POLICY":"false", "MOBILE_VIDEO_LOAD_MODE":"1"})");
    EXPECT_EQ(settings->MobileVideoLoadMode(), 1);
    EXPECT_FALSE(settings->AcceptedPrivacyPolicy());
    EXPECT_EQ(platform.count("Performed SaveFileUpdate"), 1);
    // The upgrade does not add the two video interface entries; the getters supply defaults
    // instead.
    EXPECT_EQ(settings->GetAndroidVideoAPI(), AndroidVideoAPI::EXO_PLAYER) << "absent entry";
    EXPECT_EQ(settings->GetWindowsVideoAPI(), WindowsVideoAPI::FORCE_MF_HW) << "absent entry";
}

TEST_F(SaveDataManagerTest, UpgradeStartsFromTheFileVersion) {
    // Without a VERSION entry the earlier steps run too, adding OFFLINE_VIDEO and the two GGS
    // entries that the version 4 file did not receive. There is no old playback mode to carry
    // over, so the load mode becomes 0.
    storeDocument(R"({"SFX_VOLUME":"0.5"})");
    start();
    EXPECT_EQ(decrypt(fileText("Settings")),
              R"({"SFX_VOLUME":"0.5", "OFFLINE_VIDEO":"false", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", )"
              R"("PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "MOBILE_VIDEO_LOAD_MODE":"0", )"
              R"("VERSION":"11"})");

    // Clearing the log removes the upgrade and flush lines of the first start, which would spoil
    // the zero counts below.
    platform.clear();
    storeDocument(R"({"VERSION":"11", "SFX_VOLUME":"0.5"})");
    start();
    EXPECT_EQ(platform.count("Performed SaveFileUpdate"), 0);
    EXPECT_EQ(flushes(), 0) << "a current file is only read";
}

TEST_F(SaveDataManagerTest, VolumesAreCheckedStoredAndHandedToTheSoundLayers) {
    auto settings = start();
    std::vector<SettingsType> changes;
    settings->AddSettingsChanged([&](SettingsType type) { changes.push_back(type); });
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        try { settings->setSfxVolume(1.5f); } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Invalid value, must be between 0f and 1f!");
            throw;
        },
        std::out_of_range);
    EXPECT_THROW(settings->setVoiceVolume(-0.1f), std::out_of_range);
    // A refused volume reaches neither the sound layers nor the listeners.
    EXPECT_TRUE(environment->layerVolumes.empty());
    EXPECT_TRUE(changes.empty());

    settings->setSfxVolume(0.0f);
    settings->setBackgroundVolume(0.25f);
    settings->SetMovieVolume(0.5f);
    // The movie volume is missing here although it is stored and announced: only the other two are
    // passed to a sound layer. The limit 0 is accepted.
    EXPECT_EQ(environment->layerVolumes, (std::map<std::string, float>{{"SFX", 0.0f}, {"BACKGROUND", 0.25f}}));
    EXPECT_EQ(changes, (std::vector<SettingsType>{SettingsType::SFX_VOLUME, SettingsType::BACKGROUND_VOLUME,
                                                  SettingsType::MOVIE_VOLUME}));
    // The new manager has only the storage to read from, so matching values prove the setters
    // wrote them.
    auto reread = start();
    EXPECT_FLOAT_EQ(reread->sfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(reread->MovieVolume(), 0.5f);
}

TEST_F(SaveDataManagerTest, VolumesWrittenWithADecimalCommaStillRead) {
    storeDocument(R"({"VERSION":"11", "SFX_VOLUME":"0,7", "VOICE_VOLUME":"1"})");
    auto settings = start();
    EXPECT_FLOAT_EQ(settings->sfxVolume(), 0.7f);
    settings->setSfxVolume(0.3f);
    // The new value is written with a decimal point, and the entries around it keep their place
    // and text.
    EXPECT_EQ(decrypt(fileText("Settings")), R"({"VERSION":"11", "SFX_VOLUME":"0.3", "VOICE_VOLUME":"1"})");
}

TEST_F(SaveDataManagerTest, QualityAndVideoInterfaceRules) {
    auto settings = start();
    // Level 3 is already out of range; the accepted levels tested in this file are 0, named Low,
    // and the default 2, named High.
    EXPECT_THROW(settings->SetQualityLevel(3), std::out_of_range);
    try {
        settings->SetQualityLevel(-1);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid value, must be between 0 and 3!");
    }
    settings->SetQualityLevel(0);
    EXPECT_EQ(settings->QualityLevelName(), "Low");

    int notified = 0;
    settings->AddSettingsChanged([&](SettingsType) { ++notified; });
    // The first start has already flushed, so later checks compare against this count instead of
    // zero.
    const int before = flushes();
    settings->SetAndroidVideoAPI(AndroidVideoAPI::EXO_PLAYER);
    EXPECT_EQ(flushes(), before);
    EXPECT_EQ(notified, 0) << "the same Android interface writes nothing";
    settings->SetWindowsVideoAPI(WindowsVideoAPI::FORCE_MF_HW);
    EXPECT_EQ(flushes(), before + 1);
    EXPECT_EQ(notified, 1) << "the same Windows interface still writes";
    settings->SetWindowsVideoAPI(WindowsVideoAPI::FORCE_DIRECTSHOW_HW);
    EXPECT_NE(decrypt(fileText("Settings")).find(R"("WINDOWS_VIDEO_API":"FORCE_DIRECTSHOW_HW")"), std::string::npos);
    // Dropping the listeners leaves the count at two, one for each Windows interface call; the
    // intro change that follows is no longer announced.
    settings->resetSettingsChangedEvent();
    settings->setPlayedIntro(true);
    EXPECT_EQ(notified, 2);
}

TEST_F(SaveDataManagerTest, MalformedStoredValuesFallBackWithAWarning) {
    storeDocument(R"({"VERSION":"11", "RESOLUTION":"1x2x3", "WINDOWS_VIDEO_API":"DIRECTX"})");
    auto settings = start();
    EXPECT_EQ(settings->resolution(), (OzaUtils::Common::ScreenResolution{1920, 1080}));
    EXPECT_EQ(settings->GetWindowsVideoAPI(), WindowsVideoAPI::FORCE_MF_HW);
    // The whole list is compared, so each bad entry has to warn once, with the resolution first.
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "The stored RESOLUTION \"1x2x3\" is not a resolution; using 1920x1080",
                              "The stored WINDOWS_VIDEO_API \"DIRECTX\" is not a video interface; using FORCE_MF_HW"}));
    settings->setResolution({1280, 720});
    EXPECT_EQ(settings->resolution(), (OzaUtils::Common::ScreenResolution{1280, 720}));
    // Replacing the stored text affects the next start, which reads 1 as the number of an
    // interface instead of its name.
    storeDocument(R"({"VERSION":"11", "WINDOWS_VIDEO_API":"1"})");
    EXPECT_EQ(start()->GetWindowsVideoAPI(), WindowsVideoAPI::FORCE_DIRECTSHOW_HW) << "a number is accepted";
}

TEST_F(SaveDataManagerTest, CustomEntries) {
    auto settings = start();
    struct Refusal {
        std::function<void()> call;
        const char* message;
    };
    // The double under VERSION is refused for its name, not its type, so the name check comes
    // first. The name 42 is refused although its string type is allowed.
    const Refusal refusals[] = {
        {[&] { settings->SetCustom<int>("VERSION", 1); },
         "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!"},
        {[&] { settings->SetCustom<double>("VERSION", 1.0); },
         "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!"},
        {[&] { settings->SetCustom<std::string>("42", "x"); }, "Custom flag name cannot be number."},
        {[&] { settings->SetCustom<double>("ratio", 0.5); },
         "Invalid type for custom flag, it can be string, int, bool or float!"},
        {[&] {
             // The variable only gives the call a type; double is refused when reading as well as
             // when writing.
             double ignored = 0;
             settings->GetCustom<double>("ratio", ignored);
         },
         "Invalid type for custom flag, it can be string, int, bool or float!"},
    };
    for (const Refusal& refusal : refusals) {
        try {
            refusal.call();
            ADD_FAILURE() << refusal.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), refusal.message);
        }
    }
    EXPECT_EQ(decrypt(fileText("Settings")), NEW_FILE) << "refusals write nothing";

    // Letters outside ASCII and embedded quotes have to survive escaping, encryption and reading
    // back.
    settings->SetCustom<std::string>("nume", "Ștefan \"Ș\"");
    settings->SetCustom<int>("stars", 3);
    settings->SetCustom<bool>("seen", true);
    settings->SetCustom<float>("speed", 1.5f);
    auto reread = start();
    std::string name;
    int stars = 0;
    bool seen = false;
    float speed = 0;
    EXPECT_TRUE(reread->GetCustom("nume", name) && reread->GetCustom("stars", stars) &&
                reread->GetCustom("seen", seen) && reread->GetCustom("speed", speed));
    EXPECT_EQ(name, "Ștefan \"Ș\"");
    EXPECT_EQ(stars, 3);
    EXPECT_TRUE(seen);
    EXPECT_FLOAT_EQ(speed, 1.5f);

    platform.clear();
    // Starting at 7 shows that a failed lookup overwrites the caller's variable with 0 instead of
    // leaving it alone.
    int missing = 7;
    EXPECT_FALSE(reread->GetCustom("missing", missing));
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Custom flag was not defined, returning null/0/false"});
}

TEST_F(SaveDataManagerTest, SettingsAreRegisteredOnce) {
    auto first = start();
    auto second = start();
    SettingsFactory::SetSettingsReference(*first);
    // A second registration throws and leaves the first manager in place, so the reference cannot
    // be swapped this way.
    EXPECT_THROW(SettingsFactory::SetSettingsReference(*second), std::logic_error);
    EXPECT_EQ(SettingsFactory::Settings(), first.get());
}

} // namespace settings_test
