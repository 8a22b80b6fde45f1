#pragma once
// Where every part finds the settings: start-up registers them once.

#include "OzaUtils/Data/ISettings.h"

namespace OzaUtils::Data {

class SettingsFactory {
public:
    // A second registration throws std::logic_error and keeps the first.
    static void SetSettingsReference(ISettings& settings);
    // Nothing before start-up registers the settings.
    static ISettings* Settings();
};

} // namespace OzaUtils::Data
