/*
 * Answers the settings store's questions from the live product configuration, screen, quality
 * settings and sound manager, and connects the store to all of them. Each query reads its source
 * at the time of the call, so nothing is cached here. RegisterProductSettings() does the
 * connecting.
 */
#include "OzaUtils/Interface/ProductSettingsEnvironment.h"

#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Interface/Data/SaveDataManager.h"
#include "OzaUtils/Interface/ProductConfig.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace OzaUtils::Interface {

// Before a ProductConfig exists the answer is "UNDEFINED", the same text as a field nobody has
// set.
std::string ProductSettingsEnvironment::SaveFileFolderName() const {
    const ProductConfig* config = ProductConfig::getInstance();
    return config ? config->SAVEFILE_FOLDER_NAME : ProductConfig::UNDEFINED;
}

std::string ProductSettingsEnvironment::SettingsFileName() const {
    const ProductConfig* config = ProductConfig::getInstance();
    return config ? config->SETTINGS_FILE_NAME : ProductConfig::UNDEFINED;
}

Common::ScreenResolution ProductSettingsEnvironment::CurrentScreenResolution() const {
    const engine::Resolution resolution = engine::Screen::currentResolution();
    return {resolution.width, resolution.height};
}

std::vector<std::string> ProductSettingsEnvironment::QualityLevelNames() const { return engine::QualitySettings::names(); }

int ProductSettingsEnvironment::CurrentQualityLevel() const { return engine::QualitySettings::level(); }

// A layer name the sound manager doesn't know is ignored.
void ProductSettingsEnvironment::SetSoundLayerVolume(std::string_view layerName, float volume) {
    if (auto layer = Sound::SoundManager::getInstance()->getLayerByName(layerName)) layer->setVolume(volume);
}

// Settings that are already registered win, whatever their kind. The OzaUtils prefix is needed
// because plain Data here means OzaUtils::Interface::Data.
OzaUtils::Data::ISettings& RegisterProductSettings() {
    if (auto* current = OzaUtils::Data::SettingsFactory::Settings()) return *current;
    // Set before getInstance(), so the store is obtained with its environment already in place.
    Data::SaveDataManager::SetEnvironment(std::make_shared<ProductSettingsEnvironment>());
    Data::SaveDataManager& settings = Data::SaveDataManager::getInstance();
    OzaUtils::Data::SettingsFactory::SetSettingsReference(settings);
    return settings;
}

} // namespace OzaUtils::Interface
