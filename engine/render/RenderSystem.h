#pragma once
// Draws every shown drawable through the main camera once per frame, into the window or the
// offscreen picture, and saves what it drew as PNG (the script's `screenshot`, the app's
// --screenshot). Without a camera the default view (centred at the origin, 5.4 units half
// height, 16:9) is used, so every scene has a picture.

#include "engine/core/System.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/testing/ScriptDevices.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Drawable;

class RenderSystem : public System, public ScriptScreen {
public:
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

    // The current Runtime's render system; ensureInstalled adds an offscreen one when there is none.
    static RenderSystem* current();
    static RenderSystem& ensureInstalled();

    // Throws std::runtime_error when the renderer cannot be made.
    static std::shared_ptr<RenderSystem> offscreen(int width = kDefaultWidth, int height = kDefaultHeight);
    static std::shared_ptr<RenderSystem> windowed(std::unique_ptr<Window> window, bool vsync);
    ~RenderSystem() override;

    void render() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    // Draws the current state and reads it back.
    std::optional<Image> capture();

    int screenWidth() const;
    int screenHeight() const;
    // Offscreen: a new picture size; with a window: the window's size.
    void setScreenSize(int width, int height);
    Camera* mainCamera() const;
    // The main camera's view, or the default view.
    CameraView mainView() const;

    Renderer& renderer() { return *_renderer; }
    Window* window() const { return _window.get(); }
    void applyQuality(bool linearFiltering, bool vsync);

    void add(Drawable& drawable);
    void remove(Drawable& drawable);
    void add(Camera& camera);
    void remove(Camera& camera);

    // Items drawn in the last frame.
    size_t lastItemCount() const { return _list.size(); }

private:
    RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    void drawFrame();

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::vector<Drawable*> _drawables;
    std::vector<Camera*> _cameras;
    DrawList _list;
};

} // namespace engine
