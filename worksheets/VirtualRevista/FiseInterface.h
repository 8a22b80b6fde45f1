#pragma once
// The book on the main interface: a click opens the magazine.

#include "OzaUtils/Events/MouseEventType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

class FiseInterface : public engine::Component {
public:

    engine::Ref<engine::GameObject> _book;

    void InterfaceBookClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void Start() override;

    static void describe(engine::TypeInfoBuilder<FiseInterface>& t) { t.field("_book", &FiseInterface::_book); }
};
