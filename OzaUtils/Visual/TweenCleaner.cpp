/*
 * Subscribes a listener in Awake that destroys whichever object Done hands it.
 */
#include "OzaUtils/Visual/TweenCleaner.h"

#include "engine/core/Runtime.h"

namespace OzaUtils::Visual {

void TweenCleaner::Awake() {
    Done.subscribe([](engine::GameObject& target) { engine::destroy(&target); }, *this);
}

} // namespace OzaUtils::Visual
