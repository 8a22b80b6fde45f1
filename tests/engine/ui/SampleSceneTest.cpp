/*
 * Loads the UISample scene from the build's content directory, plays it for a moment and uses it
 * through a script, as a check that the real content and the widgets fit together. It needs that
 * content to have been built, and an offscreen renderer as well as input, because the script
 * clicks on widgets and the test ends by looking at a pixel. The log is read before the script
 * runs, so it covers loading and idle frames.
 */
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The settings-like sample of the built content: every widget, no complaint while it loads and
// plays, and a picture that shows it.
TEST(SampleSceneTest, SettingsPanelLoadsCleanAndAnswersTheChild) {
    engine::registerEngineTypes();
    engine::SceneDriver driver({std::filesystem::path(CAIET_BUILD_DIR) / "content"});
    // The render system is added before installRenderAndInput is called, in the same order as in
    // the UI fixture.
    driver.runtime().addSystem(engine::RenderSystem::offscreen(1280, 720));
    engine::installRenderAndInput();
    ASSERT_TRUE(driver.loadScene("UISample"));
    driver.step(30);
    // Anything above Info fails, warnings included, and the text of the line is printed.
    for (const auto& line : driver.logLines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;

    auto* root = driver.runtime().find("SettingsCanvas");
    // An assertion and not an expectation, because the lines below use root.
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->getComponentsInChildren<engine::Button>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::Toggle>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::InputField>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::ScrollRect>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::RectMask>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::VerticalLayoutGroup>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::HorizontalLayoutGroup>().empty());
    EXPECT_FALSE(root->getComponentsInChildren<engine::GridLayoutGroup>().empty());

    auto* apply = driver.runtime().find("SettingsCanvas/Panel/Footer/ApplyButton")->getComponent<engine::Button>();
    int applied = 0;
    apply->onClick.subscribe([&] { ++applied; });
    // The outcome depends on the values in the sample: the toggle starts on, so one click turns it
    // off, and the typed 7 is what completes the page text to 127.
    auto result = driver.runScriptText("click ApplyButton\nclick SubtitlesToggle\nclick PageField\ntype 7\nkey Return\n");
    ASSERT_TRUE(result.passed) << result.message;
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(driver.runtime().find("SubtitlesToggle")->getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(driver.runtime().find("PageField")->getComponent<engine::InputField>()->text(), "127");

    // The picture: the primary button is blue where the label leaves it be.
    auto image = engine::RenderSystem::current()->capture();
    ASSERT_TRUE(image);
    const engine::Rect r = apply->gameObject().getComponent<engine::RectTransform>()->rect();
    // UI rectangles count y from the bottom and image rows from the top, hence the flip: a centre
    // at y 100 in a picture 720 high is row 619. Sampling 12 pixels in from the left edge keeps
    // clear of the label.
    const engine::Rgba8 p = image->at(static_cast<int>(r.x + 12), image->height - 1 - static_cast<int>(r.y + r.height / 2));
    // Bounds instead of an exact colour leave room for small changes of shade.
    EXPECT_GT(p.b, 200);
    EXPECT_LT(p.r, 90);
}

} // namespace
