/*
 * Makes new objects by one route: a template's document, or a live object serialized on the spot,
 * goes through SceneBuilder, then gets its parent and placement, and is handed to the Runtime
 * last. References that leave the copied tree are resolved by searching the live objects for an
 * instance id. A failed build is logged and gives null, with nothing adopted.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/SceneTemplate.h"

#include <fstream>

namespace engine {
namespace {

// Depth-first search from the root objects with an explicit stack. One id may name an object or a
// component; destroyed components are passed over, and null means that no live match exists.
Object* findLive(int instanceId) {
    Runtime& runtime = Runtime::current();
    std::vector<GameObject*> stack = runtime.rootObjects();
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->instanceId() == instanceId) return go;
        for (const auto& c : go->components())
            if (c->instanceId() == instanceId && !c->isDestroyed()) return c.get();
        for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
    }
    return nullptr;
}

GameObject* build(const Json& document, const std::string& label, Transform* parent, const Vec3* position, float rotation) {
    SceneBuildResult result = SceneBuilder::build(document, label, findLive);
    if (!result.ok) {
        Log::error(result.error);
        return nullptr;
    }
    // An empty "objects" array builds without error, so this must be tested before front().
    if (result.roots.empty()) {
        Log::error("Scene file '" + label + "': the template has no objects");
        return nullptr;
    }
    GameObject* root = result.roots.front();
    // The parent comes before the placement, because a world position set first would shift once
    // the object hung under another one.
    if (parent) root->transform().setParent(parent, false);
    if (position) {
        root->transform().setPosition(*position);
        root->transform().setRotation(rotation);
    }
    // Adoption comes last, so the Runtime first sees the objects already placed. Further roots of
    // a template are adopted too, but keep their own placement and are not returned. The move
    // transfers ownership without moving the objects, so root stays valid.
    Runtime::current().adopt(std::move(result.objects));
    return root;
}

} // namespace

GameObject* instantiate(const SceneTemplate& source, Vec3 position, float rotation, Transform* parent) {
    return build(source.document(), source.resourcePath(), parent, &position, rotation);
}

GameObject* instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
    return build(SceneSerializer::serialize(original), "copy of " + original.path(), parent, &position, rotation);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return build(SceneSerializer::serialize(original), "copy of " + original.path(), parent, nullptr, 0);
}

void registerSceneTemplateLoader() {
    Resources::registerLoader<SceneTemplate>({".template.json"}, [](const std::filesystem::path& file) -> std::shared_ptr<SceneTemplate> {
        std::ifstream in(file);
        // With exceptions turned off, bad JSON gives a discarded value instead of a throw; a file
        // that could not be opened ends up here too.
        Json document = Json::parse(in, nullptr, false);
        if (document.is_discarded()) {
            Log::error("Scene file '" + file.string() + "': not valid JSON");
            return nullptr;
        }
        return std::make_shared<SceneTemplate>(std::move(document));
    });
}

} // namespace engine
