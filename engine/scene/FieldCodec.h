/*
 * Converts C++ values to and from JSON, with the branch for each type picked at compile time.
 * Records and vectors call readField and writeField again for their parts, so nesting works to any
 * depth. References, asset warnings and error text go through a context object that the caller
 * supplies, which keeps the codec independent of where the objects live. A reader that returns
 * false has left its reason in the context's error, and each enclosing level puts its own position
 * in front of it.
 */
#pragma once
// How a serialized field's value is read from and written to scene-file JSON.
// Kinds: bool, integers, floats, enums (as integers), strings, Vec2/3/4 ([x, y, ...]),
// Color ([r, g, b, a] in 0..1 or "#RRGGBB[AA]"), references to objects and components in the
// same file (an object id or path; a component id, or an object whose component of the
// field's type is meant), asset references (a resource path), arrays and arrays of arrays,
// and plain records (structs that list their members, see RecordMembers) as JSON objects.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// Resolves reference values while a file is read, and reports problems.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Null means that nothing matches; readField turns it into an error.
    virtual GameObject* findObject(const Json& reference) = 0;
    // Null is not yet a failure here: readField then tries the same reference as an object and
    // looks for a fitting component on it.
    virtual Component* findComponent(const Json& reference) = 0;
    // A missing asset is a warning, not a failure.
    virtual void warnMissingAsset(const std::string& path) = 0;

    // Returns false so that a reader can record the reason and leave in one statement.
    bool fail(std::string expected, const Json& found) {
        error = "expected " + std::move(expected) + ", found " + found.dump();
        return false;
    }
    // Meaningful only after a reader has returned false; a successful read does not clear it.
    std::string error;
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // The returned JSON is stored as the field's value unchanged, so it has to be a form that the
    // reading context can resolve.
    virtual Json referenceTo(const Object& target) = 0;
};

// Declared ahead because the lambdas in RecordMembers call these two functions, whose definitions
// in turn use RecordMembers.
template <class T>
bool readField(const Json& j, T& out, FieldReadContext& ctx);
template <class T>
Json writeField(const T& value, FieldWriteContext& ctx);

// The members of a plain record kept in a field, listed once next to its definition:
//
//   struct Step {
//       int kind = 0;
//       std::string target;
//       static void describeRecord(engine::RecordMembers<Step>& m) {
//           m.member("kind", &Step::kind).member("target", &Step::target);
//       }
//   };
//
// A record reads from a JSON object: absent members keep their value, an unknown member fails.
template <class T>
class RecordMembers {
public:
    // Type-erased access to one member, so that members of different types fit in one list.
    struct Member {
        std::string name;
        std::function<bool(T&, const Json&, FieldReadContext&)> read;
        std::function<Json(const T&, FieldWriteContext&)> write;
    };

    template <class M>
    RecordMembers& member(std::string name, M T::*field) {
        // The lambdas capture just the pointer to member and receive the record as an argument, so
        // one table serves all instances of T.
        _members.push_back({std::move(name),
                            [field](T& record, const Json& j, FieldReadContext& ctx) {
                                return readField(j, record.*field, ctx);
                            },
                            [field](const T& record, FieldWriteContext& ctx) { return writeField(record.*field, ctx); }});
        return *this;
    }
    const std::vector<Member>& members() const { return _members; }

    // The table is built on the first call for each T and then shared. Initialization of a local
    // static is thread-safe, and the list is constant afterwards.
    static const RecordMembers& get() {
        static const RecordMembers all = [] {
            RecordMembers members;
            T::describeRecord(members);
            return members;
        }();
        return all;
    }

private:
    std::vector<Member> _members;
};

namespace detail {
// A type counts as a record when it has a static describeRecord that accepts the member list.
template <class T>
concept Record = requires(RecordMembers<T>& m) { T::describeRecord(m); };
// The traits below match the exact type. Target and Element exist only in the specializations, so
// code may name them only after value has proved true.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetPtr : std::false_type {};
// A shared_ptr to something not derived from Asset does not match and ends at the static_assert in
// readField. T must be a complete type here for the base class test.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct IsAssetPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

bool readFloats(const Json& j, float* out, int minCount, int maxCount);
bool readColor(const Json& j, Color& out);
} // namespace detail

template <class T>
bool readField(const Json& j, T& out, FieldReadContext& ctx) {
    // bool has its own branch ahead of the integers because is_integral is true for it too;
    // otherwise a JSON true would be refused and a number demanded.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.fail("true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        // A number written with a fraction part, even 1.0, is a float to the JSON library and is
        // refused.
        if (!j.is_number_integer()) return ctx.fail("an integer", j);
        long long v = j.get<long long>();
        // The upper bound is compared as unsigned so that the maximum of a 64-bit unsigned type is
        // not cut, and only for positive v, since a negative one would turn into a huge number.
        // For an unsigned 8-bit field, -1 fails the first test, 256 fails the second and 255
        // passes.
        if (v < static_cast<long long>(std::numeric_limits<Int>::min()) ||
            (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<Int>::max())))
            return ctx.fail("an integer in range", j);
        out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted as well, so 2 is as good as 2.0.
        if (!j.is_number()) return ctx.fail("a number", j);
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.fail("a string", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        float v[2]{};
        // Parsing into a local array means that a malformed vector leaves the field as it was.
        if (!detail::readFloats(j, v, 2, 2)) return ctx.fail("[x, y]", j);
        out = {v[0], v[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        float v[3]{out.x, out.y, out.z};  // [x, y] keeps the current depth
        if (!detail::readFloats(j, v, 2, 3)) return ctx.fail("[x, y, z]", j);
        out = {v[0], v[1], v[2]};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        float v[4]{};
        if (!detail::readFloats(j, v, 4, 4)) return ctx.fail("[x, y, z, w]", j);
        out = {v[0], v[1], v[2], v[3]};
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!detail::readColor(j, out)) return ctx.fail("[r, g, b, a] or \"#RRGGBBAA\"", j);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        if (j.is_null()) {
            out = nullptr;
        } else if constexpr (std::is_same_v<Target, GameObject>) {
            GameObject* go = ctx.findObject(j);
            if (!go) return ctx.fail("a reference to an object of this file", j);
            out = go;
        } else {
            // A component id is tried first. If it is unknown or names a component of another
            // type, the cast gives null and the reference is read as an object instead.
            Component* c = ctx.findComponent(j);
            Target* typed = dynamic_cast<Target*>(c);
            if (!typed)
                if (GameObject* go = ctx.findObject(j)) typed = go->getComponent<Target>();
            if (!typed) return ctx.fail("a reference to a component of the field's type", j);
            out = typed;
        }
    } else if constexpr (detail::IsAssetPtr<T>::value) {
        using Target = typename detail::IsAssetPtr<T>::Target;
        if (j.is_null()) {
            out = nullptr;
        } else {
            if (!j.is_string()) return ctx.fail("a resource path", j);
            // tryLoad keeps quiet about a missing resource so that the context can give the
            // warning with the place in the file. The field becomes null and the read still
            // succeeds.
            out = Resources::tryLoad<Target>(j.get<std::string>());
            if (!out) ctx.warnMissingAsset(j.get<std::string>());
        }
    } else if constexpr (detail::Record<T>) {
        if (!j.is_object()) return ctx.fail("an object", j);
        const auto& members = RecordMembers<T>::get().members();
        // Walks the keys of the JSON rather than the member list, which is how absent members keep
        // their value and unknown ones are noticed. Members read before a failure stay changed.
        for (const auto& [key, value] : j.items()) {
            auto member = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.name == key; });
            if (member == members.end()) {
                ctx.error = "unknown member '" + key + "'";
                return false;
            }
            if (!member->read(out, value, ctx)) {
                // Each level adds its position in front while the failure travels outwards, giving
                // for example: member 'steps': element 2: member 'kind': expected an integer,
                // found "x".
                ctx.error = "member '" + key + "': " + ctx.error;
                return false;
            }
        }
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return ctx.fail("an array", j);
        // Elements start from their default, not from the old contents, and the field is replaced
        // only after the whole array has been read.
        T values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!readField(j[i], values[i], ctx)) {
                ctx.error = "element " + std::to_string(i) + ": " + ctx.error;
                return false;
            }
        }
        out = std::move(values);
    } else {
        // The condition depends on T, so it fires only when a type that matched no branch above is
        // actually used.
        static_assert(sizeof(T) == 0, "This member type cannot be a serialized field");
    }
    return true;
}

// The mirror of readField: each branch writes a form that readField accepts for the same type.
// Colors are written as four numbers, never as a hex string, and null references and assets as
// null.
template <class T>
Json writeField(const T& value, FieldWriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
        // Goes through long long because the JSON form of an enum is its integer value.
        return static_cast<long long>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (detail::IsRef<T>::value) {
        auto* target = value.get();
        return target ? ctx.referenceTo(*target) : Json(nullptr);
    } else if constexpr (detail::IsAssetPtr<T>::value) {
        return value ? Json(value->resourcePath()) : Json(nullptr);
    } else if constexpr (detail::Record<T>) {
        Json object = Json::object();
        // The members are written whether or not they differ from their defaults; their order in
        // the object does not matter, since reading goes by name.
        for (const auto& member : RecordMembers<T>::get().members()) object[member.name] = member.write(value, ctx);
        return object;
    } else if constexpr (detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(writeField(element, ctx));
        return array;
    } else {
        static_assert(sizeof(T) == 0, "This member type cannot be a serialized field");
    }
}

} // namespace engine
