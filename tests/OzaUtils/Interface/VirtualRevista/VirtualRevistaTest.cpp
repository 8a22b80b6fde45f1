/*
 * Drives a magazine viewer through a loaded scene with scripted clicks, typed numbers and direct
 * calls, and checks the spread, sprites and events that result. Each test begins with open(),
 * which writes the pictures and page definitions, loads the scene and then records PageChanged
 * into changes. Turning a page has to keep three things in step: the pages shown, the number in
 * the field and the sprite on the renderer. The later tests follow the detail pictures behind the
 * zones, from loading and preview to release.
 */
#include "MagazineSceneFixture.h"

#include "engine/core/Runtime.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

namespace OzaUtils::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Events::MouseEventType;

// Each inner list is one spread and its index is the position in viewer().pages, so page 5 belongs
// to index 2. Page 0 stands alone, which gives the later spreads an even left page and makes 6 the
// highest number the field can hold.
const std::vector<std::vector<int>> MAGAZINE = {{0}, {2, 3}, {4, 5}, {6, 7}};

class VirtualRevistaTest : public MagazineSceneTest {
protected:
    // Files must be written before loadScene reads them. The subscription comes after the first
    // step, so showing the first spread does not count in changes. A detail name is the page and a
    // number from 1: "3_1" is the first detail of page 3.
    void open(const std::vector<std::vector<int>>& pages = MAGAZINE, Json fields = Json::object(),
              std::vector<std::string> details = {}) {
        pictures(pages, details);
        writeMagazine(pages, fields);
        ASSERT_TRUE(driver.loadScene("VirtualRevista"));
        driver.step();
        viewer().PageChanged.subscribe([this](int page) { changes.push_back(page); });
    }
    std::vector<int> changes;
};

TEST_F(VirtualRevistaTest, StartsOnTheFirstSpreadWithItsBounds) {
    open();
    EXPECT_TRUE(viewer().isInitialized);
    EXPECT_EQ(viewer().minPageNumber, 0);
    EXPECT_EQ(viewer().maxPageNumber, 6);
    EXPECT_EQ(field().text(), "0");
    EXPECT_THAT(shownPages(), ElementsAre(0));
    ASSERT_NE(viewer().doublePageRenderer->sprite, nullptr);
    EXPECT_EQ(viewer().doublePageRenderer->sprite, viewer().pages[0].page);
}

// One typing case: what goes into the field, what the field reads afterwards, and the pages then
// on show.
struct Typed {
    std::string text;
    std::string field;
    std::vector<int> shown;
};

class TypedPageTest : public VirtualRevistaTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedPageTest, ShowsTheSpreadOfTheEvenClampedNumber) {
    open();
    viewer().LoadPage(2);  // start away from the first spread, so falling back to it shows
    typePage(GetParam().text);
    EXPECT_EQ(field().text(), GetParam().field);
    EXPECT_THAT(shownPages(), ElementsAreArray(GetParam().shown));
    // currentDefinitionIndex counts spreads, not pages: page 4 is on show when it is 2.
    EXPECT_EQ(viewer().doublePageRenderer->sprite, viewer().pages[static_cast<size_t>(viewer().currentDefinitionIndex)].page);
    EXPECT_EQ(viewer().CurrentPageNumber(), std::stoi(GetParam().field));
}

// An odd number drops to the left page of its spread (5 to 4, 7 to 6). 99 and -3 are clamped to
// the bounds 6 and 0, and text that is no number, or no text, falls back to 0.
INSTANTIATE_TEST_SUITE_P(Typing, TypedPageTest,
                         ::testing::Values(Typed{"5", "4", {4, 5}}, Typed{"7", "6", {6, 7}}, Typed{"99", "6", {6, 7}},
                                           Typed{"-3", "0", {0}}, Typed{"abc", "0", {0}}, Typed{"", "0", {0}}));

TEST_F(VirtualRevistaTest, NextAndPreviousStopAtTheEnds) {
    open();
    // Three clicks reach the last spread. The fourth stays there but still raises PageChanged,
    // which is why 6 appears twice.
    script("click Next\nclick Next\nclick Next\nclick Next");
    EXPECT_THAT(shownPages(), ElementsAre(6, 7));
    EXPECT_EQ(field().text(), "6");
    EXPECT_THAT(changes, ElementsAre(2, 4, 6, 6));
    changes.clear();
    script("click Prev\nclick Prev\nclick Prev\nclick Prev");
    EXPECT_THAT(shownPages(), ElementsAre(0));
    EXPECT_THAT(changes, ElementsAre(4, 2, 0, 0));
}

TEST_F(VirtualRevistaTest, NextDoesNothingWhileNavigationIsOffOrTheFieldHoldsNoNumber) {
    open();
    viewer().canNavigate = false;
    script("click Next");
    viewer().canNavigate = true;
    // With navigation on again, only the unreadable field can hold GoNext back. It takes the
    // current page from that text.
    field().setText("x");
    viewer().GoNext();
    EXPECT_TRUE(changes.empty());
    EXPECT_THAT(shownPages(), ElementsAre(0));
}

TEST_F(VirtualRevistaTest, ChapterButtonsJumpToTheNextOrPreviousChapterPage) {
    // Chapters start on pages 10, 20 and 30; page 0 lies before the first of them.
    open({{0}, {10, 11}, {20, 21}, {30, 31}}, {{"chapterPageNumbers", {10, 20, 30}}});
    viewer().LoadPage(20);
    changes.clear();
    script("click NextChapter");
    EXPECT_THAT(shownPages(), ElementsAre(30, 31));
    script("click NextChapter");  // no chapter after 30
    EXPECT_THAT(changes, ElementsAre(30));
    viewer().LoadPage(10);
    changes.clear();
    script("click PrevChapter");  // none before 10
    EXPECT_TRUE(changes.empty());
    EXPECT_THAT(shownPages(), ElementsAre(10, 11));
    // The inner catch checks the message and then rethrows, because EXPECT_THROW needs the
    // exception to leave the statement.
    EXPECT_THROW(
        try { viewer().GoChapter(2); } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Valid values for direction are -1 and 1!");
            throw;
        },
        std::invalid_argument);
}

TEST_F(VirtualRevistaTest, ChapterButtonsHideWithoutChapterPages) {
    open();
    // An ASSERT, since the next lines index into the button lists.
    ASSERT_EQ(viewer().nextChapterBtns.size(), 1u);
    EXPECT_FALSE(viewer().nextChapterBtns[0]->activeSelf());
    EXPECT_FALSE(viewer().prevChapterBtns[0]->activeSelf());
}

TEST_F(VirtualRevistaTest, KeepsTheNeighbouringSpreadsAndReleasesTheOthers) {
    const std::vector<std::vector<int>> six = {{0}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};
    // Only four detail pictures exist, so both a filled and an empty slot can be checked.
    open(six, Json::object(), {"2_1", "2_2", "3_1", "10_1"});
    // Lists the indexes of the spreads that hold their picture at this moment.
    auto cached = [this] {
        std::vector<int> kept;
        for (size_t i = 0; i < viewer().pages.size(); ++i)
            if (viewer().pages[i].page) kept.push_back(static_cast<int>(i));
        return kept;
    };
    viewer().LoadPage(2);
    EXPECT_THAT(cached(), ElementsAre(1, 2, 3));  // index 0 is no neighbour
    ASSERT_TRUE(viewer().pages[1].detailSprites.has_value());
    // Two slots for each page of the spread, left page first: 2_1, 2_2, 3_1, 3_2 are slots 0 to 3.
    EXPECT_EQ(viewer().pages[1].detailSprites->size(), 4u);
    EXPECT_NE(viewer().pages[1].detail(2), nullptr);
    EXPECT_EQ(viewer().pages[1].detail(3), nullptr);  // 3_2 does not exist
    // Weak pointers watch the sprites without keeping them alive. A shared_ptr here would make the
    // expiry checks below fail.
    std::weak_ptr<engine::Sprite> spreadOf2 = viewer().pages[1].page;
    std::weak_ptr<engine::Sprite> detailOf2 = viewer().pages[1].detail(0);

    // Page 10 is index 5. Index 3 is kept from the earlier window, while 1 and 2 fall out of it.
    viewer().LoadPage(10);
    EXPECT_THAT(cached(), ElementsAre(3, 4, 5));
    EXPECT_FALSE(viewer().pages[1].detailSprites.has_value());
    EXPECT_TRUE(viewer().pages[5].detailSprites.has_value());
    // Released from the resource cache, not only dropped by the viewer.
    EXPECT_TRUE(spreadOf2.expired());
    EXPECT_TRUE(detailOf2.expired());
}

TEST_F(VirtualRevistaTest, LastSinglePageIsReachable) {
    open({{0}, {2, 3}, {4}});
    // The bound is the first page of the last spread, here a page without a partner.
    EXPECT_EQ(viewer().maxPageNumber, 4);
    typePage("99");
    EXPECT_THAT(shownPages(), ElementsAre(4));
    script("click Next");
    EXPECT_THAT(shownPages(), ElementsAre(4));
}

TEST_F(VirtualRevistaTest, ZoneClickOpensItsDetailAndTheBackButtonClosesIt) {
    open(MAGAZINE, Json::object(), {"2_1", "2_2", "3_1", "3_2"});
    std::vector<bool> detailEvents;
    viewer().DetailedViewEnabled.subscribe([&](bool shown) { detailEvents.push_back(shown); });
    viewer().LoadPage(2);
    script("click Zone2");
    ASSERT_TRUE(viewer().IsDetailViewShown());
    // Zone numbers match the detail slots, so Zone2 shows 3_1, the first detail of the right page.
    EXPECT_EQ(viewer().detailView->sprite, viewer().pages[1].detail(2));
    EXPECT_FALSE(viewer().canNavigate);
    EXPECT_FALSE(Events::MouseEventProccessor::current()->captureMouseMouveEvents);
    script("click Next");  // the button is still there, but the pages do not turn
    EXPECT_THAT(shownPages(), ElementsAre(2, 3));
    script("click DetailBack");
    EXPECT_FALSE(viewer().IsDetailViewShown());
    EXPECT_TRUE(viewer().canNavigate);
    EXPECT_TRUE(Events::MouseEventProccessor::current()->captureMouseMouveEvents);
    EXPECT_THAT(detailEvents, ElementsAre(true, false));
}

TEST_F(VirtualRevistaTest, ZonesBeyondASinglePageHaveNoDetail) {
    // Page 0 fills slots 0 and 1 only. Zones 2 and 3 would belong to a right page, which this
    // spread lacks.
    open(MAGAZINE, Json::object(), {"0_1", "0_2"});
    int opened = 0;
    viewer().DetailedViewEnabled.subscribe([&](bool) { ++opened; });
    script("click Zone2\nclick Zone3");
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(viewer().IsDetailViewShown());
    script("click Zone1");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(viewer().detailView->sprite, viewer().pages[0].detail(1));
}

TEST_F(VirtualRevistaTest, HoverShowsTheLaterMarkedZone) {
    open(MAGAZINE, Json::object(), {"2_1", "2_2", "3_1", "3_2"});
    viewer().LoadPage(2);
    auto& zone2 = *driver.runtime().find("Zone2");
    auto& zone3 = *driver.runtime().find("Zone3");
    engine::GameObject* frame = viewer().previewFrame.get();
    ASSERT_NE(frame, nullptr);
    // Calling the handler directly lets both zones be entered with no EXIT between them. The
    // viewer must remember both, because leaving Zone3 brings back Zone2 and the frame hides only
    // after the last one is left.
    viewer().HandleMouseEvent(zone2, MouseEventType::ENTER);
    viewer().HandleMouseEvent(zone3, MouseEventType::ENTER);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(viewer().previewImage->sprite, viewer().pages[1].detail(3));
    viewer().HandleMouseEvent(zone3, MouseEventType::EXIT);
    EXPECT_EQ(viewer().previewImage->sprite, viewer().pages[1].detail(2));
    viewer().HandleMouseEvent(zone2, MouseEventType::EXIT);
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(VirtualRevistaTest, BlockedPreviewIgnoresZoneClicks) {
    open(MAGAZINE, Json::object(), {"2_1"});
    viewer().LoadPage(2);
    viewer().SetBlockPreview(true);
    script("click Zone0");
    EXPECT_FALSE(viewer().IsDetailViewShown());
    // Unblocking waits for the end of the frame, so a click in the same frame is still ignored.
    // The step below gets past that point.
    viewer().SetBlockPreview(false);
    EXPECT_TRUE(viewer().BlockPreview());  // until the end of the frame
    driver.step();
    script("click Zone0");
    EXPECT_TRUE(viewer().IsDetailViewShown());
}

TEST_F(VirtualRevistaTest, ContentPageShowsTheSpreadOfAnOddPage) {
    open();
    viewer().LoadContentPage(5);
    EXPECT_THAT(shownPages(), ElementsAre(4, 5));
    EXPECT_EQ(viewer().CurrentPageNumber(), 4);
    // No spread holds page 9. The call reports false and leaves the shown spread as it was.
    EXPECT_FALSE(viewer().LoadPage(9));
    EXPECT_THAT(shownPages(), ElementsAre(4, 5));
}

} // namespace
} // namespace OzaUtils::test
