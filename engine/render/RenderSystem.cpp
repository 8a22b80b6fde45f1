/*
 * Keeps the lists of shown drawables and enabled cameras and draws a frame from them. Drawables
 * and cameras register themselves and hold a pointer back, which add and remove keep in step with
 * the lists. drawFrame() asks the main camera for the view, lets each drawable submit to the draw
 * list, sorts it and hands it to the renderer. render() and capture() share that path and differ
 * in what they do with the result. The lists own nothing.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/QualitySettings.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

// Atomic, so drawables made on different threads still get different serials.
std::atomic<std::uint32_t> nextDrawSerial{1};

} // namespace

Drawable::Drawable() : _serial(nextDrawSerial++) {}

Drawable::~Drawable() {
    if (_system) _system->remove(*this);
}

void Drawable::show() { RenderSystem::ensureInstalled().add(*this); }

void Drawable::hide() {
    if (_system) _system->remove(*this);
}

RenderSystem::RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : _window(std::move(window)), _renderer(std::move(renderer)) {
    applyQuality(QualitySettings::linearFiltering(), QualitySettings::vsync());
}

RenderSystem::~RenderSystem() {
    // Drawables and cameras may outlive the system; with the pointer cleared, their destructors do
    // not call into a destroyed one.
    for (Drawable* d : _drawables) d->_system = nullptr;
    for (Camera* c : _cameras) c->_system = nullptr;
}

RenderSystem* RenderSystem::current() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->system<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::ensureInstalled() {
    if (RenderSystem* existing = current()) return *existing;
    // The first drawable or camera shown without a render system gets an offscreen one, added to
    // the current runtime so that current() can find it from then on.
    auto system = offscreen();
    Runtime::current().addSystem(system);
    return *system;
}

std::shared_ptr<RenderSystem> RenderSystem::offscreen(int width, int height) {
    auto renderer = Renderer::createOffscreen(width, height);
    if (!renderer) throw std::runtime_error("cannot make the offscreen picture");
    return std::shared_ptr<RenderSystem>(new RenderSystem(nullptr, std::move(renderer)));
}

std::shared_ptr<RenderSystem> RenderSystem::windowed(std::unique_ptr<Window> window, bool vsync) {
    if (!window) throw std::invalid_argument("a windowed render system needs a window");
    auto renderer = Renderer::createForWindow(window->handle(), vsync);
    if (!renderer) throw std::runtime_error("cannot make a renderer for the window");
    return std::shared_ptr<RenderSystem>(new RenderSystem(std::move(window), std::move(renderer)));
}

int RenderSystem::screenWidth() const { return _renderer->width(); }
int RenderSystem::screenHeight() const { return _renderer->height(); }

void RenderSystem::setScreenSize(int width, int height) {
    // A window is resized itself; offscreen there is only the renderer's picture to resize.
    if (_window)
        _window->setSize(width, height);
    else
        _renderer->resizeOffscreen(width, height);
}

void RenderSystem::add(Drawable& d) {
    // Showing twice is harmless: a drawable is listed once and so submits once per frame.
    if (d._system == this) return;
    // Leaving the old system first keeps the drawable out of two lists, as its single pointer can
    // name only one.
    if (d._system) d._system->remove(d);
    d._system = this;
    _drawables.push_back(&d);
}

void RenderSystem::remove(Drawable& d) {
    if (d._system != this) return;
    d._system = nullptr;
    // The place in the list does not matter for drawing, because the draw list is sorted by key.
    std::erase(_drawables, &d);
}

void RenderSystem::add(Camera& c) {
    if (c._system == this) return;
    c._system = this;
    _cameras.push_back(&c);
}

void RenderSystem::remove(Camera& c) {
    if (c._system != this) return;
    c._system = nullptr;
    std::erase(_cameras, &c);
}

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    // The lowest depth wins, then the lowest instance id: of depths 0, -1 and -1, the camera with
    // the smaller id of the last two is chosen.
    for (Camera* c : _cameras)
        if (!best || c->depth < best->depth || (c->depth == best->depth && c->instanceId() < best->instanceId())) best = c;
    return best;
}

CameraView RenderSystem::mainView() const {
    if (Camera* camera = mainCamera()) return camera->view();
    // Without a camera the view keeps its default size and is letterboxed to the standard aspect,
    // so drawables still get a usable view.
    CameraView view;
    view.screenWidth = screenWidth();
    view.screenHeight = screenHeight();
    view.viewport = letterboxViewport(view.screenWidth, view.screenHeight, Camera::kPictureAspect);
    return view;
}

void RenderSystem::drawFrame() {
    const CameraView view = mainView();
    _list.clear();
    // submit() must not show, hide or destroy drawables, because add and remove change the vector
    // being walked here.
    for (Drawable* d : _drawables) d->submit(_list, view);
    _list.sort();
    // The whole target is cleared to black before the background fills only the camera's picture,
    // which leaves the letterbox bars black.
    _renderer->clear(Color::black());
    const Rect picture = view.pixelRect();
    const Camera* camera = mainCamera();
    _renderer->fillRect(picture, camera ? camera->backgroundColor : Color::black());
    // The picture is the clip rectangle for items that bring none of their own.
    _renderer->draw(_list, picture);
}

void RenderSystem::render() {
    drawFrame();
    if (_window) _renderer->present();
}

std::optional<Image> RenderSystem::capture() {
    // A fresh frame is drawn before reading, so the image shows the present state, and it is not
    // presented in the window.
    drawFrame();
    return _renderer->readPixels();
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) {
    auto image = capture();
    // A failed read gives false before any file is touched.
    return image && savePng(*image, file);
}

void RenderSystem::applyQuality(bool linearFiltering, bool vsync) {
    _renderer->setLinearFiltering(linearFiltering);
    _renderer->setVsync(vsync);
}

} // namespace engine
