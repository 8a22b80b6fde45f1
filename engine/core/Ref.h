#pragma once
// Weak handle to a GameObject or Component: reads as empty once its target is destroyed.
// Calling through a gone handle throws GoneError, which the frame loop catches and logs.

#include "engine/core/Object.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class GoneError : public std::logic_error {
public:
    GoneError() : std::logic_error("The object behind this reference has been destroyed") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _cell(target ? static_cast<const Object*>(target)->lifeCell() : nullptr) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!_cell || !*_cell) return nullptr;
        return static_cast<T*>(*_cell);
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throw GoneError();
        return *target;
    }
    // Equal when pointing to the same target, or both gone/empty.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<Object*> _cell;
};

} // namespace engine
