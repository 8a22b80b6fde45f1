/*
 * Checks how page metadata in JSON becomes clickable areas, and what those areas do with pointer
 * events. Each test writes a Book/PageN.json file, has the manager load it and, where the load
 * succeeds, builds areas from the result. The areas are then examined or sent events by hand,
 * without real input. Loading comes first in this order, since it clears the previous page's areas
 * and supplies the data for the new ones.
 */
#include "FrameworkSceneTest.h"

#include "OzaUtils/Interface/VirtualRevista/Areas/DefaultAreaManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Image.h"

#include <gmock/gmock.h>

namespace OzaUtils::test {
namespace {

using Interface::VirtualRevista::Areas::ClickablePageArea;
using Interface::VirtualRevista::Areas::DefaultAreaManager;
using Events::MouseEventType;
using ::testing::ElementsAre;

class DefaultAreaManagerTest : public FrameworkSceneTest {
protected:
    DefaultAreaManagerTest() {
        // The pixel list has to hold width times height entries, here 400 x 300. The picture is
        // larger than the areas in these tests need: 2 units take 200 of its 400 pixels.
        engine::Image rect{400, 300, std::vector<engine::Rgba8>(400 * 300, {255, 255, 255, 255})};
        engine::savePng(rect, content.root() / "Draw/rect.png");
        // JsonPath is the folder the page files are read from, so page 4 is Book/Page4.json.
        writeScene("Book", R"([{"name": "Areas", "components": [{"type": "DefaultAreaManager", "fields": {"JsonPath": "Book"}}]}])");
        EXPECT_TRUE(driver.loadScene("Book"));
        manager = driver.runtime().find("Areas")->getComponent<DefaultAreaManager>();
    }
    // Belongs to the loaded scene and is valid as long as that scene is.
    DefaultAreaManager* manager = nullptr;
};

TEST_F(DefaultAreaManagerTest, AnOddPageReadsTheFileOfItsSpread) {
    // The keys are in mixed case on purpose: "areas", "X" and "HEIGHT" have to be read like
    // "Areas", "x" and "height".
    content.write("Book/Page4.json", R"({"areas": [{"rect": {"X": 1, "y": -2, "width": 2, "HEIGHT": 1,
        "position": {"x": 0, "y": 0, "z": 0}}, "metadata": "5_2"}]})");
    // An odd page goes down to the even one before it, 5 to 4, while an even page such as 6 keeps
    // its number.
    auto areas = manager->LoadPageMetadata(5);
    ASSERT_TRUE(areas);
    EXPECT_TRUE(driver.logContains("[DefaultAreaManager]Loading metadata from page 4!"));
    auto created = manager->CreatePageAreas(*areas);
    ASSERT_EQ(created.size(), 1u);
    ClickablePageArea& area = *created[0];
    EXPECT_EQ(area.gameObject().name(), "ClickableArea_5_2");
    EXPECT_EQ(area.Metadata(), "5_2");
    // The rectangle gives a corner and the object sits at its centre: 1 + 2/2 = 2 across and -2 +
    // 1/2 = -1.5 for y.
    EXPECT_FLOAT_EQ(area.transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(area.transform().position().y, -1.5f);
    auto* collider = area.gameObject().getComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size().x, 2.0f);
    EXPECT_FLOAT_EQ(collider->size().y, 1.0f);
    EXPECT_FLOAT_EQ(area.AreaRenderer->sprite->rect().width, 200.0f);
    EXPECT_EQ(area.AreaRenderer->tint.a, 0.0f);

    // The next page clears the areas of the last one even when its file is missing.
    EXPECT_FALSE(manager->LoadPageMetadata(6));
    EXPECT_TRUE(driver.logContains("[DefaultAreaManager]Book/Page6.json not exits!"));
    EXPECT_TRUE(manager->PageAreas().empty());
}

TEST_F(DefaultAreaManagerTest, AnUnreadableFileGivesNoAreas) {
    // This is well-formed JSON with a value of the wrong type. The load gives no result, and the
    // message names the path to the value.
    content.write("Book/Page2.json", R"({"Areas": [{"Rect": {"x": "left"}}]})");
    EXPECT_FALSE(manager->LoadPageMetadata(2));
    EXPECT_TRUE(driver.logContains("[DefaultAreaManager]Could not load metadata from page 2 (Book/Page2: Areas[0].Rect.x is not a number)"));
}

TEST_F(DefaultAreaManagerTest, CaptureAndOverrideDecideWhatAPointerEventDoes) {
    content.write("Book/Page0.json", R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "0_1"}]})");
    auto areas = manager->LoadPageMetadata(0);
    ASSERT_TRUE(areas);
    ClickablePageArea& area = *manager->CreatePageAreas(*areas)[0];
    std::vector<std::string> events;
    area.OnAreaClick.subscribe([&](const std::string& m) { events.push_back("click " + m); });
    area.OnAreaOver.subscribe([&](const std::string& m) { events.push_back("over " + m); });
    area.OnAreaExit.subscribe([&] { events.push_back("exit"); });
    auto& target = area.gameObject();

    // With capturing off, an event changes neither the overlay nor the list.
    area.CaptureEvents = false;
    area.OnBookAreaClick(target, MouseEventType::OVER);
    area.OnBookAreaClick(target, MouseEventType::CLICK);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(area.AreaRenderer->tint.a, 0.0f);

    area.CaptureEvents = true;
    area.OverrideMouseEvents = true;
    area.OnBookAreaClick(target, MouseEventType::OVER);
    EXPECT_EQ(area.AreaRenderer->tint.a, 0.25f);  // the overlay still reacts
    area.OnBookAreaClick(target, MouseEventType::CLICK);
    area.OnBookAreaClick(target, MouseEventType::EXIT);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(area.AreaRenderer->tint.a, 0.0f);

    // The list is still empty at this point, so the final check covers exactly these three events
    // and their order. Exit carries no metadata.
    area.OverrideMouseEvents = false;
    area.OnBookAreaClick(target, MouseEventType::OVER);
    area.OnBookAreaClick(target, MouseEventType::CLICK);
    area.OnBookAreaClick(target, MouseEventType::EXIT);
    EXPECT_THAT(events, ElementsAre("over 0_1", "click 0_1", "exit"));
}

} // namespace
} // namespace OzaUtils::test
