#pragma once
// The typed settings every part of the program reads and writes. Setting a stored value
// writes the settings file at once and then raises SettingsChanged with its key.

#include "OzaUtils/Common/ScreenResolution.h"
#include "OzaUtils/Data/JsonNode.h"
#include "OzaUtils/Data/SettingsType.h"
#include "OzaUtils/Interface/Video/AndroidVideoAPI.h"
#include "OzaUtils/Interface/Video/WindowsVideoAPI.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace OzaUtils::Data {

class ISettings {
public:
    using SettingsTypeDelegate = std::function<void(SettingsType type)>;

    virtual ~ISettings() = default;

    virtual int AddSettingsChanged(SettingsTypeDelegate listener) = 0;
    virtual void RemoveSettingsChanged(int id) = 0;

    // Volumes in [0, 1]; anything else throws std::out_of_range and changes nothing.
    virtual float backgroundVolume() const = 0;
    virtual void setBackgroundVolume(float value) = 0;
    virtual float sfxVolume() const = 0;
    virtual void setSfxVolume(float value) = 0;
    virtual float voiceVolume() const = 0;
    virtual void setVoiceVolume(float value) = 0;
    virtual bool playedIntro() const = 0;
    virtual void setPlayedIntro(bool value) = 0;
    virtual bool GGSAutoLogin() const = 0;
    virtual void SetGGSAutoLogin(bool value) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setIsFullScreen(bool value) = 0;
    virtual bool AcceptedPrivacyPolicy() const = 0;
    virtual void SetAcceptedPrivacyPolicy(bool value) = 0;
    virtual Common::ScreenResolution resolution() const = 0;
    virtual void setResolution(Common::ScreenResolution value) = 0;
    // An index into the engine's quality levels; out of range throws std::out_of_range.
    virtual int QualityLevel() const = 0;
    virtual void SetQualityLevel(int value) = 0;
    virtual std::string QualityLevelName() const = 0;
    virtual bool OfflineVideoStorage() const = 0;
    virtual void SetOfflineVideoStorage(bool value) = 0;
    virtual int MobileVideoLoadMode() const = 0;
    virtual void SetMobileVideoLoadMode(int value) = 0;
    virtual Interface::Video::AndroidVideoAPI GetAndroidVideoAPI() const = 0;
    virtual void SetAndroidVideoAPI(Interface::Video::AndroidVideoAPI value) = 0;
    virtual Interface::Video::WindowsVideoAPI GetWindowsVideoAPI() const = 0;
    virtual void SetWindowsVideoAPI(Interface::Video::WindowsVideoAPI value) = 0;
    virtual float MovieVolume() const = 0;
    virtual void SetMovieVolume(float value) = 0;
    virtual Common::ScreenResolution getActualCurrentResolution() const = 0;

    template <class T> static constexpr bool CheckType() {
        return std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
               std::is_same_v<T, float>;
    }

    // A free-named entry of text, int, bool or float; misuse throws std::invalid_argument.
    template <class T> void SetCustom(const std::string& name, const T& value);
    // False (and a warning) when the entry is missing; `result` is then empty, 0 or false.
    template <class T> bool GetCustom(const std::string& name, T& result) const;

protected:
    static constexpr const char* INVALID_CUSTOM_TYPE = "Invalid type for custom flag, it can be string, int, bool or float!";

    virtual void ValidateCustomName(const std::string& name) const = 0;
    virtual void StoreCustom(const std::string& name, JsonNode value) = 0;
    // The entry, or nothing after reporting that it is missing.
    virtual std::optional<JsonNode> ReadCustom(const std::string& name) const = 0;
};

template <class T> void ISettings::SetCustom(const std::string& name, const T& value) {
    ValidateCustomName(name);
    if constexpr (!CheckType<T>()) {
        throw std::invalid_argument(INVALID_CUSTOM_TYPE);
    } else if constexpr (std::is_same_v<T, std::string>) {
        StoreCustom(name, JsonNode::Text(value));
    } else if constexpr (std::is_same_v<T, int>) {
        StoreCustom(name, JsonNode::FromInt(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        StoreCustom(name, JsonNode::FromBool(value));
    } else {
        StoreCustom(name, JsonNode::FromFloat(value));
    }
}

template <class T> bool ISettings::GetCustom(const std::string& name, T& result) const {
    if constexpr (!CheckType<T>()) {
        throw std::invalid_argument(INVALID_CUSTOM_TYPE);
    } else {
        const auto node = ReadCustom(name);
        const JsonNode entry = node ? *node : JsonNode::Text("");
        if constexpr (std::is_same_v<T, std::string>) result = entry.Value();
        else if constexpr (std::is_same_v<T, int>) result = entry.AsInt();
        else if constexpr (std::is_same_v<T, bool>) result = node && entry.AsBool();
        else result = entry.AsFloat();
        return node.has_value();
    }
}

} // namespace OzaUtils::Data
