#pragma once
// A selectable that raises onClick once for each press released over it while interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void pointerClick(const PointerEvent&) override;
    // Keyboard: Return or Space on the selected button.
    void updateSelected() override;

    static void describe(TypeInfoBuilder<Button>& t) { describeFields(t); }
};

} // namespace engine
