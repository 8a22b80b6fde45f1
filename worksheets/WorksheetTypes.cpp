/*
 * Enters the worksheet component types in the engine's shared registry, pairing each class with a
 * text name that scene files use for it. Every name here equals its class name. The function only
 * fills the registry and creates no components itself.
 */
#include "worksheets/WorksheetTypes.h"

#include "worksheets/Exercises/CheckGoodBetweenTwoGenericGame.h"
#include "worksheets/Exercises/CheckGoodBetweenTwoSet.h"
#include "worksheets/Exercises/ChooseBetweenThree.h"
#include "worksheets/Exercises/CountSilabesGenericGame.h"
#include "worksheets/Exercises/FindLetterInWordSet.h"
#include "worksheets/Exercises/FindTheLetterinWordGenericGame.h"
#include "worksheets/Exercises/FindTheSilabeInWordGenericGame.h"
#include "worksheets/Exercises/FirstLetterGenericGame.h"
#include "worksheets/Exercises/NumberOfSilabes.h"
#include "worksheets/Exercises/SelectGoodColorGenericGame.h"
#include "worksheets/Exercises/TrueOrFalseGenericGame.h"
#include "worksheets/Exercises/WordsOrder.h"
#include "worksheets/Intro/Intro.h"
#include "worksheets/Intro/IntroForTesting.h"
#include "worksheets/Intro/LoadTestingScene.h"
#include "worksheets/Intro/Outro.h"
#include "worksheets/ToolkitSample/LetterButton.h"
#include "worksheets/VirtualRevista/FiseInterface.h"
#include "worksheets/VirtualRevista/VRevistaGameCloseButton.h"
#include "worksheets/VirtualRevista/VirtualRevistaController.h"

#include "engine/scene/ComponentRegistry.h"

namespace worksheets {

void registerWorksheetTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    // The template argument picks the class and the string is its key. After renaming a class the
    // string has to stay as it is, or the scene files that use it have to change too.
    registry.add<LetterButton>("LetterButton");
    // Exercises and their data
    registry.add<FirstLetterGenericGame>("FirstLetterGenericGame");
    registry.add<CountSilabesGenericGame>("CountSilabesGenericGame");
    registry.add<SelectGoodColorGenericGame>("SelectGoodColorGenericGame");
    registry.add<TrueOrFalseGenericGame>("TrueOrFalseGenericGame");
    registry.add<ChooseBetweenThree>("ChooseBetweenThree");
    registry.add<CheckGoodBetweenTwoGenericGame>("CheckGoodBetweenTwoGenericGame");
    // The lower-case "in" is part of the key, so the spelling has to match the scene files
    // exactly.
    registry.add<FindTheLetterinWordGenericGame>("FindTheLetterinWordGenericGame");
    registry.add<FindTheSilabeInWordGenericGame>("FindTheSilabeInWordGenericGame");
    registry.add<NumberOfSilabes>("NumberOfSilabes");
    registry.add<WordsOrder>("WordsOrder");
    registry.add<FindLetterInWordSet>("FindLetterInWordSet");
    registry.add<CheckGoodBetweenTwoSet>("CheckGoodBetweenTwoSet");
    // Around the exercises
    registry.add<Intro>("Intro");
    registry.add<Outro>("Outro");
    registry.add<IntroForTesting>("IntroForTesting");
    registry.add<LoadTestingScene>("LoadTestingScene");
    // PageController and AreaHandler are not in this list, because the magazine's code adds them
    // to new objects itself with addComponent.
    registry.add<VirtualRevistaController>("VirtualRevistaController");
    registry.add<FiseInterface>("FiseInterface");
    // Its describe() lists no fields, as the component works on its own object alone.
    registry.add<VRevistaGameCloseButton>("VRevistaGameCloseButton");
}

} // namespace worksheets
