#pragma once
// Implemented by components that react to the pointer (mouse button 0, or a touch the input
// system turns into it) on a collider of their object. The collider under the pointer is the
// frontmost one there (lowest depth, nearest the camera).

namespace engine {

class ColliderPointerListener {
public:
    virtual ~ColliderPointerListener() = default;
    virtual void OnMouseEnter() {}      // the pointer came over the collider
    virtual void OnMouseOver() {}       // each frame it is over it
    virtual void OnMouseExit() {}       // it left (or the collider went away)
    virtual void OnMouseDown() {}       // the button went down on it
    virtual void OnMouseDrag() {}       // each frame the button stays down after going down on it
    virtual void OnMouseUp() {}         // the button came up after going down on it, wherever
    virtual void OnMouseUpAsButton() {} // ... and over the same collider: a click
};

} // namespace engine
