#pragma once
// One step of a chapter: a video lesson, a game, a difficulty selection or nothing.
// Chapters are authored in the product configuration as arrays of these records.

#include "OzaUtils/Interface/InterfacePlayList/ActionType.h"
#include "OzaUtils/Interface/InterfacePlayList/IInterfaceActionNameParser.h"

#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>

namespace OzaUtils::Interface::InterfacePlayList {

class InterfaceAction {
public:
    InterfaceAction() = default;
    InterfaceAction(ActionType actionType, std::string actionTarget, ActionSubType actionSubType)
        : type(actionType), subType(actionSubType), target(std::move(actionTarget)) {}

    ActionType type = ActionType::GAME;
    ActionSubType subType = ActionSubType::NONE;
    // A movie name without extension, or a scene name; its trailing number links it to a
    // chapter-screen element.
    std::string target;

    // Made on first use.
    const IInterfaceActionNameParser& parser() const;
    std::unique_ptr<IElement> parseName() const { return parser().parse(*this); }

    // "cap1part2 - MOVIE - PART".
    std::string toString() const;

    static void describeRecord(engine::RecordMembers<InterfaceAction>& m) {
        m.member("type", &InterfaceAction::type)
            .member("subType", &InterfaceAction::subType)
            .member("target", &InterfaceAction::target);
    }

private:
    mutable std::shared_ptr<const IInterfaceActionNameParser> _parser;
};

} // namespace OzaUtils::Interface::InterfacePlayList
