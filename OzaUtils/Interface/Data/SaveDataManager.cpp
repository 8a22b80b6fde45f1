/*
 * Keeps the game's settings in one save file, as JSON nodes under the text of their SettingsType.
 * SetEnvironment has to come before the first getInstance(), whose constructor opens the file,
 * fills a new one and upgrades an old one. From then on a setter stores its value, flushes the
 * file and tells the listeners, while a getter looks the entry up afresh and falls back when it is
 * missing. Custom values live in the same file but raise no event.
 */
#include "OzaUtils/Interface/Data/SaveDataManager.h"

#include "OzaUtils/Common/StringUtils.h"

#include "engine/core/Log.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace OzaUtils::Interface::Data {
using OzaUtils::Data::JsonNode;
using OzaUtils::Data::SettingsType;
using Video::AndroidVideoAPI;
using Video::WindowsVideoAPI;

namespace {

// Returned by reference so that SetEnvironment can replace the pointer. Being a function-local
// static, it is ready even if used during static initialisation.
std::shared_ptr<SettingsEnvironment>& configuredEnvironment() {
    static std::shared_ptr<SettingsEnvironment> environment;
    return environment;
}

// This text is the key inside saved files, so changing it for a type would orphan the values
// players already have.
std::string key(SettingsType type) { return std::string(OzaUtils::Data::toString(type)); }

// Shared by new files, missing entries and unreadable entries, so that all three agree.
constexpr WindowsVideoAPI DEFAULT_WINDOWS_VIDEO_API = WindowsVideoAPI::FORCE_MF_HW;

} // namespace

// Once the instance exists this has no effect on it, because it holds its own pointer to the
// earlier environment.
void SaveDataManager::SetEnvironment(std::shared_ptr<SettingsEnvironment> environment) {
    configuredEnvironment() = std::move(environment);
}

// Created on first use. If the environment is missing the throw leaves the instance empty, so a
// later call can still succeed after SetEnvironment.
SaveDataManager& SaveDataManager::getInstance() {
    static std::unique_ptr<SaveDataManager> instance;
    if (!instance) {
        if (!configuredEnvironment())
            throw std::logic_error("SaveDataManager needs its environment before the first getInstance()");
        instance = std::make_unique<SaveDataManager>(configuredEnvironment());
    }
    return *instance;
}

SaveDataManager::SaveDataManager(std::shared_ptr<SettingsEnvironment> environment,
                                 OzaUtils::Data::SaveFile::Layers layers)
    : _environment(std::move(environment)) {
    if (!_environment) throw std::invalid_argument("environment");
    _saveFile = std::make_unique<OzaUtils::Data::SaveFile>(std::move(layers), _environment->SaveFileFolderName(),
                                                           _environment->SettingsFileName());
    // New values go in before the version is read: an entry that is absent reads as 0, which would
    // send a fresh file through the upgrade.
    if (_saveFile->IsNewSaveFile()) writeNewFileValues();
    if (readInt(SettingsType::VERSION) <= 10) updateSaveFile();
}

// Uses store() and a single flush at the end, since there are no listeners yet during
// construction. Resolution and quality come from the environment, the rest are fixed defaults.
void SaveDataManager::writeNewFileValues() {
    store(SettingsType::RESOLUTION,
          JsonNode::Text(Common::StringUtils::resolutionToString(_environment->CurrentScreenResolution())));
    store(SettingsType::BACKGROUND_VOLUME, JsonNode::FromFloat(0.126f));
    store(SettingsType::SFX_VOLUME, JsonNode::FromFloat(0.7f));
    store(SettingsType::VOICE_VOLUME, JsonNode::FromFloat(1.0f));
    store(SettingsType::MOVIE_VOLUME, JsonNode::FromFloat(1.0f));
    store(SettingsType::QUALITY, JsonNode::FromInt(_environment->CurrentQualityLevel()));
    store(SettingsType::PLAYED_INTRO, JsonNode::FromBool(false));
    store(SettingsType::GGS_ASK_STATE, JsonNode::FromBool(true));
    store(SettingsType::GGS_AUTO_LOGIN, JsonNode::FromBool(true));
    store(SettingsType::VERSION, JsonNode::FromInt(SETTINGS_FILE_VERSION));
    store(SettingsType::PROMPT_FOR_UPDATE, JsonNode::FromBool(true));
    store(SettingsType::ACCEPTED_PRIVACY_POLICY, JsonNode::FromBool(false));
    store(SettingsType::OFFLINE_VIDEO, JsonNode::FromBool(false));
    store(SettingsType::MOBILE_VIDEO_LOAD_MODE, JsonNode::FromInt(0));
    store(SettingsType::ANDROID_VIDEO_API, JsonNode::FromInt(static_cast<int>(AndroidVideoAPI::EXO_PLAYER)));
    // Saved as text, unlike the Android choice above, which is saved as a number; the getters
    // depend on this difference.
    store(SettingsType::WINDOWS_VIDEO_API, JsonNode::Text(std::string(toString(DEFAULT_WINDOWS_VIDEO_API))));
    _saveFile->Flush();
}

// The steps are cumulative, not alternatives: each adds what files up to that version lack.
// Version 6 skips the first four and takes the privacy and load mode steps; version 9 takes only
// the carry-over of the old playback mode. A step for a version above 10 also needs the limit in
// the constructor raised.
void SaveDataManager::updateSaveFile() {
    const int version = readInt(SettingsType::VERSION);
    if (version <= 1) store(SettingsType::OFFLINE_VIDEO, JsonNode::FromBool(false));
    if (version <= 2) store(SettingsType::GGS_ASK_STATE, JsonNode::FromBool(true));
    if (version <= 3) store(SettingsType::GGS_AUTO_LOGIN, JsonNode::FromBool(true));
    if (version <= 5) store(SettingsType::PROMPT_FOR_UPDATE, JsonNode::FromBool(true));
    if (version <= 7) store(SettingsType::ACCEPTED_PRIVACY_POLICY, JsonNode::FromBool(false));
    if (version <= 8) store(SettingsType::MOBILE_VIDEO_LOAD_MODE, JsonNode::FromInt(0));
    // Must follow the step before it, which would otherwise overwrite the carried-over value with
    // 0. The old entry is left in the file.
    if (const JsonNode* old = _saveFile->Find("MOBILE_VIDEO_PLAYBACK_MODE"); version <= 10 && old)
        store(SettingsType::MOBILE_VIDEO_LOAD_MODE, JsonNode::FromInt(old->AsInt()));
    store(SettingsType::VERSION, JsonNode::FromInt(SETTINGS_FILE_VERSION));
    _saveFile->Flush();
    engine::Log::info("Performed SaveFileUpdate");
}

// Ids only count up and clearing the listeners does not restart them, so a stale id cannot remove
// someone else's listener.
int SaveDataManager::AddSettingsChanged(SettingsTypeDelegate listener) {
    const int id = _nextListenerId++;
    _settingsChanged.emplace(id, std::move(listener));
    return id;
}

void SaveDataManager::RemoveSettingsChanged(int id) { _settingsChanged.erase(id); }
void SaveDataManager::resetSettingsChangedEvent() { _settingsChanged.clear(); }

void SaveDataManager::applySettingsChange(SettingsType type) {
    // Flushed first, so a listener acts on a setting that has already been handed to the file.
    _saveFile->Flush();
    // A copy: a listener may unsubscribe itself while being told.
    const auto listeners = _settingsChanged;
    // Because of the copy, a listener removed by another one during this round is still called,
    // and one added during it waits for the next change.
    for (const auto& [id, listener] : listeners) listener(type);
}

// Null when the file has no such entry. The typed readers below turn that into 0, 0.0f or false.
const JsonNode* SaveDataManager::entry(SettingsType type) const { return _saveFile->Find(key(type)); }
int SaveDataManager::readInt(SettingsType type) const {
    const JsonNode* node = entry(type);
    return node ? node->AsInt() : 0;
}
float SaveDataManager::readFloat(SettingsType type) const {
    const JsonNode* node = entry(type);
    return node ? node->AsFloat() : 0.0f;
}
bool SaveDataManager::readBool(SettingsType type) const {
    const JsonNode* node = entry(type);
    return node && node->AsBool();
}
void SaveDataManager::store(SettingsType type, JsonNode value) { _saveFile->Set(key(type), std::move(value)); }
void SaveDataManager::storeAndApply(SettingsType type, JsonNode value) {
    store(type, std::move(value));
    applySettingsChange(type);
}

void SaveDataManager::setVolume(SettingsType type, const char* layerName, float value) {
    // Written as a negated range so that NaN is refused too: its comparisons are false, whereas
    // testing for below 0 or above 1 would let it through.
    if (!(value >= 0.0f && value <= 1.0f)) throw std::out_of_range("Invalid value, must be between 0f and 1f!");
    storeAndApply(type, JsonNode::FromFloat(value));
    // Comes after the listeners were told, so they run before the sound layer has the new volume.
    // Movie volume passes null, as it has no layer to set.
    if (layerName) _environment->SetSoundLayerVolume(layerName, value);
}

float SaveDataManager::backgroundVolume() const { return readFloat(SettingsType::BACKGROUND_VOLUME); }
void SaveDataManager::setBackgroundVolume(float value) {
    setVolume(SettingsType::BACKGROUND_VOLUME, "BACKGROUND", value);
}
float SaveDataManager::sfxVolume() const { return readFloat(SettingsType::SFX_VOLUME); }
void SaveDataManager::setSfxVolume(float value) { setVolume(SettingsType::SFX_VOLUME, "SFX", value); }
float SaveDataManager::voiceVolume() const { return readFloat(SettingsType::VOICE_VOLUME); }
void SaveDataManager::setVoiceVolume(float value) { setVolume(SettingsType::VOICE_VOLUME, "VOICE", value); }
float SaveDataManager::MovieVolume() const { return readFloat(SettingsType::MOVIE_VOLUME); }
void SaveDataManager::SetMovieVolume(float value) { setVolume(SettingsType::MOVIE_VOLUME, nullptr, value); }

bool SaveDataManager::playedIntro() const { return readBool(SettingsType::PLAYED_INTRO); }
void SaveDataManager::setPlayedIntro(bool value) { storeAndApply(SettingsType::PLAYED_INTRO, JsonNode::FromBool(value)); }
bool SaveDataManager::GGSAskState() const { return readBool(SettingsType::GGS_ASK_STATE); }
void SaveDataManager::SetGGSAskState(bool value) { storeAndApply(SettingsType::GGS_ASK_STATE, JsonNode::FromBool(value)); }
bool SaveDataManager::GGSAutoLogin() const { return readBool(SettingsType::GGS_AUTO_LOGIN); }
void SaveDataManager::SetGGSAutoLogin(bool value) {
    storeAndApply(SettingsType::GGS_AUTO_LOGIN, JsonNode::FromBool(value));
}
bool SaveDataManager::AcceptedPrivacyPolicy() const { return readBool(SettingsType::ACCEPTED_PRIVACY_POLICY); }
void SaveDataManager::SetAcceptedPrivacyPolicy(bool value) {
    storeAndApply(SettingsType::ACCEPTED_PRIVACY_POLICY, JsonNode::FromBool(value));
}
bool SaveDataManager::OfflineVideoStorage() const { return readBool(SettingsType::OFFLINE_VIDEO); }
void SaveDataManager::SetOfflineVideoStorage(bool value) {
    storeAndApply(SettingsType::OFFLINE_VIDEO, JsonNode::FromBool(value));
}
int SaveDataManager::MobileVideoLoadMode() const { return readInt(SettingsType::MOBILE_VIDEO_LOAD_MODE); }
void SaveDataManager::SetMobileVideoLoadMode(int value) {
    storeAndApply(SettingsType::MOBILE_VIDEO_LOAD_MODE, JsonNode::FromInt(value));
}

// The fallback is not written back, so a damaged entry is reported at each read until
// setResolution replaces it.
Common::ScreenResolution SaveDataManager::resolution() const {
    const std::string text = entry(SettingsType::RESOLUTION) ? entry(SettingsType::RESOLUTION)->Value() : "";
    try {
        return Common::StringUtils::stringToResolution(text);
    } catch (const std::invalid_argument&) {
        // A damaged entry must not stop start-up: use what a new file would hold.
        const Common::ScreenResolution current = _environment->CurrentScreenResolution();
        engine::Log::warning("The stored RESOLUTION \"" + text + "\" is not a resolution; using " +
                             Common::StringUtils::resolutionToString(current));
        return current;
    }
}
void SaveDataManager::setResolution(Common::ScreenResolution value) {
    storeAndApply(SettingsType::RESOLUTION, JsonNode::Text(Common::StringUtils::resolutionToString(value)));
}

int SaveDataManager::QualityLevel() const { return readInt(SettingsType::QUALITY); }
void SaveDataManager::SetQualityLevel(int value) {
    // Levels are indices into the environment's names: three names admit 0, 1 and 2.
    const int count = static_cast<int>(_environment->QualityLevelNames().size());
    if (value < 0 || value >= count)
        throw std::out_of_range("Invalid value, must be between 0 and " + std::to_string(count) + "!");
    storeAndApply(SettingsType::QUALITY, JsonNode::FromInt(value));
}
std::string SaveDataManager::QualityLevelName() const {
    const auto names = _environment->QualityLevelNames();
    const int level = QualityLevel();
    // The stored level is checked again, since the list of names may be shorter than when it was
    // saved.
    return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(level)] : "";
}

AndroidVideoAPI SaveDataManager::GetAndroidVideoAPI() const {
    const JsonNode* node = entry(SettingsType::ANDROID_VIDEO_API);
    // Does not go through readInt, because a missing entry has to mean EXO_PLAYER here and not the
    // number 0.
    return node ? static_cast<AndroidVideoAPI>(node->AsInt()) : AndroidVideoAPI::EXO_PLAYER;
}
void SaveDataManager::SetAndroidVideoAPI(AndroidVideoAPI value) {
    // Choosing the current value neither writes nor notifies. With no entry stored, this also
    // applies to EXO_PLAYER, which the getter returns anyway.
    if (value == GetAndroidVideoAPI()) return;
    storeAndApply(SettingsType::ANDROID_VIDEO_API, JsonNode::FromInt(static_cast<int>(value)));
}

WindowsVideoAPI SaveDataManager::GetWindowsVideoAPI() const {
    const JsonNode* node = entry(SettingsType::WINDOWS_VIDEO_API);
    if (!node) return DEFAULT_WINDOWS_VIDEO_API;
    // An entry that is present but unknown is logged, while a missing one falls back silently.
    if (auto api = Video::parseWindowsVideoAPI(node->Value())) return *api;
    engine::Log::warning("The stored WINDOWS_VIDEO_API \"" + node->Value() + "\" is not a video interface; using " +
                         std::string(toString(DEFAULT_WINDOWS_VIDEO_API)));
    return DEFAULT_WINDOWS_VIDEO_API;
}
void SaveDataManager::SetWindowsVideoAPI(WindowsVideoAPI value) {
    storeAndApply(SettingsType::WINDOWS_VIDEO_API, JsonNode::Text(std::string(toString(value))));
}

// What the screen shows now, as opposed to resolution(), which gives the saved choice.
Common::ScreenResolution SaveDataManager::getActualCurrentResolution() const {
    return _environment->CurrentScreenResolution();
}

// Custom flags share the file with the settings, so a name equal to a setting's would overwrite
// it. StoreCustom makes no such check itself.
void SaveDataManager::ValidateCustomName(const std::string& name) const {
    if (OzaUtils::Data::parseSettingsType(name))
        throw std::invalid_argument(
            "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    int number = 0;
    const auto result = std::from_chars(name.data(), name.data() + name.size(), number);
    // Only a name that is a number from end to end is refused: "12" and "-3" are, but "12a" passes
    // because parsing stops at the letter.
    if (!name.empty() && result.ec == std::errc() && result.ptr == name.data() + name.size())
        throw std::invalid_argument("Custom flag name cannot be number.");
}

// Flushes directly instead of using applySettingsChange, as there is no SettingsType to pass to
// listeners.
void SaveDataManager::StoreCustom(const std::string& name, JsonNode value) {
    _saveFile->Set(name, std::move(value));
    _saveFile->Flush();
}

std::optional<JsonNode> SaveDataManager::ReadCustom(const std::string& name) const {
    // Returns a copy, so the caller's value does not depend on later changes to the file.
    if (const JsonNode* node = _saveFile->Find(name)) return *node;
    engine::Log::warning("Custom flag was not defined, returning null/0/false");
    return std::nullopt;
}

} // namespace OzaUtils::Interface::Data
