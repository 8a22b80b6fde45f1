#include "OzaUtils/Data/SettingsType.h"

#include <array>
#include <utility>

namespace OzaUtils::Data {
namespace {

using ST = SettingsType;
constexpr std::array<std::pair<SettingsType, std::string_view>, 16> NAMES{{
    {ST::RESOLUTION, "RESOLUTION"},
    {ST::BACKGROUND_VOLUME, "BACKGROUND_VOLUME"},
    {ST::SFX_VOLUME, "SFX_VOLUME"},
    {ST::VOICE_VOLUME, "VOICE_VOLUME"},
    {ST::MOVIE_VOLUME, "MOVIE_VOLUME"},
    {ST::QUALITY, "QUALITY"},
    {ST::PLAYED_INTRO, "PLAYED_INTRO"},
    {ST::OFFLINE_VIDEO, "OFFLINE_VIDEO"},
    {ST::GGS_ASK_STATE, "GGS_ASK_STATE"},
    {ST::GGS_AUTO_LOGIN, "GGS_AUTO_LOGIN"},
    {ST::PROMPT_FOR_UPDATE, "PROMPT_FOR_UPDATE"},
    {ST::ACCEPTED_PRIVACY_POLICY, "ACCEPTED_PRIVACY_POLICY"},
    {ST::VERSION, "VERSION"},
    {ST::MOBILE_VIDEO_LOAD_MODE, "MOBILE_VIDEO_LOAD_MODE"},
    {ST::ANDROID_VIDEO_API, "ANDROID_VIDEO_API"},
    {ST::WINDOWS_VIDEO_API, "WINDOWS_VIDEO_API"},
}};

constexpr auto TYPES = [] {
    std::array<SettingsType, NAMES.size()> types{};
    for (std::size_t i = 0; i < NAMES.size(); ++i) types[i] = NAMES[i].first;
    return types;
}();

} // namespace

std::span<const SettingsType> allSettingsTypes() { return TYPES; }

std::string_view toString(SettingsType type) {
    for (const auto& [value, name] : NAMES)
        if (value == type) return name;
    return {};
}

std::optional<SettingsType> parseSettingsType(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace OzaUtils::Data
