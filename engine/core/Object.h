#pragma once
// Base of everything a weak handle can point to (game objects and components).
// The life cell is shared with every Ref; it is cleared when the object is destroyed,
// so a Ref reads as gone from that moment, although the memory may live a little longer.

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int instanceId() const { return _instanceId; }
    bool isDestroyed() const { return !*_cell; }
    const std::shared_ptr<Object*>& lifeCell() const { return _cell; }

protected:
    Object();
    void markDestroyed() { *_cell = nullptr; }

private:
    int _instanceId;
    std::shared_ptr<Object*> _cell;
};

} // namespace engine
