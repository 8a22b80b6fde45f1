// The scenes around an exercise on the demo content: the Intro's pictures and hand-over to the
// exercise, the Outro's stars and buttons.

#include "../ContentSceneTest.h"

#include "worksheets/Intro/Intro.h"
#include "worksheets/Intro/LoadHelper.h"
#include "worksheets/Intro/Outro.h"

#include "OzaUtils/Interface/StarsScoreHelper.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/Time.h"

#include <cmath>

namespace {

using OzaUtils::Interface::StarsScoreHelper;

// Plays the magazine's part: LoadHelper's static fields carry the chosen exercise, its two
// pictures and the page into the Intro, so they are filled before a scene loads.
class IntroOutroTest : public ContentSceneTest {
protected:
    IntroOutroTest() {
        LoadHelper::selectedGameName = "Fisa2Game1";
        LoadHelper::_leftImage = "Fisa2Game1_1";
        LoadHelper::_rightImage = "Fisa2Game1_2";
        LoadHelper::pageNumber = 2;
    }
    ~IntroOutroTest() override {
        LoadHelper::selectedGameName.clear();
        LoadHelper::pageNumber = -1;
    }
    // i counts from 0, the scene's stars from Star1.
    float starScale(int i) { return driver.runtime().find("Star" + std::to_string(i + 1))->transform().localScale().x; }
    // Child 0 is the unlit star, child 1 the lit one.
    unsigned shownStar(int i) {
        return find<OzaUtils::Visual::ObjectSequence>("Star" + std::to_string(i + 1))->CurrentChildIndex();
    }
    // Runs the difference to a point on the scene's clock, so calls must name rising times:
    // runTo(1.3) after runTo(0.95) runs about 0.35 s.
    void runTo(double sceneSeconds) { driver.runFor(sceneSeconds - (engine::Time::time() - _start)); }
    void startOutro(int rawScore) {
        StarsScoreHelper::LastScore = rawScore;
        load("Outro");
        // load has already stepped two frames, so the scene's start lies 2/60 s, about 0.033 s,
        // before now.
        _start = engine::Time::time() - 2 * driver.frameStep();
    }
    double _start = 0;
};

TEST_F(IntroOutroTest, IntroShowsThePicturesAndOpensTheExerciseWhenTheRequirementEnds) {
    load("Intro");
    auto* left = find<engine::SpriteRenderer>("LeftImage");
    auto* right = find<engine::SpriteRenderer>("RightImage");
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->sprite && right->sprite);
    auto voice = OzaUtils::Sound::SoundManager::getInstance()->getAudibleSoundsByLayer("VOICE");
    ASSERT_EQ(voice.size(), 1u) << "the requirement plays";
    EXPECT_EQ(voice.front()->Name(), "Fisa2Game1");
    const double length = voice.front()->Length();
    // Keeps length - 0.3 positive and well inside the sound for the run below.
    ASSERT_GT(length, 1.0);
    // Stops shortly before the voice ends: with the two frames of load already played, about 0.27
    // s are left.
    driver.runFor(length - 0.3);
    EXPECT_EQ(activeScene(), "Intro");
    ASSERT_TRUE(driver.waitScene("Fisa2Game1", 2));
    EXPECT_EQ(logCount("Loading:Fisa2Game1"), 1);
}

TEST_F(IntroOutroTest, ContinueOpensTheExerciseOnce) {
    load("Intro");
    click("ContinueButton");
    ASSERT_TRUE(driver.waitScene("Fisa2Game1", 2));
    // The extra second gives a second load time to show up in the log.
    driver.runFor(1);
    EXPECT_EQ(logCount("Loading:Fisa2Game1"), 1);
}

TEST_F(IntroOutroTest, AMissingPictureLeavesItsRendererEmpty) {
    // Has to be set before load, since the Intro takes its pictures from LoadHelper.
    LoadHelper::_rightImage = "NoSuchPicture";
    load("Intro");
    EXPECT_TRUE(find<engine::SpriteRenderer>("LeftImage")->sprite);
    EXPECT_FALSE(find<engine::SpriteRenderer>("RightImage")->sprite);
}

// The checkpoints bracket the steps: star 1 starts to grow between 0.95 and 1.3 s, star 2 between
// 1.3 and 1.8, star 3 between 1.8 and 2.3, and the buttons appear between 2.95 and 3.05.
TEST_F(IntroOutroTest, ThreeStarsGrowInOneAfterAnotherAndTheButtonsComeAtThreeSeconds) {
    startOutro(83);
    ASSERT_EQ(driver.runtime().find("NextButton"), nullptr) << "the buttons wait for the stars";
    runTo(0.95);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(starScale(i), 0.0f) << i;
    EXPECT_EQ(shownStar(0), 0u);
    runTo(1.3);
    EXPECT_GT(starScale(0), 0.0f);
    EXPECT_EQ(starScale(1), 0.0f);
    // All three are lit together, though only the first has begun to grow.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shownStar(i), 1u) << "star " << i << " is lit";
    runTo(1.8);
    EXPECT_NEAR(starScale(0), 1.0f, 1e-4);
    EXPECT_GT(starScale(1), 0.0f);
    EXPECT_EQ(starScale(2), 0.0f);
    runTo(2.3);
    EXPECT_NEAR(starScale(1), 1.1f, 1e-4) << "the middle star grows larger";
    EXPECT_GT(starScale(2), 0.0f);
    runTo(2.95);
    EXPECT_NEAR(starScale(2), 1.0f, 1e-4);
    EXPECT_EQ(driver.runtime().find("NextButton"), nullptr);
    runTo(3.05);
    engine::GameObject* next = driver.runtime().find("NextButton");
    engine::GameObject* reload = driver.runtime().find("ReloadButton");
    ASSERT_TRUE(next && reload);
    // Next slides in from the right and rests at 7.4 by 3.6 s.
    EXPECT_GT(next->transform().position().x, 7.4f);
    runTo(3.6);
    EXPECT_NEAR(next->transform().position().x, 7.4f, 1e-3);
    EXPECT_NEAR(reload->transform().position().x, -8.56f, 1e-3);
}

struct StarCase {
    int raw;
    int lit;
};

class OutroStarsTest : public IntroOutroTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(OutroStarsTest, TheStarTableDecidesHowManyLight) {
    startOutro(GetParam().raw);
    runTo(3.2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shownStar(i), i < GetParam().lit ? 1u : 0u) << "star " << i;
        EXPECT_GT(starScale(i), 0.9f) << "every star grows in";
    }
    EXPECT_NE(driver.runtime().find("NextButton"), nullptr);
}

// The pairs sit on both sides of the thresholds: 83 lights three stars and 82 two, 50 two and 49
// one, 17 one and 16 none.
INSTANTIATE_TEST_SUITE_P(Table, OutroStarsTest,
                         ::testing::Values(StarCase{83, 3}, StarCase{82, 2}, StarCase{50, 2}, StarCase{49, 1},
                                           StarCase{17, 1}, StarCase{16, 0}, StarCase{0, 0}));

TEST_F(IntroOutroTest, AScoreOutsideTheTableLightsNoStar) {
    StarsScoreHelper::LastScore = 100;
    load("Outro");
    auto* outro = find<Outro>("Outro");
    // A score of 100 matches nothing in this table. Swapping it after load is early enough,
    // because the stars light only after 0.95 s.
    outro->scores = {0, 10, 20, 30};
    driver.runFor(3.2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shownStar(i), 0u);
    EXPECT_NE(driver.runtime().find("NextButton"), nullptr);
}

TEST_F(IntroOutroTest, NextReturnsToTheMagazineAndAgainReplaysTheExercise) {
    // The way an exercise ends: its scene loads the Outro.
    load("Fisa2Game1");
    // Goes through the Navigator instead of load, so that it knows which exercise ReloadButton has
    // to reopen.
    OzaUtils::Interface::Navigation::Navigator::getInstance().LoadLevel("Outro");
    ASSERT_TRUE(driver.waitScene("Outro", 2));
    driver.runFor(3.6);
    click("ReloadButton");
    ASSERT_TRUE(driver.waitScene("Fisa2Game1", 2)) << "again reloads the exercise that led here";

    OzaUtils::Interface::Navigation::Navigator::getInstance().LoadLevel("Outro");
    ASSERT_TRUE(driver.waitScene("Outro", 2));
    click("NextButton");
    driver.step(3);
    EXPECT_EQ(activeScene(), "Outro") << "the buttons are not there before the stars";
    driver.runFor(3.6);
    click("NextButton");
    driver.step(3);
    EXPECT_EQ(logCount("Loading:VirtualRevista"), 1);
}

} // namespace
