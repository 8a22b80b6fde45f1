/*
 * Keeps one process-wide quality level and derives the filtering and vertical sync switches from
 * it. A change is passed to the current render system; one made later reads the switches in its
 * constructor.
 */
#include "engine/render/QualitySettings.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {
namespace {

int g_level = 2;

} // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Low", "Medium", "High"};
    return levels;
}

int QualitySettings::level() { return g_level; }

const std::string& QualitySettings::levelName() { return names()[static_cast<size_t>(g_level)]; }

void QualitySettings::setLevel(int level) {
    // The clamp keeps the level a valid index into names(), which levelName() relies on.
    g_level = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
    if (RenderSystem* system = RenderSystem::current()) system->applyQuality(linearFiltering(), vsync());
}

bool QualitySettings::linearFiltering() { return g_level >= 1; }
bool QualitySettings::vsync() { return g_level >= 2; }

} // namespace engine
