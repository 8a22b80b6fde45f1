/*
 * Two resting states, and one for a fade still running.
 */
#pragma once

namespace OzaUtils::Visual {

enum class FadeState { VISIBLE = 0, INVISIBLE = 1, IN_TRANSITION = 2 };

} // namespace OzaUtils::Visual
