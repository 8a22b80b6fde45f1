#pragma once
// The keys of the settings file; an entry's key is the value's name.

#include <optional>
#include <span>
#include <string_view>

namespace OzaUtils::Data {

enum class SettingsType {
    RESOLUTION = 0,
    BACKGROUND_VOLUME = 1,
    SFX_VOLUME = 2,
    VOICE_VOLUME = 3,
    MOVIE_VOLUME = 4,
    QUALITY = 5,
    PLAYED_INTRO = 6,
    OFFLINE_VIDEO = 7,
    GGS_ASK_STATE = 8,
    GGS_AUTO_LOGIN = 9,
    PROMPT_FOR_UPDATE = 12,
    ACCEPTED_PRIVACY_POLICY = 13,
    VERSION = 14,
    MOBILE_VIDEO_LOAD_MODE = 15,
    ANDROID_VIDEO_API = 16,
    WINDOWS_VIDEO_API = 18,
};

std::span<const SettingsType> allSettingsTypes();
std::string_view toString(SettingsType type);
std::optional<SettingsType> parseSettingsType(std::string_view name);

} // namespace OzaUtils::Data
