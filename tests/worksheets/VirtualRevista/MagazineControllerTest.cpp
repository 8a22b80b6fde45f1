/*
 * Tests the magazine scene on small content written to disk: spreads 2-3, 4-5 and 6-7, with area
 * files for the first two. A test enters through the Navigator, turns pages by script or viewer
 * and clicks areas at their coordinates; the live areas, the pages shown and the log tell what
 * happened. A chosen exercise leaves the scene through LoadHelper's static fields, and on the next
 * entry its pageNumber decides the first spread. That field is therefore set to -1 before and
 * after a test, or one test would open on the spread of another.
 */
#include "MagazineSceneFixture.h"

#include "worksheets/Intro/LoadHelper.h"
#include "worksheets/VirtualRevista/AreaHandler.h"
#include "worksheets/VirtualRevista/PageController.h"
#include "worksheets/VirtualRevista/VirtualRevistaController.h"
#include "worksheets/WorksheetTypes.h"

#include "engine/platform/Paths.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace OzaUtils::test {
namespace {

using ::testing::ElementsAre;
using Events::MouseEventType;

// Spread 4-5's areas: two on the left page, then a game and an image on the right.
const char* PAGE4 = R"({"areaDefinitions": [
  {"area": {"x": -3.6, "y": 1, "width": 6, "height": 3}, "type": 0, "side": 0, "leftImage": "L1", "rightImage": "R1"},
  {"area": {"x": -3.6, "y": -2.5, "width": 6, "height": 3}, "type": 0, "side": 0, "leftImage": "L2", "rightImage": "R2"},
  {"area": {"x": 3.6, "y": 1, "width": 6, "height": 3}, "type": 0, "side": 1, "leftImage": "Fisa5Game3_1",
   "rightImage": "Fisa5Game3_2", "unknownMember": true},
  {"area": {"x": 3.6, "y": -2.5, "width": 6, "height": 3}, "type": 1, "side": 1}]})";

class MagazineControllerTest : public MagazineSceneTest {
protected:
    MagazineControllerTest() {
        worksheets::registerWorksheetTypes();
        LoadHelper::pageNumber = -1;
        LoadHelper::selectedGameName.clear();
        engine::Image rect{800, 400, std::vector<engine::Rgba8>(800 * 400, {255, 255, 255, 255})};
        engine::savePng(rect, content.root() / "Draw/rect.png");
        // An area file is named after the left page of its spread; no Page6.json is written, and a
        // test relies on that gap.
        content.write("GameJSONData/Page2.json", R"({"areaDefinitions": [
            {"area": {"x": -3.6, "y": 0, "width": 4, "height": 2}, "type": 0, "side": 0}]})");
        content.write("GameJSONData/Page4.json", PAGE4);
        writeScene("Intro");
        writeScene("Interface");
        pictures({{2, 3}, {4, 5}, {6, 7}}, {"5_4", "4_1"});
        writeMagazine({{2, 3}, {4, 5}, {6, 7}}, {{"chapterPageNumbers", {2, 5}}},
                      Json::array({{{"magazineComponent", {{"type", "VirtualRevistaController"},
                                                           {"fields", {{"_vRevista", "Magazine"},
                                                                       {"_backButton", "Home"},
                                                                       {"_gameCloseButton", "Home"},
                                                                       {"_targetsToDisable", {"Next", "Prev"}}}}}}},
                                   button("Home", -8, 4.5f)}));
    }
    ~MagazineControllerTest() override { LoadHelper::pageNumber = -1; }

    void enter() {
        ASSERT_TRUE(navigator().LoadLevel("VirtualRevista"));
        ASSERT_TRUE(driver.waitScene("VirtualRevista", 5));
        driver.step();
    }
    Interface::Navigation::Navigator& navigator() { return Interface::Navigation::Navigator::getInstance(); }
    // Collected afresh on demand, because turning the page replaces the handlers; do not keep the
    // pointers across a page change. The tests expect the scene's order to match the file's.
    std::vector<AreaHandler*> areas() {
        std::vector<AreaHandler*> live;
        for (auto* root : driver.runtime().rootObjects())
            for (auto* h : root->getComponentsInChildren<AreaHandler>()) live.push_back(h);
        return live;
    }
    // A click on the area's centre, through the pointer processor.
    void clickArea(int number) {
        // number counts from 1 over the whole spread, and at() throws when there is no such area.
        // The reference outlives the temporary vector, since it points into the handler.
        const auto& a = areas().at(static_cast<size_t>(number - 1))->areaDefinition.area;
        script("click-at " + std::to_string(a.x) + " " + std::to_string(a.y) + "\nwait 0.05");
    }
};

TEST_F(MagazineControllerTest, TheFirstSpreadHasItsAreasOnEntry) {
    enter();
    ASSERT_EQ(areas().size(), 1u);
    EXPECT_EQ(areas()[0]->pageNumber, 2);
    EXPECT_EQ(areas()[0]->indexOnPage, 1);
    EXPECT_EQ(areas()[0]->areaRenderer->sortingLayerName(), "layer5");
    // Sheet numbers run one ahead of the pages: spread 2-3 logs fisa3 and fisa4.
    EXPECT_TRUE(driver.logContains("Loaded: fisa3,fisa4"));
}

TEST_F(MagazineControllerTest, AreasNumberInFileOrderAndTakeTheirPageFromTheirSide) {
    enter();
    script("click Next\nwait 0.05");
    ASSERT_EQ(areas().size(), 4u);
    std::vector<std::string> scenes;
    for (auto* a : areas()) scenes.push_back(a->GameSceneName());
    // The name joins the page of the area's side with its place in the whole file, so the first
    // area on the right page is Fisa5Game3, not Fisa5Game1.
    EXPECT_THAT(scenes, ElementsAre("Fisa4Game1", "Fisa4Game2", "Fisa5Game3", "Fisa5Game4"));

    clickArea(3);
    EXPECT_EQ(LoadHelper::selectedGameName, "Fisa5Game3");
    // The left page of the spread is remembered, 4, though the exercise lies on page 5.
    EXPECT_EQ(LoadHelper::pageNumber, 4);
    EXPECT_EQ(LoadHelper::_leftImage, "Fisa5Game3_1");
    EXPECT_EQ(LoadHelper::_rightImage, "Fisa5Game3_2");
    EXPECT_TRUE(driver.waitScene("Intro", 5));
}

TEST_F(MagazineControllerTest, TheSameElementOnTheLeftPageOpensTheLeftPagesExercise) {
    std::string left = PAGE4;
    // The long search text matches only the third area, and the 9 characters replaced are exactly
    // its side member. The changed file must be on disk before the page is opened.
    left.replace(left.find(R"("side": 1, "leftImage": "Fisa5Game3_1")"), 9, R"("side": 0)");
    content.write("GameJSONData/Page4.json", left);
    enter();
    viewer().LoadPage(4);
    EXPECT_EQ(areas().at(2)->GameSceneName(), "Fisa4Game3");
}

TEST_F(MagazineControllerTest, ComingBackReopensTheRememberedSpreadOnce) {
    enter();
    script("click Next\nwait 0.05");
    clickArea(1);
    ASSERT_TRUE(driver.waitScene("Intro", 5));
    EXPECT_EQ(LoadHelper::pageNumber, 4);

    enter();  // what the outro's "next" and the exercise's close button do
    EXPECT_THAT(shownPages(), ElementsAre(4, 5));
    EXPECT_EQ(field().text(), "4");
    EXPECT_EQ(areas().size(), 4u);
    EXPECT_EQ(areas()[0]->pageNumber, 4);
    // Entry uses up the remembered page, which is why the later visit starts at 2-3 again.
    EXPECT_EQ(LoadHelper::pageNumber, -1);

    script("click Home\nwait 0.05");
    ASSERT_TRUE(driver.waitScene("Interface", 5));
    enter();  // a second visit from the main interface starts at the first spread
    EXPECT_THAT(shownPages(), ElementsAre(2, 3));
}

TEST_F(MagazineControllerTest, AnOddPageLoadsTheAreasOfTheSpreadShown) {
    enter();
    viewer().LoadPage(5);  // a table-of-contents entry or a chapter starting on an odd page
    EXPECT_THAT(shownPages(), ElementsAre(4, 5));
    EXPECT_EQ(areas().size(), 4u);
    // No Page5.json exists, so looking for one would leave this line in the log.
    EXPECT_FALSE(driver.logContains("jsonFile not found!"));
    script("click PrevChapter\nclick NextChapter");  // chapter 2 starts on page 5
    EXPECT_EQ(areas().size(), 4u);
    EXPECT_EQ(areas()[0]->pageNumber, 4);
}

TEST_F(MagazineControllerTest, ASpreadWithoutAFileHasNoAreas) {
    enter();
    viewer().LoadPage(6);
    driver.step();
    EXPECT_TRUE(areas().empty());
    EXPECT_TRUE(driver.logContains("jsonFile not found!"));
    EXPECT_TRUE(driver.logContains("No metadata found!"));
}

TEST_F(MagazineControllerTest, AZoneDetailBlocksTheAreasUntilItCloses) {
    enter();
    viewer().LoadPage(4);
    // The first area spans x from -6.6 to -0.6 and y from -0.5 to 2.5, so this point misses it and
    // reaches the magazine's own zone.
    script("click-at -6.8 4.3");  // zone 0, outside every area
    ASSERT_TRUE(viewer().IsDetailViewShown());
    EXPECT_TRUE(PageController::Instance()->blockMouseEvents);
    EXPECT_FALSE(driver.runtime().find("Home"));
    // The same click is sent twice, under the detail and after it closes; only the second may
    // choose an exercise.
    clickArea(1);
    EXPECT_EQ(LoadHelper::selectedGameName, "");
    EXPECT_EQ(activeScene(), "VirtualRevista");

    script("click DetailBack");
    EXPECT_FALSE(PageController::Instance()->blockMouseEvents);
    EXPECT_TRUE(driver.runtime().find("Home"));
    clickArea(1);
    EXPECT_EQ(LoadHelper::selectedGameName, "Fisa4Game1");
}

TEST_F(MagazineControllerTest, AnImageAreaShowsItsPictureAndHidesTheCloseButton) {
    enter();
    viewer().LoadPage(4);
    clickArea(4);
    ASSERT_TRUE(viewer().IsDetailViewShown());
    ASSERT_NE(viewer().detailView->sprite, nullptr);
    // The picture is named by page and number like an exercise: area 4 on page 5 shows D/5_4.
    // Comparing pointers works because loading the path again yields the same sprite.
    EXPECT_EQ(viewer().detailView->sprite, engine::Resources::load<engine::Sprite>("D/5_4"));
    EXPECT_FALSE(driver.runtime().find("Home"));
    EXPECT_FALSE(driver.runtime().find("Next"));
    script("click DetailBack");
    EXPECT_TRUE(driver.runtime().find("Home"));
    EXPECT_TRUE(driver.runtime().find("Next"));
}

TEST_F(MagazineControllerTest, ContentEntriesOpenTheirPageAfterTheFrontPages) {
    enter();
    ContentDefinition entry;
    entry._pageStartFrom = 1;
    std::vector<int> opened;
    entry.OnItemClickDelegate->subscribe([&](int page) { opened.push_back(page); });
    // The entry adds its own _pageStartFrom: 6 + 1 = 7.
    entry.OnItemClick(2 * 3);
    EXPECT_THAT(opened, ElementsAre(7));
    auto* controller = driver.runtime().find("Magazine")->getComponent<VirtualRevistaController>();
    controller->OnItemClick(1);  // page 1 + 4
    EXPECT_THAT(shownPages(), ElementsAre(4, 5));
    EXPECT_EQ(areas().size(), 4u);
}

// The print action opens the spread's printable sheets with the desktop's opener, given as an
// argument (never through a shell); a stand-in opener on PATH records what it was asked to open.
TEST_F(MagazineControllerTest, PrintOpensTheSheetsOfTheSpreadFromTheDataFolder) {
    const auto root = content.root() / "home";
    // Moves persistentData into the test's own folder, so the sheet can be missing first and
    // created later.
    engine::Paths::setRootOverride(root);
    const auto bin = content.root() / "bin";
    const auto record = content.root() / "opened.txt";
    std::filesystem::create_directories(bin);
    // Writes its first argument without a newline, so the record can be compared with the path as
    // it stands.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    enter();
    viewer().LoadPage(4);
    auto* controller = driver.runtime().find("Magazine")->getComponent<VirtualRevistaController>();
    const auto sheet = VirtualRevistaController::PrintableSheetPath(4);
    // The two numbers are the page plus 1 and plus 2: page 4 gives 5_6.
    EXPECT_EQ(sheet, engine::Paths::persistentData() / "PrintableSheets" / "Fisa 5_6.pdf");

    auto& target = *driver.runtime().find("Magazine");
    controller->OnPrintableButtonClick(target, MouseEventType::CLICK);
    EXPECT_TRUE(driver.logContains("Printable sheet not found: " + sheet.string()));

    std::filesystem::create_directories(sheet.parent_path());
    std::ofstream(sheet) << "%PDF-1.4\n";
    controller->OnPrintableButtonClick(target, MouseEventType::CLICK);
    // The opener is a process of its own and runs in real time, which simulated frames do not
    // advance; hence the wall clock limit of 20 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // PATH and the root override reach beyond this test, so both are put back before the last
    // check.
    setenv("PATH", oldPath.c_str(), 1);
    engine::Paths::setRootOverride({});
    std::ifstream in(record);
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, sheet.string());
}

} // namespace
} // namespace OzaUtils::test
