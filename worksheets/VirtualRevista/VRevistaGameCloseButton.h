#pragma once
// The close button of an exercise scene: back to the magazine, on the spread of the exercise.

#include "OzaUtils/Events/MouseEventType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

class VRevistaGameCloseButton : public engine::Component {
public:
    void DoCloseGame(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void Start() override;

    static void describe(engine::TypeInfoBuilder<VRevistaGameCloseButton>&) {}
};
