#pragma once
// What the engine knows of a component type: its name in scene files, how to make one, its
// serialized fields and the operations that can be called by name (delayed calls).
// A type declares them next to its definition:
//
//   class Blink : public engine::Component {
//   public:
//       float period = 0.5f;
//       void Hide();
//       static void describe(engine::TypeInfoBuilder<Blink>& t) {
//           t.field("period", &Blink::period).method("Hide", &Blink::Hide);
//       }
//   };

#include "engine/scene/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldReadContext&)> read;
    std::function<Json(const Component&, FieldWriteContext&)> write;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
};

template <class T>
class TypeInfoBuilder {
public:
    explicit TypeInfoBuilder(TypeInfo& info) : _info(info) {}

    // Members of a base class are fine: their class only has to be a base of T.
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    TypeInfoBuilder& field(std::string name, M C::*member) {
        _info.fields.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, FieldReadContext& ctx) {
                 return readField(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
             },
             [member](const Component& c, FieldWriteContext& ctx) {
                 return writeField(static_cast<const C&>(static_cast<const T&>(c)).*member, ctx);
             }});
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    TypeInfoBuilder& method(std::string name, void (C::*operation)()) {
        _info.methods.push_back({std::move(name), [operation](Component& c) { (static_cast<T&>(c).*operation)(); }});
        return *this;
    }

private:
    TypeInfo& _info;
};

} // namespace engine
