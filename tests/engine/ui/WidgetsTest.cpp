/*
 * Drives the UI widgets the way a player would, with script commands for clicks, drags and keys,
 * and checks their values, their events and what they show. Scenes are JSON text passed to the
 * fixture's canvas() and loadObjects(). Script coordinates are world points, so positions thought
 * out in pixels go through world() first, and a click by name aims at the object itself. Callbacks
 * are subscribed after loading, so the lists and counters hold only what the script or a direct
 * call caused. Tests that reason in pixels use a 1920x1080 window, where one UI unit is one pixel.
 */
#include "UIFixture.h"

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace {

using ::testing::ElementsAre;

// World code that reacts to presses unless the UI has the pointer, as the pointer processor does.
class WorldClicks : public engine::Component {
public:
    int presses = 0;
    void Update() override {
        // The button counts as down only in the frame it is pressed, so holding it adds one press
        // and not one for each frame.
        if (engine::Input::mouseButtonDown(0) && !engine::EventSystem::isPointerOverInteractiveUI()) ++presses;
    }
};

// The label is stretched over the whole button and lies on top of it, so a click in the middle
// meets the label first. At the fixture's 1280x720 window the scale is 2/3 and the button covers
// 200x80 pixels.
const char* kButton = R"({"name": "Button", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}}, {"type": "UIImage"}, {"type": "Button"}],
    "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}}, {"type": "UIText", "fields": {"text": "Apasă", "alignment": "Center"}}]}]})";

class WidgetsTest : public test::UIFixture {
protected:
    // The base fixture has already registered the engine's own types; this one must be known
    // before loadObjects meets its name.
    WidgetsTest() { engine::ComponentRegistry::instance().add<WorldClicks>("WorldClicks"); }
};

// The scene holds a button, world code that counts presses, and a plain image on a second canvas,
// so the same pointer can be sent to each kind of target.
TEST_F(WidgetsTest, ButtonClickRaisesOnceAndTakesThePointerFromTheWorld) {
    loadObjects(test::canvas(kButton) + R"(, {"name": "World", "components": [{"type": "WorldClicks"}]},
        )" + test::canvas(R"({"name": "Plain", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]}}, {"type": "UIImage"}]})", 1, "Other"));
    auto* button = find<engine::Button>("Button");
    auto* worldCode = find<WorldClicks>("World");
    int clicks = 0;
    button->onClick.subscribe([&] { ++clicks; });

    // The extra wait gives a click that is raised twice the time to show up.
    run("click Button\nwait 0.1\n");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldCode->presses, 0);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &button->gameObject());

    // A label on the button is part of it; a plain image is not interactive; empty space goes to the world.
    run("click Label\n");
    EXPECT_EQ(clicks, 2);
    // Plain is 200 units wide and high, about 133 pixels from the bottom left corner, so (50, 50)
    // is on it. The next point, (1200, 100), is on neither canvas's widgets. Both presses have to
    // reach the world code.
    run("click-at " + world({50, 50}) + "\n");
    run("click-at " + world({1200, 100}) + "\n");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(worldCode->presses, 2);
    // Pressing away from the button has also dropped the selection it got from the first click.
    EXPECT_EQ(engine::EventSystem::current()->selected(), nullptr);
}

TEST_F(WidgetsTest, PressReleasedOutsideOrOnDisabledButtonDoesNotClick) {
    loadObjects(test::canvas(kButton));
    auto* button = find<engine::Button>("Button");
    int clicks = 0;
    button->onClick.subscribe([&] { ++clicks; });
    const engine::Vec2 centre = find<engine::RectTransform>("Button")->center();
    // The press starts on the button and ends near the corner of the window, far outside it. A
    // click needs both ends on the same button.
    run("press " + world(centre) + "\nmove " + world({10, 10}) + "\nrelease " + world({10, 10}) + "\n");
    EXPECT_EQ(clicks, 0);
    // A release elsewhere must still end the pressed state, or the button would stay down.
    EXPECT_FALSE(button->isPressed());

    button->interactable = false;
    run("click Button\n");
    EXPECT_EQ(clicks, 0);
    // The press is held from one script to the next so that the state can be read in between: a
    // disabled button does not claim the pointer. The release afterwards leaves no press open.
    run("press " + world(centre) + "\n");
    EXPECT_FALSE(engine::EventSystem::isPointerOverInteractiveUI());
    run("release " + world(centre) + "\n");
}

// Both buttons have the same place and size. The script aims at Behind, but Front has sorting
// order 5 against 2 and gets the click. Front also comes first in the file, so load order alone
// would not put it on top.
TEST_F(WidgetsTest, OverlappingCanvasesGiveThePointerToTheHigherSortingOrder) {
    loadObjects(test::canvas(kButton, 5, "Front") + "," +
                test::canvas(R"({"name": "Behind", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
                    {"type": "UIImage"}, {"type": "Button"}]})", 2, "Back"));
    int front = 0, back = 0;
    find<engine::Button>("Button")->onClick.subscribe([&] { ++front; });
    find<engine::Button>("Behind")->onClick.subscribe([&] { ++back; });
    run("click Behind\n");
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

// The slider finds its handle and fill by the id values further down, not by name. Both sit in
// areas stretched over the whole slider, so the track is 1000 units long.
const char* kSlider = R"({"name": "Slider", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1000, 80]}},
        {"type": "UIImage"},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 2,
            "handleRect": "handle", "fillRect": "fill"}}],
    "children": [
        {"name": "Fill Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "UIImage"}]}]},
        {"name": "Slide Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Handle", "id": "handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "UIImage"}]}]}]})";

TEST_F(WidgetsTest, DraggingASliderKeepsWholeNumbersAndRaisesOnChanges) {
    render().setScreenSize(1920, 1080);
    loadObjects(test::canvas(kSlider));
    auto* slider = find<engine::Slider>("Slider");
    std::vector<float> seen;
    slider->onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    // The track runs from x 460 to 1460 at y 540; the handle starts at 2/10.
    EXPECT_NEAR(find<engine::RectTransform>("Handle")->center().x, 660, 0.5);
    // The fill covers the same share as the value: 2 of 10 on 1000 pixels is 200.
    EXPECT_NEAR(rectOf("Fill").width, 200, 0.5);

    // Grabbing the handle 10 px right of its centre does not move the value.
    run("press " + world({670, 540}) + "\n");
    // The distance between the pointer and the handle's centre is kept for the whole drag; without
    // it the handle would jump on being grabbed.
    EXPECT_EQ(slider->value(), 2);
    // The kept 10 pixels come off each position: 733 counts as 723, and (723 - 460) / 1000 * 10 =
    // 2.63. The small change in y has no effect on the value.
    run("move " + world({733, 540}) + "\nmove " + world({1063, 545}) + "\nmove " + world({1068, 545}) + "\nrelease " +
        world({1068, 545}) + "\n");
    // 723 is 2.63 of the way: 3; 1053 is 5.93: 6; 1058 stays 6 and raises nothing.
    EXPECT_THAT(seen, ElementsAre(3, 6));
    EXPECT_EQ(slider->value(), 6);
    // The handle rests at the rounded value, 460 + 600 = 1060, and not under the pointer at 1058.
    EXPECT_NEAR(find<engine::RectTransform>("Handle")->center().x, 1060, 0.5);
    EXPECT_NEAR(rectOf("Fill").width, 600, 0.5);

    // Pressing the track jumps there; dragging past the end stops at the maximum.
    run("press " + world({560, 540}) + "\nmove " + world({1900, 540}) + "\nrelease " + world({1900, 540}) + "\n");
    // The press at 560 is off the handle, so no distance is kept: (560 - 460) / 1000 * 10 = 1. The
    // move to 1900 would be 14.4 and is held at 10.
    EXPECT_THAT(seen, ElementsAre(3, 6, 1, 10));
    // Values set from code are rounded to whole numbers in the same way as dragged ones.
    slider->setValue(4.4f);
    EXPECT_EQ(slider->value(), 4);
}

// Two fields far enough apart not to overlap: a text field with a hint and a limit of 8, and a
// field with contentType 1 and a limit of 4. They refer to their text objects by id, and the ids
// must match those of the children.
const char* kFields = R"(
    {"name": "Name", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [600, 90]}},
        {"type": "UIImage"}, {"type": "InputField", "fields": {"textComponent": "nameText", "placeholder": "nameHint", "characterLimit": 8}}],
     "children": [
        {"name": "Hint", "id": "nameHint", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
            {"type": "UIText", "fields": {"text": "Scrie numele", "wrap": false}}]},
        {"name": "NameText", "id": "nameText", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}},
            {"type": "UIText", "fields": {"wrap": false}}]}]},
    {"name": "Page", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [300, 90]}},
        {"type": "UIImage"}, {"type": "InputField", "fields": {"textComponent": "pageText", "contentType": 1, "characterLimit": 4}}],
     "children": [{"name": "PageText", "id": "pageText", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "UIText", "fields": {"wrap": false}}]}]})";

TEST_F(WidgetsTest, TypingIntoAnInputFieldRespectsTheLimitAndEndsOnce) {
    loadObjects(test::canvas(kFields));
    auto* name = find<engine::InputField>("Name");
    std::vector<std::string> ended;
    name->onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    // The hint shows while the field is empty and is hidden once it has text.
    EXPECT_TRUE(find<engine::UIText>("Hint")->enabled());

    // Keys typed before the click must go nowhere. Any that got in would show up in the text
    // compared below.
    run("type ignored while not focused\nclick Name\n");
    EXPECT_TRUE(name->isFocused());
    run("type Ștefănia Pop\nwait 0.1\n");
    // The limit counts characters and not bytes, so letters of two bytes are not cut short. The
    // rest of the input, " Pop", is dropped.
    EXPECT_EQ(name->text(), "Ștefănia");  // eight characters, ten bytes
    EXPECT_EQ(find<engine::UIText>("NameText")->text, "Ștefănia");
    EXPECT_FALSE(find<engine::UIText>("Hint")->enabled());
    // The caret is not part of the JSON above; it is looked up by its full path below the text
    // object.
    EXPECT_TRUE(find<engine::UIImage>("Canvas/Name/NameText/Caret")->enabled());

    // Two Backspaces leave "Ștefăn", the arrow puts the caret in front of the n, and the ă goes in
    // there. Return then ends the edit.
    run("key Backspace\nkey Backspace\nkey LeftArrow\ntype ă\nkey Return\n");
    EXPECT_EQ(name->text(), "Ștefăăn");
    EXPECT_FALSE(name->isFocused());
    EXPECT_THAT(ended, ElementsAre("Ștefăăn"));
    run("wait 0.5\n");
    // Waiting on must not raise the end a second time, although the field has also lost its focus.
    EXPECT_THAT(ended, ElementsAre("Ștefăăn"));
    EXPECT_FALSE(find<engine::UIImage>("Canvas/Name/NameText/Caret")->enabled());

    // Escape puts back the text the edit began with.
    run("click Name\ntype xyz\nkey Escape\n");
    // Escape ends the edit too and raises the event with the restored text, which is why the same
    // string appears twice.
    EXPECT_THAT(ended, ElementsAre("Ștefăăn", "Ștefăăn"));
}

// The input is filtered one character at a time: the letter, the second minus, the point and the
// space are dropped. That leaves -12345, and the limit of 4 characters, which includes the minus,
// cuts it to -123.
TEST_F(WidgetsTest, NumericFieldTakesDigitsAndALeadingMinusOnly) {
    loadObjects(test::canvas(kFields));
    auto* page = find<engine::InputField>("Page");
    std::vector<std::string> ended;
    page->onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    // The click in the empty corner ends the edit, as Return does.
    run("click Page\ntype -1a2-.3 45\nclick-at " + world({5, 5}) + "\n");
    EXPECT_THAT(ended, ElementsAre("-123"));
    page->contentType = engine::InputField::ContentType::DecimalNumber;
    // Text set from code passes the same filter. The comma is taken as the decimal separator, so
    // the later point is dropped, as is the x, and "3,52" just fits the limit.
    page->setText("3,5.2x");
    EXPECT_EQ(page->text(), "3,52");
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsMark) {
    loadObjects(test::canvas(R"({"name": "Check", "components": [{"type": "RectTransform"}, {"type": "UIImage"},
        {"type": "Toggle", "fields": {"isOn": true, "graphic": "mark"}}],
        "children": [{"name": "Mark", "id": "mark", "components": [{"type": "RectTransform"}, {"type": "UIText", "fields": {"text": "✓"}}]}]})"));
    auto* toggle = find<engine::Toggle>("Check");
    std::vector<bool> seen;
    toggle->onValueChanged.subscribe([&](bool on) { seen.push_back(on); });
    // The mark follows the loaded state from the start, before the first click.
    EXPECT_TRUE(find<engine::UIText>("Mark")->enabled());
    run("click Check\n");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(find<engine::UIText>("Mark")->enabled());
    run("click Check\n");
    // Each click raises one event with the new state, not the old one.
    EXPECT_THAT(seen, ElementsAre(false, true));
}

TEST_F(WidgetsTest, ScrollingAListByDragMovesTheContentAndItsScrollbarWithoutClicking) {
    render().setScreenSize(1920, 1080);
    std::string items;
    // The items are buttons, so a press on the list always lands on something that could take it
    // as a click.
    for (int i = 0; i < 20; ++i)
        items += std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) + R"(", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [0, 100]}}, {"type": "UIImage"}, {"type": "Button"}]})";
    // The content is anchored to the top of the list with height 0 and gets its real height from
    // the layout group and the fitter. The scroll bar is linked by id and lies along the right
    // edge.
    loadObjects(test::canvas(R"({"name": "List", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [500, 400]}},
        {"type": "UIImage"}, {"type": "RectMask"},
        {"type": "ScrollRect", "fields": {"content": "content", "verticalScrollbar": "bar"}}],
      "children": [
        {"name": "Content", "id": "content", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, 0]}},
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 0}}, {"type": "ContentSizeFitter", "fields": {"verticalFit": 1}}],
         "children": [)" + items + R"(]},
        {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [20, 0]}},
            {"type": "UIImage"}, {"type": "Scrollbar", "fields": {"handleRect": "barHandle"}}],
         "children": [{"name": "BarHandle", "id": "barHandle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "UIImage"}]}]}]})"));
    auto* list = find<engine::ScrollRect>("List");
    auto* bar = find<engine::Scrollbar>("Bar");
    int clicks = 0;
    find<engine::Button>("Item1")->onClick.subscribe([&] { ++clicks; });
    // The list shows y 340..740 of 2000 px of items: at the top.
    EXPECT_NEAR(rectOf("Content").height, 2000, 0.5);
    // The position runs from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4);
    // The handle shows the visible share: 400 of 2000 is 0.2.
    EXPECT_NEAR(bar->size(), 0.2, 1e-4);

    // Drag Item1 up by 320 px: the press becomes the list's drag, so Item1 is not clicked.
    run("press " + world({900, 590}) + "\nmove " + world({900, 700}) + "\nmove " + world({900, 910}) + "\nrelease " + world({900, 910}) + "\n");
    EXPECT_EQ(clicks, 0);
    // Item1 starts at y 540 and follows the pointer by the full 320, from 590 to 910.
    EXPECT_NEAR(rectOf("Item1").y, 540 + 320, 0.5);
    // 2000 pixels of items in a view of 400 leave 1600 to scroll, so 320 is a fifth of the way.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - 320.0 / 1600, 1e-3);
    EXPECT_NEAR(bar->value(), list->verticalNormalizedPosition(), 1e-4);
    // Item1 now lies above the visible part of the list, but it still exists and can be found.
    EXPECT_TRUE(engine::GameObject::find("Item1"));

    // Far past the end stops at the bottom; the scroll bar drives the list back to the top.
    for (int i = 0; i < 2; ++i)
        run("press " + world({900, 350}) + "\nmove " + world({900, 1050}) + "\nrelease " + world({900, 1050}) + "\n");
    // Each drag is 700 pixels, so 320 + 700 is not enough and the second one would reach 1720; the
    // list stops at 1600.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(rectOf("Item19").y, 340, 0.5);
    bar->setValue(1);
    // The scroll bar's new value reaches the rectangles in the next frame.
    driver.step();
    EXPECT_NEAR(rectOf("Item0").y + 100, 740, 0.5);

    // A tap without moving still clicks the item under it.
    int firstClicks = 0;
    find<engine::Button>("Item0")->onClick.subscribe([&] { ++firstClicks; });
    run("click Item0\n");
    EXPECT_EQ(firstClicks, 1);
    // Item1 was pressed once and then dragged; that press must not turn into a click later.
    EXPECT_EQ(clicks, 0);
}

} // namespace
