#pragma once
// What the settings store needs from the rest of the program: the product's save-file
// names, the screen, the engine's quality levels and the sound manager's layers. Start-up
// supplies one that forwards to ProductConfig, the renderer and the SoundManager.

#include "OzaUtils/Common/ScreenResolution.h"

#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Interface::Data {

class SettingsEnvironment {
public:
    virtual ~SettingsEnvironment() = default;

    // ProductConfig.SAVEFILE_FOLDER_NAME and ProductConfig.SETTINGS_FILE_NAME.
    virtual std::string SaveFileFolderName() const = 0;
    virtual std::string SettingsFileName() const = 0;
    virtual Common::ScreenResolution CurrentScreenResolution() const = 0;
    virtual std::vector<std::string> QualityLevelNames() const = 0;
    virtual int CurrentQualityLevel() const = 0;
    // The sound manager's layer "BACKGROUND", "SFX" or "VOICE".
    virtual void SetSoundLayerVolume(std::string_view layerName, float volume) = 0;
};

} // namespace OzaUtils::Interface::Data
