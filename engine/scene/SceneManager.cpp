/*
 * Loads scenes by name from JSON files and swaps them into the Runtime, either at once or after a
 * background read. Both paths check the file first and meet in activate, which builds the new
 * objects before it touches the current scene. The worker thread only reads and parses; building
 * and switching happen on the thread that calls completePendingLoad. A single operation can be
 * pending, and a newer request takes its place.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

#include <chrono>
#include <fstream>

namespace engine {
namespace {

// Null when the file is missing or not JSON; the caller reports it.
Json readDocument(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Json(Json::value_t::discarded);
    return Json::parse(in, nullptr, false);
}

std::string labelOf(std::string_view name) { return "Scenes/" + std::string(name) + ".scene.json"; }

} // namespace

std::filesystem::path SceneManager::sceneFile(std::string_view name) {
    return Resources::contentRoot() / labelOf(name);
}

bool SceneManager::sceneExists(std::string_view name) {
    std::error_code ec;
    // The name tests run before the disk is consulted, so "a/b" or ".." never becomes a path here.
    // The error_code overload makes a failed file query count as "no such scene" instead of
    // throwing.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           std::filesystem::is_regular_file(sceneFile(name), ec);
}

bool SceneManager::loadScene(std::string_view name) {
    if (!sceneExists(name)) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: there is no file " + labelOf(name));
        return false;
    }
    return activate(std::string(name), readDocument(sceneFile(name)), labelOf(name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_sceneName = std::string(name);
    if (!sceneExists(name)) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: there is no file " + labelOf(name));
        op->_done = true;
        op->_progress = 1;
        return op;
    }
    // The replaced operation ends as done with _succeeded still false, so code polling isDone()
    // doesn't wait forever.
    if (_pending) {
        Log::warning("Scene '" + _pending->_sceneName + "' is still loading; it is replaced by '" + op->_sceneName + "'");
        _pending->_done = true;
        _pending->_progress = 1;
    }
    op->_file = sceneFile(name);
    op->_parsed = std::async(std::launch::async, readDocument, op->_file);
    op->_requestFrame = Time::frameCount();
    _pending = op;
    return op;
}

void SceneManager::completePendingLoad() {
    if (!_pending) return;
    auto op = _pending;
    if (Time::frameCount() <= op->_requestFrame) {
        if (op->_parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) op->_progress = 0.9f;
        return;
    }
    // Cleared before activating, so sceneLoaded handlers see isLoading() as false and may request
    // another load without it being taken for a replacement.
    _pending.reset();
    op->_succeeded = activate(op->_sceneName, op->_parsed.get(), labelOf(op->_sceneName));
    op->_progress = 1;
    op->_done = true;
}

bool SceneManager::activate(const std::string& name, const Json& document, const std::string& label) {
    if (document.is_discarded()) {
        Log::error("Scene file '" + label + "': not valid JSON");
        return false;
    }
    SceneBuildResult built = SceneBuilder::build(document, label);
    if (!built.ok) {
        Log::error(built.error);
        return false;
    }
    // The order matters: unused resources are dropped once the old objects have been replaced, and
    // handlers run last, with the new scene in place.
    _runtime.replaceScene(name, std::move(built.objects));
    Resources::unloadUnused();
    sceneLoaded.raise(name);
    return true;
}

} // namespace engine
