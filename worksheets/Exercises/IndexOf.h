#pragma once
// The position of an element in a list of references, -1 when it is not there.

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

template <class T>
int IndexOf(const std::vector<engine::Ref<T>>& list, const T* element) {
    const auto at = std::find(list.begin(), list.end(), element);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}
