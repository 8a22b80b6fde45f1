/*
 * Keeps one process-wide list of layer names, where a name's position is its drawing depth. Each
 * set raises the generation, which tells holders of a cached index to look it up again.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct State {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
    int generation = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

// The first of several equal names keeps its place: Back, Default, Back becomes Back, Default.
// Earlier warnings are forgotten, since they concerned the old list.
void SortingLayers::set(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& n : names)
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
    if (std::find(unique.begin(), unique.end(), "Default") == unique.end()) unique.insert(unique.begin(), "Default");
    state().names = std::move(unique);
    state().warned.clear();
    ++state().generation;
}

int SortingLayers::generation() { return state().generation; }

const std::vector<std::string>& SortingLayers::names() { return state().names; }

int SortingLayers::indexOf(std::string_view name) {
    auto& s = state();
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    if (s.warned.insert(std::string(name)).second)
        Log::warning("Unknown sorting layer '" + std::string(name) + "': drawn in the Default layer");
    // This recursion ends at once because the list always contains "Default".
    return indexOf("Default");
}

} // namespace engine
