#pragma once
// A chapter played as a sequence of actions with a cursor. The chapters are registered once
// at start-up and live for the whole run; each cursor survives scene changes, which is what
// lets a chapter continue across the video player, game and chapter scenes.

#include "OzaUtils/Interface/InterfacePlayList/IElement.h"
#include "OzaUtils/Interface/InterfacePlayList/InterfaceAction.h"

#include <memory>
#include <vector>

namespace OzaUtils::Interface::InterfacePlayList {

class ActionList {
public:
    explicit ActionList(std::vector<InterfaceAction> chapterActions) : actions(std::move(chapterActions)) {}

    // Registers a chapter; returns its index (0, 1, 2, ... in registration order).
    static int AddCapitol(std::vector<InterfaceAction> tempActions);
    static const std::vector<std::unique_ptr<ActionList>>& chapters() { return _chapters; }
    // Forgets every chapter and the selection. For tests, which run one application after
    // another in one process.
    static void RemoveAllCapitols();
    // -1 when no chapter is selected.
    static int currentChapterIndex;
    // Null when currentChapterIndex is not a valid chapter index.
    static ActionList* currentChapter();

    // The action at the cursor, the last one when the cursor is past the end; null for an
    // empty list or a cursor before the start.
    InterfaceAction* CurrentAction();
    void Reset() { currentIndex = 0; }
    // False, with the cursor unchanged, at the last action.
    bool NextAction();
    InterfaceAction* getActionAt(int index);
    // The first action whose element matches; throws std::invalid_argument when none does
    // (the chapter's data and the screen disagree).
    InterfaceAction& getActionFromElement(const IElement& activeELement);
    void setCurrentActionFromElement(const IElement& activeELement);
    // Performs the action at the cursor; past the end the chapter is over and "Interface" opens.
    void ProccessAction(bool advanceBeforeProccess);
    // Plays the movie or opens the game of one action.
    void Proccess(const InterfaceAction& targetAction);

    int currentIndex = 0;
    std::vector<InterfaceAction> actions;

private:
    int indexFromElement(const IElement& element) const;

    static std::vector<std::unique_ptr<ActionList>> _chapters;
};

} // namespace OzaUtils::Interface::InterfacePlayList
