/*
 * Checks the arithmetic between world and screen points, the letterbox fractions, and which camera
 * counts as the main one. The CameraTest cases use the runtime that RenderFixture builds anew for
 * each test; the letterbox case calls a free function and needs none.
 */
#include "RenderFixture.h"

#include "engine/render/CameraView.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public test::RenderFixture {};

TEST_F(CameraTest, ScreenAndWorldRoundTripAtSeveralWindowSizes) {
    auto* camera = addCamera();
    camera->transform().setPosition({3, -1, -10});
    camera->orthographicSize = 4;
    // 16:9, square, very wide and tall windows, so the viewport is tried against quite different
    // shapes.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 800}, std::pair{1920, 600}, std::pair{333, 777}}) {
        render().setScreenSize(w, h);
        for (Vec3 world : {Vec3{3, -1, 0}, Vec3{0, 0, 0}, Vec3{-5.5f, 2.25f, 0}, Vec3{7, 3, 0}}) {
            const Vec3 screen = camera->worldToScreenPoint(world);
            const Vec3 back = camera->screenToWorldPoint(screen);
            EXPECT_NEAR(back.x, world.x, 1e-3) << w << "x" << h;
            EXPECT_NEAR(back.y, world.y, 1e-3) << w << "x" << h;
        }
        // The camera's position is the centre of its viewport, which is the centre of the screen.
        const Vec3 centre = camera->worldToScreenPoint({3, -1, 0});
        EXPECT_NEAR(centre.x, w / 2.0, 1e-3);
        EXPECT_NEAR(centre.y, h / 2.0, 1e-3);
        // The viewport's full height spans twice the orthographic size.
        const engine::Rect r = camera->pixelRect();
        const Vec3 top = camera->screenToWorldPoint({r.x + r.width / 2, r.y + r.height, 0});
        // The camera's y of -1 plus its orthographic size of 4 puts the top edge at 3.
        EXPECT_NEAR(top.y, -1 + 4, 1e-3);
        const engine::Ray ray = camera->screenPointToRay({centre.x, centre.y});
        EXPECT_NEAR(ray.origin.x, 3, 1e-3);
        EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
    }
}

TEST(LetterboxViewport, BarsGoWhereTheScreenHasRoomToSpare) {
    struct Case {
        int w, h;
        engine::Rect expected;
    };
    // A 16:9 picture 1000 wide is 562.5 high: 0.5625 of a square window, with 0.4375 left for two
    // bars of 0.21875. At 2560x1080 it is 1920 wide, or 0.75, with bars of 0.125. A window of zero
    // width gets the full viewport.
    for (Case c : {Case{1920, 1080, {0, 0, 1, 1}}, Case{1000, 1000, {0, 0.21875f, 1, 0.5625f}},
                   Case{2560, 1080, {0.125f, 0, 0.75f, 1}}, Case{0, 100, {0, 0, 1, 1}}}) {
        const engine::Rect r = engine::letterboxViewport(c.w, c.h, 16.0f / 9.0f);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.expected.y, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.width, c.expected.width, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.expected.height, 1e-4) << c.w << "x" << c.h;
    }
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneWithTheLowestDepth) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* a = addCamera();
    auto* b = addCamera();
    // Both depths are equal here, and the camera added first is expected to win.
    EXPECT_EQ(engine::Camera::main(), a);
    b->depth = -1;
    EXPECT_EQ(engine::Camera::main(), b);
    b->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), a);
    engine::destroyImmediate(&a->gameObject());
    // `b` still exists but is disabled, so it does not take over.
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, WithoutACameraTheDefaultViewStillConverts) {
    const engine::CameraView view = render().mainView();
    const Vec2 s = view.worldToScreen({1, 1});
    // The default view is centred on the origin and shows 10.8 units over 720 pixels, so x = 1
    // lies about 66.67 pixels right of 640.
    EXPECT_NEAR(s.x, 640 + 720 / 10.8f, 1e-3);
    EXPECT_NEAR(view.screenToWorld(s).y, 1, 1e-4);
}

} // namespace
