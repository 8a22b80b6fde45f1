#pragma once
// Mouse events whose target is the object's ObjectSequence.

#include "OzaUtils/Events/GenericMouseEvent.h"
#include "OzaUtils/Visual/ObjectSequence.h"

namespace OzaUtils::Events {

class SequenceMouseEvent : public GenericMouseEvent<Visual::ObjectSequence> {
public:
    static void describe(engine::TypeInfoBuilder<SequenceMouseEvent>& t) { describeFields(t); }
};

} // namespace OzaUtils::Events
