#include "OzaUtils/Data/SettingsFactory.h"

#include <atomic>
#include <stdexcept>

namespace OzaUtils::Data {
namespace {
std::atomic<ISettings*> _currentSettings{nullptr};
}

void SettingsFactory::SetSettingsReference(ISettings& settings) {
    ISettings* expected = nullptr;
    if (!_currentSettings.compare_exchange_strong(expected, &settings))
        throw std::logic_error("Settings reference already set!");
}

ISettings* SettingsFactory::Settings() { return _currentSettings.load(); }

} // namespace OzaUtils::Data
