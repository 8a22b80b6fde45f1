#pragma once
// Mouse events whose target is the object's ObjectSequenceNumberDisplay.

#include "OzaUtils/Events/GenericMouseEvent.h"
#include "OzaUtils/Visual/ObjectSequenceNumberDisplay.h"

namespace OzaUtils::Events {

class NumberDisplayMouseEvent : public GenericMouseEvent<Visual::ObjectSequenceNumberDisplay> {
public:
    static void describe(engine::TypeInfoBuilder<NumberDisplayMouseEvent>& t) { describeFields(t); }
};

} // namespace OzaUtils::Events
