/*
 * Keeps one TypeInfo per registered component name and looks it up by name or by C++ type. A
 * vector owns the entries and both maps hold plain pointers to them, so an entry keeps its address
 * however many are added later. A lookup without a match gives null.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, info] : _byName) result.push_back(name);
    return result;
}

void ComponentRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Both maps take the raw pointer before the move below, which leaves info null.
    _byName[info->name] = info.get();
    _byType[info->type] = info.get();
    _types.push_back(std::move(info));
}

} // namespace engine
