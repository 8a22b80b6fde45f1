#pragma once
// What the book of the main interface and the close button of every exercise share: a click on
// an object loads the magazine scene, never while another scene change is under way.

#include "OzaUtils/Events/MouseEventType.h"

#include "engine/core/GameObject.h"

namespace MagazineLink {

inline constexpr const char* MAGAZINE_SCENE = "VirtualRevista";

// Loads the magazine for a click; other event types and clicks during a scene change do nothing.
void OpenMagazine(OzaUtils::Events::MouseEventType type);
// The object gets (or reuses) a mouse-event component whose events call OpenMagazine while owner lives.
void OpenMagazineOnClick(engine::GameObject& object, const engine::Object& owner);

} // namespace MagazineLink
