#pragma once
// The per-product constants, set in the first scene and reachable from anywhere through
// getInstance() once that scene's components exist. Its object survives every scene change.
// At creation it reports the values left at "UNDEFINED", registers the product's chapters
// with the chapter action lists and gives every sound manager the stored volumes.

#include "OzaUtils/Interface/InterfacePlayList/CapitolList.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Sound {
class SoundManager;
}

namespace OzaUtils::Interface {

enum class VersionDisplayAlignment { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

class ProductConfig : public engine::Component {
public:
    static constexpr const char* UNDEFINED = "UNDEFINED";
    // A configuration object of this name reports nothing undefined.
    static constexpr const char* DEBUG_OBJECT_NAME = "CONFIG_DEBUG";

    std::string PRODUCT_NAME = UNDEFINED;
    std::string PACKAGE_NAME = UNDEFINED;
    std::string PRODUCT_ID = UNDEFINED;
    std::string VERSION_STRING = UNDEFINED;
    std::string SAVEFILE_FOLDER_NAME = UNDEFINED;
    std::string SETTINGS_FILE_NAME = UNDEFINED;
    std::string STREAMING_URL_BASE = UNDEFINED;
    std::string DOWNLOAD_URL_BASE = UNDEFINED;
    std::string CRASH_REPORTING_UUID = UNDEFINED;
    // Name of the output group the sound manager plays through; empty for none.
    std::string defaultAudioMixer;
    std::vector<InterfacePlayList::CapitolList> chapters;
    std::string UPDATER_PACKAGE_SUFFIX = UNDEFINED;
    bool showVersionText = true;
    VersionDisplayAlignment versionDisplayAlignment = VersionDisplayAlignment::BottomRight;
    // Hosts (with an optional port) of the connectivity probes, in the checker's probe order;
    // a product that names none is reported not connected without any request.
    std::vector<std::string> connectivityHosts;

    // The instance of the first scene; null before it exists.
    static ProductConfig* getInstance() { return instance.get(); }

    bool isDebugConfig() const { return _isDebugConfig; }
    std::optional<std::string> GetUpdatePackageSuffix() const { return GetUpdatePackageSuffix(UPDATER_PACKAGE_SUFFIX); }
    // Nothing for a missing, blank or "undefined" (any letter case) suffix; else the suffix trimmed.
    static std::optional<std::string> GetUpdatePackageSuffix(std::optional<std::string_view> suffix);

    // The names of the string fields still "UNDEFINED", in declaration order, then "chapters"
    // when there are none.
    std::vector<std::string> UndefinedValues() const;
    // Applies the stored volumes to a sound manager made now (also after a reset).
    void SoundManagerCreated(const std::shared_ptr<Sound::SoundManager>& sManager);

    void Awake() override;

    static void describe(engine::TypeInfoBuilder<ProductConfig>& t);

private:
    bool _isDebugConfig = false;
    static engine::Ref<ProductConfig> instance;
};

} // namespace OzaUtils::Interface
