/*
 * Publishes the product's constants and hands parts of them to other systems. Awake() keeps the
 * object across scene changes and sets the shared instance, then reports unset values, passes the
 * chapters to the action lists and the hosts to the connectivity checker, and subscribes to the
 * creation of sound managers. SoundManagerCreated() then copies the stored volumes onto the layers
 * of the manager it is given. The field list in describe() also feeds UndefinedValues(), which
 * finds it through the component registry.
 */
#include "OzaUtils/Interface/ProductConfig.h"

#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"
#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cctype>

namespace OzaUtils::Interface {

engine::Ref<ProductConfig> ProductConfig::instance;

namespace {

// Only strings are inspected, so no reference ever needs writing.
class ValueReader : public engine::FieldWriteContext {
public:
    engine::Json referenceTo(const engine::Object&) override { return nullptr; }
};

// The result is a view into the caller's text and must not outlive it. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

} // namespace

// A string field left out of this list is never reported as undefined, because UndefinedValues()
// sees only registered fields.
void ProductConfig::describe(engine::TypeInfoBuilder<ProductConfig>& t) {
    t.field("PRODUCT_NAME", &ProductConfig::PRODUCT_NAME)
        .field("PACKAGE_NAME", &ProductConfig::PACKAGE_NAME)
        .field("PRODUCT_ID", &ProductConfig::PRODUCT_ID)
        .field("VERSION_STRING", &ProductConfig::VERSION_STRING)
        .field("SAVEFILE_FOLDER_NAME", &ProductConfig::SAVEFILE_FOLDER_NAME)
        .field("SETTINGS_FILE_NAME", &ProductConfig::SETTINGS_FILE_NAME)
        .field("STREAMING_URL_BASE", &ProductConfig::STREAMING_URL_BASE)
        .field("DOWNLOAD_URL_BASE", &ProductConfig::DOWNLOAD_URL_BASE)
        .field("CRASH_REPORTING_UUID", &ProductConfig::CRASH_REPORTING_UUID)
        .field("defaultAudioMixer", &ProductConfig::defaultAudioMixer)
        .field("chapters", &ProductConfig::chapters)
        .field("_isDebugConfig", &ProductConfig::_isDebugConfig)
        .field("UPDATER_PACKAGE_SUFFIX", &ProductConfig::UPDATER_PACKAGE_SUFFIX)
        .field("showVersionText", &ProductConfig::showVersionText)
        .field("versionDisplayAlignment", &ProductConfig::versionDisplayAlignment)
        .field("connectivityHosts", &ProductConfig::connectivityHosts);
}

// The lower-case copy serves only the comparison, so the result keeps its letter case: " Beta "
// gives "Beta", while " Undefined " gives nothing.
std::optional<std::string> ProductConfig::GetUpdatePackageSuffix(std::optional<std::string_view> suffix) {
    if (!suffix) return std::nullopt;
    const std::string_view trimmed = trim(*suffix);
    if (trimmed.empty()) return std::nullopt;
    std::string lower(trimmed);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "undefined") return std::nullopt;
    return std::string(trimmed);
}

std::vector<std::string> ProductConfig::UndefinedValues() const {
    std::vector<std::string> names;
    // The registered field list is the declaration order, and covers fields added later.
    if (const auto* info = engine::ComponentRegistry::instance().find(typeid(ProductConfig))) {
        ValueReader reader;
        for (const auto& field : info->fields) {
            // Reading each field through its JSON form lets one loop handle every type; a value
            // that is not a JSON string is passed over.
            const engine::Json value = field.write(*this, reader);
            if (value.is_string() && value.get<std::string>() == UNDEFINED) names.push_back(field.name);
        }
    }
    // An empty list can't equal the UNDEFINED text, so chapters needs its own test. It runs even
    // when the type is not registered.
    if (chapters.empty()) names.push_back("chapters");
    return names;
}

void ProductConfig::Awake() {
    engine::Log::info("VERSION:" + VERSION_STRING);
    gameObject().dontDestroyOnLoad();
    instance = this;

    const auto undefined = UndefinedValues();
    if (!undefined.empty() && gameObject().name() != DEBUG_OBJECT_NAME) {
        std::string list;
        // Joins with commas and no trailing one, as in "PRODUCT_ID,chapters".
        for (const auto& name : undefined) list += (list.empty() ? "" : ",") + name;
        engine::Log::warning("The following are/is UNDEFINED: " + list);
    }

    // The action list receives the elements of a clone, not those of the configured chapter
    // itself.
    for (const auto& chapter : chapters) InterfacePlayList::ActionList::AddCapitol(chapter.Clone().elements);

    Data::Connectivity::ConnectivityChecker::SetHosts(connectivityHosts);
    Sound::SoundManager::OnSoundManagerCreated.subscribe(
        [this](std::shared_ptr<Sound::SoundManager> manager) { SoundManagerCreated(manager); }, *this);
    // An empty name becomes a null group, not a group with an empty name.
    Sound::SoundManager::setMixer(defaultAudioMixer.empty() ? nullptr
                                                            : std::make_shared<engine::AudioMixerGroup>(defaultAudioMixer));
}

// Does nothing while no settings are registered, so a manager made before that gets no volumes
// here. A layer the manager doesn't have is skipped and the others are still set.
void ProductConfig::SoundManagerCreated(const std::shared_ptr<Sound::SoundManager>& sManager) {
    engine::Log::info("Sound Manager recreated aplying volume!");
    const Data::ISettings* settings = Data::SettingsFactory::Settings();
    if (!sManager || !settings) return;
    const std::pair<const char*, float> volumes[] = {{Sound::SoundManager::SFX, settings->sfxVolume()},
                                                     {Sound::SoundManager::VOICE, settings->voiceVolume()},
                                                     {Sound::SoundManager::BACKGROUND, settings->backgroundVolume()}};
    for (const auto& [name, volume] : volumes)
        if (auto layer = sManager->getLayerByName(name)) layer->setVolume(volume);
}

} // namespace OzaUtils::Interface
