#pragma once
// Shows a non-negative integer with one ObjectSequence per decimal digit, most significant
// first; leading zeros are hidden unless AutoHideZero is off.

#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

namespace OzaUtils::Visual {

class ObjectSequenceNumberDisplay : public engine::Component {
public:
    bool AutoHideZero = true;
    // One sequence per digit; a display without digits logs an error and shows nothing.
    std::vector<engine::Ref<ObjectSequence>> numbers;
    // Digit d shows child d - spritesStartFrom.
    int spritesStartFrom = 0;
    int currentNumber = 0;

    // Refuses negative numbers and numbers with more digits than the display has (warnings).
    virtual void setNumber(int number);
    int shownNumber() const { return _oldCurrentNumber; }

    static void describe(engine::TypeInfoBuilder<ObjectSequenceNumberDisplay>& t) {
        t.field("AutoHideZero", &ObjectSequenceNumberDisplay::AutoHideZero)
            .field("numbers", &ObjectSequenceNumberDisplay::numbers)
            .field("spritesStartFrom", &ObjectSequenceNumberDisplay::spritesStartFrom)
            .field("currentNumber", &ObjectSequenceNumberDisplay::currentNumber);
    }

    void Awake() override;
    void Update() override;

private:
    int _oldCurrentNumber = 0;
};

} // namespace OzaUtils::Visual
