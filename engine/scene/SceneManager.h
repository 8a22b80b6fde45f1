#pragma once
// Scenes by name: "<content root>/Scenes/<name>.scene.json". A load builds the whole new
// scene detached first, so a missing or malformed file leaves the current scene as it is;
// then the old scene's objects (all but the kept ones) are destroyed, with their destroy
// notifications, before the new scene's objects receive any notification.

#include "engine/core/Event.h"
#include "engine/scene/FieldCodec.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

// A background load: isDone() once the new scene is active or the load has failed.
class SceneLoadOperation {
public:
    bool isDone() const { return _done; }
    bool succeeded() const { return _succeeded; }
    // 0 to 0.9 while reading, 1 when done.
    float progress() const { return _progress; }
    const std::string& sceneName() const { return _sceneName; }

private:
    friend class SceneManager;
    std::string _sceneName;
    std::filesystem::path _file;
    std::future<Json> _parsed;
    long _requestFrame = 0;
    bool _done = false;
    bool _succeeded = false;
    float _progress = 0;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    static std::filesystem::path sceneFile(std::string_view name);
    static bool sceneExists(std::string_view name);

    // Replaces the current scene now; false (with an error) when the scene cannot be loaded.
    bool loadScene(std::string_view name);
    // Reads and parses on a worker thread; the switch happens at the end of the next frame
    // (waiting for the worker if it is not done by then), so runs replay frame for frame.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
    bool isLoading() const { return static_cast<bool>(_pending); }

    // Called by the Runtime at the end of each frame.
    void completePendingLoad();

    // Raised after a new scene became active, with its name.
    Event<const std::string&> sceneLoaded;

private:
    bool activate(const std::string& name, const Json& document, const std::string& label);

    Runtime& _runtime;
    std::shared_ptr<SceneLoadOperation> _pending;
};

} // namespace engine
