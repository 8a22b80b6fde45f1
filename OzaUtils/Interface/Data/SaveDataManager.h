/*
 * Offers typed getters and setters over one owned save file, and reaches the rest of the program
 * through an environment object whose pointer is fixed at construction. The private read and store
 * functions are keyed by SettingsType, the same enum that applySettingsChange takes, so one key
 * names a setting both in the file and towards the listeners. Full screen is the exception: it
 * lives in a plain member, and its accessors touch neither the file nor the listeners.
 */
#pragma once
// The settings store: one save file holding every setting as text, offered as typed
// properties. Setting a stored value flushes the file and then notifies the listeners.
// Files of older format versions are upgraded when read. Main thread only.

#include "OzaUtils/Data/ISettings.h"
#include "OzaUtils/Data/SaveFile.h"
#include "OzaUtils/Interface/Data/SettingsEnvironment.h"

#include <map>
#include <memory>

namespace OzaUtils::Interface::Data {

class SaveDataManager : public OzaUtils::Data::ISettings {
public:
    static constexpr int SETTINGS_FILE_VERSION = 11;

    // Start-up gives the environment before the first getInstance().
    static void SetEnvironment(std::shared_ptr<SettingsEnvironment> environment);
    // The one manager, made on first use; throws std::logic_error without an environment.
    static SaveDataManager& getInstance();

    // Public, so a manager can also be built directly with its own environment and file layers,
    // apart from the one getInstance() hands out.
    explicit SaveDataManager(std::shared_ptr<SettingsEnvironment> environment,
                             OzaUtils::Data::SaveFile::Layers layers = OzaUtils::Data::SaveFile::DefaultLayers());

    // Keep the returned id: RemoveSettingsChanged takes an id, not the delegate.
    int AddSettingsChanged(SettingsTypeDelegate listener) override;
    void RemoveSettingsChanged(int id) override;
    void resetSettingsChangedEvent();
    void applySettingsChange(OzaUtils::Data::SettingsType type);

    float backgroundVolume() const override;
    void setBackgroundVolume(float value) override;
    float sfxVolume() const override;
    void setSfxVolume(float value) override;
    float voiceVolume() const override;
    void setVoiceVolume(float value) override;
    float MovieVolume() const override;
    void SetMovieVolume(float value) override;
    bool playedIntro() const override;
    void setPlayedIntro(bool value) override;
    bool GGSAskState() const;
    void SetGGSAskState(bool value);
    bool GGSAutoLogin() const override;
    void SetGGSAutoLogin(bool value) override;
    bool isFullScreen() const override { return _isFullScreen; }
    // Changes memory only. The value is gone with the manager, and a new manager starts at true
    // again.
    void setIsFullScreen(bool value) override { _isFullScreen = value; }
    bool AcceptedPrivacyPolicy() const override;
    void SetAcceptedPrivacyPolicy(bool value) override;
    Common::ScreenResolution resolution() const override;
    void setResolution(Common::ScreenResolution value) override;
    int QualityLevel() const override;
    void SetQualityLevel(int value) override;
    std::string QualityLevelName() const override;
    bool OfflineVideoStorage() const override;
    void SetOfflineVideoStorage(bool value) override;
    int MobileVideoLoadMode() const override;
    void SetMobileVideoLoadMode(int value) override;
    Video::AndroidVideoAPI GetAndroidVideoAPI() const override;
    void SetAndroidVideoAPI(Video::AndroidVideoAPI value) override;
    Video::WindowsVideoAPI GetWindowsVideoAPI() const override;
    void SetWindowsVideoAPI(Video::WindowsVideoAPI value) override;
    Common::ScreenResolution getActualCurrentResolution() const override;

    // Ownership stays with the manager, so the reference must not outlive it.
    OzaUtils::Data::SaveFile& saveFile() { return *_saveFile; }

protected:
    // Returns nothing, so a refused name can only show itself as an exception.
    void ValidateCustomName(const std::string& name) const override;
    void StoreCustom(const std::string& name, OzaUtils::Data::JsonNode value) override;
    // An empty optional means there is no value to give, which keeps that case apart from a stored
    // one.
    std::optional<OzaUtils::Data::JsonNode> ReadCustom(const std::string& name) const override;

private:
    void writeNewFileValues();
    void updateSaveFile();
    // The caller gets a pointer to a node it does not own and must not delete.
    const OzaUtils::Data::JsonNode* entry(OzaUtils::Data::SettingsType type) const;
    int readInt(OzaUtils::Data::SettingsType type) const;
    float readFloat(OzaUtils::Data::SettingsType type) const;
    bool readBool(OzaUtils::Data::SettingsType type) const;
    void store(OzaUtils::Data::SettingsType type, OzaUtils::Data::JsonNode value);
    void storeAndApply(OzaUtils::Data::SettingsType type, OzaUtils::Data::JsonNode value);
    void setVolume(OzaUtils::Data::SettingsType type, const char* layerName, float value);

    const std::shared_ptr<SettingsEnvironment> _environment;
    std::unique_ptr<OzaUtils::Data::SaveFile> _saveFile;
    // Keyed by listener id. A std::map iterates in ascending id order, and erasing one entry
    // leaves iterators to the others valid.
    std::map<int, SettingsTypeDelegate> _settingsChanged;
    int _nextListenerId = 1;
    bool _isFullScreen = true;
};

} // namespace OzaUtils::Interface::Data
