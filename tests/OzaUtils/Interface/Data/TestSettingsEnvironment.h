/*
 * Supplies fixed answers to the questions the settings code asks of its surroundings, so tests
 * don't depend on the machine they run on. Volumes set through it are kept in a map that a test
 * can read back.
 */
#pragma once
// A screen of 1920x1080, three quality levels and sound layers that remember their volume.

#include "OzaUtils/Interface/Data/SettingsEnvironment.h"

#include <map>

namespace OzaUtils::test {

class TestSettingsEnvironment : public OzaUtils::Interface::Data::SettingsEnvironment {
public:
    std::string SaveFileFolderName() const override { return "Caiet"; }
    std::string SettingsFileName() const override { return "Settings"; }
    OzaUtils::Common::ScreenResolution CurrentScreenResolution() const override { return {1920, 1080}; }
    std::vector<std::string> QualityLevelNames() const override { return {"Low", "Medium", "High"}; }
    // Counted from 0 in the three names above, 2 is "High".
    int CurrentQualityLevel() const override { return 2; }
    void SetSoundLayerVolume(std::string_view layerName, float volume) override {
        // A later volume for the same layer replaces the earlier one.
        layerVolumes[std::string(layerName)] = volume;
    }

    std::map<std::string, float> layerVolumes;
};

} // namespace OzaUtils::test
