#pragma once
// A polyline through points, its width and colour running from the start values to the end
// values along its length; round end caps and corners when asked for.

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlace.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

namespace engine {

class LineRenderer : public Component, public Drawable, public SortingPlace {
public:
    std::vector<Vec3> points;
    // False: points are in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::white(), endColor = Color::white();
    // Segments of each half-circle cap; 0 = square ends.
    int numCapVertices = 0;
    // Segments of each rounded corner; 0 = plain joints.
    int numCornerVertices = 0;

    int positionCount() const { return static_cast<int>(points.size()); }
    // Grows or shrinks the list; new points are at the origin.
    void setPositionCount(int count);
    // Throws std::out_of_range for an index outside the list.
    void setPosition(int index, Vec3 position);
    Vec3 position(int index) const;

    std::optional<Rect> worldBounds() const override;
    void submit(DrawList& list, const CameraView& view) override;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<LineRenderer>& t);

private:
    std::vector<Vec2> worldPoints() const;
    std::vector<Vertex> _scratch;
};

} // namespace engine
