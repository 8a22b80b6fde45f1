#pragma once
// What the script driver needs of the input and rendering layers. A System that implements
// one of these is found by the driver through Runtime::system<T>().

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class GameObject;

class ScriptInput {
public:
    enum class PointerAction { Press, Move, Release };
    virtual ~ScriptInput() = default;
    // World units; button 0.
    virtual void pointer(PointerAction action, Vec2 worldPoint) = 0;
    // The world point a click on the object should hit (its visible centre).
    virtual Vec2 clickPointOf(const GameObject& object) = 0;
    // Key names as in the key codes ("a", "Return", "Escape", "LeftArrow", ...); false when unknown.
    virtual bool key(std::string_view keyName) = 0;
    virtual void text(std::string_view utf8) = 0;
};

class ScriptScreen {
public:
    virtual ~ScriptScreen() = default;
    // Renders the current frame and saves it as PNG; false with a logged error on failure.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

} // namespace engine
