/*
 * Turns an object tree into a one-root scene document in two passes. The first pass gives each
 * object and component in the tree an id; the second writes objects depth first, asking each
 * registered field to write itself. Fields that refer to other objects call back into referenceTo,
 * which relies on the ids of the first pass being complete.
 */
#include "engine/scene/SceneSerializer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {

class Writer : public FieldWriteContext {
public:
    // All ids exist before anything is written, so a field can refer to an object that comes later
    // in the tree.
    explicit Writer(const GameObject& root) { assignIds(root); }

    Json referenceTo(const Object& target) override {
        if (auto it = _ids.find(&target); it != _ids.end()) return it->second;
        return Json{{"instance", target.instanceId()}};
    }

    Json write(const GameObject& go) {
        const Transform& t = go.transform();
        Vec3 p = t.localPosition(), s = t.localScale();
        Json j = {{"name", go.name()}, {"id", _ids.at(&go)}, {"active", go.activeSelf()},
                  {"position", {p.x, p.y, p.z}}, {"rotation", t.localRotation()}, {"scale", {s.x, s.y, s.z}}};
        Json components = Json::array();
        for (const auto& owned : go.components()) {
            const Component* c = owned.get();
            if (c->isDestroyed()) continue;
            const TypeInfo* type = ComponentRegistry::instance().find(typeid(*c));
            // Its id stays assigned even though no entry is written for it.
            if (!type) continue;  // not describable, so not copied
            Json fields = Json::object();
            for (const FieldInfo& f : type->fields) fields[f.name] = f.write(*c, *this);
            components.push_back({{"type", type->name}, {"id", _ids.at(c)}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        j["components"] = components;
        Json children = Json::array();
        for (const Transform* child : t.children())
            if (!child->gameObject().isDestroyed()) children.push_back(write(child->gameObject()));
        j["children"] = children;
        return j;
    }

private:
    void assignIds(const GameObject& go) {
        // One counter serves both prefixes, and the size is read before the new entry is inserted.
        // A root with two components and one child gives "#o0", "#c1", "#c2", "#o3".
        _ids[&go] = "#o" + std::to_string(_ids.size());
        for (const auto& c : go.components()) _ids[c.get()] = "#c" + std::to_string(_ids.size());
        for (const Transform* child : go.transform().children()) assignIds(child->gameObject());
    }

    std::map<const Object*, std::string> _ids;
};

} // namespace

Json SceneSerializer::serialize(const GameObject& root) {
    Writer writer(root);
    return Json{{"objects", Json::array({writer.write(root)})}};
}

} // namespace engine
