#pragma once
// The component types scene files may name. Each layer registers its types in one explicit
// function (no self-registration: the linker would drop units nobody references).

#include "engine/scene/TypeInfo.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Registering the same type under the same name again does nothing.
    template <class T>
        requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    void add(std::string name) {
        if (auto* existing = find(std::string_view(name))) {
            if (existing->type == typeid(T)) return;
            throw std::logic_error("Component type name '" + name + "' is registered twice");
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        TypeInfoBuilder<T> builder(*info);
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    void insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::map<std::type_index, const TypeInfo*> _byType;
};

} // namespace engine
