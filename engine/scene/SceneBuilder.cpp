/*
 * Builds a detached object tree from a document in two passes. The first walks the objects
 * depth-first, creates them with their components, and records ids, paths and the JSON of each
 * component's fields; the second fills those fields, when each possible target already exists. One
 * context follows the walk, resolving references and remembering the current object, component and
 * field for messages. A failure anywhere is thrown, caught in one place and turned into an error
 * result without objects.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {

// Thrown to leave the recursion from any depth; Builder::run catches it, so it does not reach
// callers.
struct BuildFailure {
    std::string message;
};

// Work left for the second pass. The fields pointer aims into the caller's document, which must
// stay unchanged until the build ends; the objects in the result own the component.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
    std::string objectPath;
};

class BuildContext : public FieldReadContext {
public:
    BuildContext(std::string label, SceneBuilder::InstanceLookup lookup)
        : _label(std::move(label)), _lookup(std::move(lookup)) {}

    // A string is tried as an id first and then as a path, so an id wins when both match. Other
    // forms go to the external lookup, where a component or null makes the cast give null.
    GameObject* findObject(const Json& reference) override {
        if (reference.is_string()) {
            const std::string key = reference.get<std::string>();
            if (auto it = objectIds.find(key); it != objectIds.end()) return it->second;
            if (auto it = objectPaths.find(key); it != objectPaths.end()) return it->second;
            return nullptr;
        }
        return dynamic_cast<GameObject*>(external(reference));
    }

    // A string is matched against component ids alone; naming the object that holds the component
    // is handled by readField.
    Component* findComponent(const Json& reference) override {
        if (reference.is_string()) {
            auto it = componentIds.find(reference.get<std::string>());
            return it == componentIds.end() ? nullptr : it->second;
        }
        return dynamic_cast<Component*>(external(reference));
    }

    void warnMissingAsset(const std::string& path) override {
        Log::warning(where() + ": asset '" + path + "' not found");
    }

    // Names just the parts that are set, for example: Scene file 'Menu': object 'Board/Cell':
    // component 'Blink': field 'period'. This is why the build code has to clear the component and
    // field names when it is done with them.
    std::string where() const {
        std::string text = "Scene file '" + _label + "': object '" + objectPath + "'";
        if (!componentType.empty()) text += ": component '" + componentType + "'";
        if (!fieldName.empty()) text += ": field '" + fieldName + "'";
        return text;
    }

    [[noreturn]] void failHere(const std::string& what) { throw BuildFailure{where() + ": " + what}; }

    // Sets the field name first so that a failure names it. It is cleared on success only, since
    // failHere does not return.
    template <class T>
    void read(const Json& value, T& out, const char* field) {
        fieldName = field;
        if (!readField(value, out, *this)) failHere(error);
        fieldName.clear();
    }

    // Object ids and component ids have separate maps, so an object and a component may share an
    // id.
    std::map<std::string, GameObject*> objectIds, objectPaths;
    std::map<std::string, Component*> componentIds;
    std::string objectPath, componentType, fieldName;

private:
    Object* external(const Json& reference) {
        // Accepts the form {"instance": 42}. The lookup is tested as well because calling an empty
        // std::function throws.
        if (!reference.is_object() || !reference.contains("instance") || !reference["instance"].is_number_integer() || !_lookup)
            return nullptr;
        return _lookup(reference["instance"].get<int>());
    }

    std::string _label;
    SceneBuilder::InstanceLookup _lookup;
};

class Builder {
public:
    Builder(const std::string& label, SceneBuilder::InstanceLookup lookup) : _label(label), _ctx(label, std::move(lookup)) {}

    SceneBuildResult run(const Json& document) {
        SceneBuildResult result;
        try {
            if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
                throw BuildFailure{"Scene file '" + _label + "': expected an object with an \"objects\" array"};
            }
            // The objects are complete before any component field is filled, which lets a field
            // refer to something further down in the file.
            for (const Json& object : document["objects"]) result.roots.push_back(makeObject(object, nullptr, result));
            fillFields();
            result.ok = true;
        } catch (const BuildFailure& failure) {
            result.error = failure.message;
            // Dropping what was made so far means that a failed result holds an error and no
            // half-built tree.
            result.roots.clear();
            result.objects.clear();
        }
        return result;
    }

private:
    GameObject* makeObject(const Json& j, GameObject* parent, SceneBuildResult& result) {
        std::string parentPath = parent ? parent->path() : "";
        if (!j.is_object()) {
            _ctx.objectPath = parentPath + (parent ? "/" : "") + "?";
            _ctx.failHere("expected an object description, found " + j.dump());
        }
        std::string name = "GameObject";
        // A provisional path with the default name, so that an unreadable "name" is still reported
        // at the right place in the tree; the real path replaces it below.
        _ctx.objectPath = parentPath + (parent ? "/" : "") + name;
        if (j.contains("name")) _ctx.read(j["name"], name, "name");
        _ctx.objectPath = parentPath + (parent ? "/" : "") + name;

        auto owned = std::make_unique<GameObject>(name);
        GameObject* go = owned.get();
        // Ownership goes to the result before anything else can throw, and before the children are
        // made, which gives the order of parents first.
        result.objects.push_back(std::move(owned));
        // Parenting comes before path() is asked for, so the key below includes the ancestors.
        // When two objects have the same path, emplace keeps the first, and references by path
        // find that one.
        if (parent) go->transform().setParent(&parent->transform(), false);
        _ctx.objectPaths.emplace(go->path(), go);

        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "id") {
                std::string id;
                _ctx.read(value, id, "id");
                // emplace does not overwrite, so a second use of an id is caught here instead of
                // silently redirecting references.
                if (!_ctx.objectIds.emplace(id, go).second) _ctx.failHere("the id '" + id + "' is used twice");
            } else if (key == "active") {
                bool active = true;
                _ctx.read(value, active, "active");
                go->setActive(active);
            } else if (key == "keep") {
                bool keep = false;
                _ctx.read(value, keep, "keep");
                if (keep) go->dontDestroyOnLoad();
            } else if (key == "position") {
                Vec3 p;
                _ctx.read(value, p, "position");
                go->transform().setLocalPosition(p);
            } else if (key == "rotation") {
                float r = 0;
                _ctx.read(value, r, "rotation");
                go->transform().setLocalRotation(r);
            } else if (key == "scale") {
                // Starts at 1 because a two-number value leaves the third as it is: [2, 3] gives a
                // scale of (2, 3, 1).
                Vec3 s{1, 1, 1};
                _ctx.read(value, s, "scale");
                go->transform().setLocalScale(s);
            } else {
                Log::warning(_ctx.where() + ": unknown field '" + key + "' skipped");
            }
        }
        if (j.contains("components")) {
            if (!j["components"].is_array()) _ctx.failHere("field 'components': expected an array, found " + j["components"].dump());
            // Components come before the children, while the context still holds this object's
            // path for their messages.
            for (const Json& c : j["components"]) makeComponent(c, *go);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) _ctx.failHere("field 'children': expected an array, found " + j["children"].dump());
            for (const Json& child : j["children"]) makeObject(child, go, result);
            // The recursion left the path of the last descendant in the context.
            _ctx.objectPath = go->path();
        }
        return go;
    }

    void makeComponent(const Json& j, GameObject& go) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            _ctx.failHere("expected a component with a \"type\", found " + j.dump());
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = ComponentRegistry::instance().find(typeName);
        if (!type) _ctx.failHere("unknown component type '" + typeName + "'");
        Component* c = go.addComponent(type->create());
        // Set once the type is known; the failures above name only the object.
        _ctx.componentType = typeName;
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            if (key == "id") {
                std::string id;
                _ctx.read(value, id, "id");
                if (!_ctx.componentIds.emplace(id, c).second) _ctx.failHere("the id '" + id + "' is used twice");
            } else if (key == "enabled") {
                bool enabled = true;
                _ctx.read(value, enabled, "enabled");
                c->setEnabled(enabled);
            } else if (key == "fields") {
                if (!value.is_object()) _ctx.failHere("field 'fields': expected an object, found " + value.dump());
                // Fields wait for the second pass because the objects they refer to may not exist
                // yet. The object's path is stored along with them, since the context will have
                // moved on by then.
                _pending.push_back({c, type, &value, go.path()});
            } else {
                Log::warning(_ctx.where() + ": unknown field '" + key + "' skipped");
            }
        }
        // Otherwise later messages about the object or its children would name this component.
        _ctx.componentType.clear();
    }

    // The second pass. Fields that the document leaves out keep the value the component was
    // created with.
    void fillFields() {
        for (const PendingFields& p : _pending) {
            // Puts the context back to where the first pass met this component, so that errors and
            // asset warnings name the right place.
            _ctx.objectPath = p.objectPath;
            _ctx.componentType = p.type->name;
            for (auto& [key, value] : p.fields->items()) {
                const FieldInfo* field = p.type->findField(key);
                // Set before the null test, so that the warning about an unknown field includes
                // its name.
                _ctx.fieldName = key;
                if (!field) {
                    Log::warning(_ctx.where() + ": unknown field skipped");
                    continue;
                }
                if (!field->read(*p.component, value, _ctx)) _ctx.failHere(_ctx.error);
            }
            _ctx.fieldName.clear();
        }
        _ctx.componentType.clear();
    }

    // Kept beside the context's copy for the one error raised before there is an object path to
    // report.
    std::string _label;
    BuildContext _ctx;
    std::vector<PendingFields> _pending;
};

} // namespace

SceneBuildResult SceneBuilder::build(const Json& document, const std::string& label, InstanceLookup lookup) {
    // A fresh Builder for each call keeps ids and pending fields of one document from reaching the
    // next.
    return Builder(label, std::move(lookup)).run(document);
}

} // namespace engine
