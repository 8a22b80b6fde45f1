#pragma once
// One array as a value, so that a component can hold an array of arrays (a list of clips or
// sequences per question). Scene files write it as a plain JSON array.

#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace OzaUtils::Visual {

template <class T>
class MultiDimensionalArray {
public:
    MultiDimensionalArray() = default;
    // `size` empty slots.
    explicit MultiDimensionalArray(std::size_t size) : elements(size) {}

    std::vector<T> elements;

    std::size_t Length() const { return elements.size(); }
    // Outside the bounds: std::out_of_range naming the index.
    T& operator[](std::size_t index) { return elements[checked(index)]; }
    const T& operator[](std::size_t index) const { return elements[checked(index)]; }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    std::size_t checked(std::size_t index) const {
        if (index >= elements.size())
            throw std::out_of_range("Index " + std::to_string(index) + " is outside the array of length " +
                                    std::to_string(elements.size()));
        return index;
    }
};

using MultiDimensionalObjectArray = MultiDimensionalArray<engine::Ref<engine::GameObject>>;
using MultiDimensionalAudioClipArray = MultiDimensionalArray<std::shared_ptr<engine::AudioClip>>;
using MultiDimensionalSpriteArray = MultiDimensionalArray<engine::Ref<ObjectSequence>>;

} // namespace OzaUtils::Visual

// The scene-file reader and writer treat it like any other array field.
template <class T>
struct engine::detail::IsVector<OzaUtils::Visual::MultiDimensionalArray<T>> : std::true_type {
    using Element = T;
};
