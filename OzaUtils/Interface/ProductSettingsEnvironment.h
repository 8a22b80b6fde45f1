#pragma once
// The settings store's view of the running product: the save-file names of ProductConfig,
// the screen, the engine's quality levels and the sound manager's layers.

#include "OzaUtils/Data/ISettings.h"
#include "OzaUtils/Interface/Data/SettingsEnvironment.h"

namespace OzaUtils::Interface {

class ProductSettingsEnvironment : public Data::SettingsEnvironment {
public:
    std::string SaveFileFolderName() const override;
    std::string SettingsFileName() const override;
    Common::ScreenResolution CurrentScreenResolution() const override;
    std::vector<std::string> QualityLevelNames() const override;
    int CurrentQualityLevel() const override;
    void SetSoundLayerVolume(std::string_view layerName, float volume) override;
};

// The settings store of the product as the current settings (SettingsFactory), made with
// this environment on first use; registering it again does nothing.
OzaUtils::Data::ISettings& RegisterProductSettings();

} // namespace OzaUtils::Interface
