/*
 * Gives each object an id from an atomic counter and a life cell holding its own address.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : _instanceId(nextInstanceId++), _cell(std::make_shared<Object*>(this)) {}

Object::~Object() { *_cell = nullptr; }

} // namespace engine
