/*
 * Turns the pointer's state into mouse events on the topmost object. Update supplies a position,
 * CheckPosition reads the button state, and each step that needs a target casts afresh through
 * query and getHit, which rank the overlapping colliders with compareKeys. The winner's receivers
 * then get the event through dispatchTo. Hover is remembered between frames in _lastHit and
 * _lastHitEvents, which have to change together. Ranking and dispatch share the _targets cache,
 * which a handler's changes can cause to be refilled, so receivers are copied before handlers run.
 */
#include "OzaUtils/Events/MouseEventProccessor.h"

#include "OzaUtils/Common/OZACam.h"
#include "OzaUtils/Events/MouseState.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingPlace.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace OzaUtils::Events {
namespace {

// What the render-order rule looks at on one hit; the layer number is read only when two
// interactive renderers are compared, so a badly named layer elsewhere goes unnoticed.
struct RenderOrderKey {
    // Points into the cache, whose map nodes stay put when later hits add entries, so the keys of
    // two hits can be held side by side.
    PointerTargetCache::Target* target = nullptr;

    RenderOrderKey(const engine::RaycastHit2D& hit, PointerTargetCache& cache) {
        if (hit.collider) target = &cache.lookup(*hit.collider);
    }
    bool hasCollider() const { return target != nullptr; }
    bool interactive() const { return target && target->mouseEvent; }
    const engine::SortingPlace* renderer() const { return target ? target->renderer : nullptr; }
};

int sign(bool greater, bool smaller) { return greater ? 1 : smaller ? -1 : 0; }

// Each test decides only when the two sides differ: collider, then mouse-event component, then
// renderer, then layer number, then sorting order. Layer 2 with order 0 beats layer 1 with order
// 9, because the order is read only within equal layers.
int compareKeys(const RenderOrderKey& a, const RenderOrderKey& b) {
    if (!a.hasCollider() || !b.hasCollider()) return sign(a.hasCollider(), b.hasCollider());
    if (!a.interactive() || !b.interactive()) return sign(a.interactive(), b.interactive());
    if (!a.renderer() || !b.renderer()) return sign(a.renderer() != nullptr, b.renderer() != nullptr);
    // Throws std::invalid_argument when a layer name other than "Default" has no digits.
    const int layerA = a.target->layerNumber(), layerB = b.target->layerNumber();
    if (layerA != layerB) return sign(layerA > layerB, layerA < layerB);
    const int orderA = a.renderer()->sortingOrder(), orderB = b.renderer()->sortingOrder();
    return sign(orderA > orderB, orderA < orderB);
}

// Without a main camera the ray points straight along the depth axis, which sends getHit down its
// point-overlap branch.
engine::Ray screenRay(engine::Vec3 screen) {
    if (const engine::Camera* camera = engine::Camera::main()) return camera->screenPointToRay(screen.xy());
    const engine::RenderSystem* system = engine::RenderSystem::current();
    const engine::CameraView view = system ? system->mainView() : engine::CameraView{};
    return {view.screenToWorld(screen.xy()), {0, 0, 1}};
}

} // namespace

MouseEventProccessor* MouseEventProccessor::Instance() {
    if (MouseEventProccessor* existing = current()) return existing;
    return createInstance();
}

MouseEventProccessor* MouseEventProccessor::createInstance() {
    auto* processor = engine::GameObject::create(OBJECT_NAME)->addComponent<MouseEventProccessor>();
    _instance = processor;
    return processor;
}

bool MouseEventProccessor::defaultDeviceHasMouse() {
#ifdef __ANDROID__
    return false;
#else
    return true;
#endif
}

void MouseEventProccessor::setCaptureEvents(bool capture) {
    engine::Log::info(std::string("Setting captureEvents to: ") + (capture ? "True" : "False"));
    // GenericMouseEvent reads this flag too, so a handler that switches it off also silences such
    // receivers still waiting for the same event.
    _captureEvents = capture;
}

// An empty function removes the filter; a new one replaces the one before it.
void MouseEventProccessor::setMouseEventFilter(MouseEventFilterDelegate filter) {
    if (filter) engine::Log::warning("Adding mouse event filter, make sure to un-set this when done!");
    _mouseEventFilter = std::move(filter);
}

// The raw interface pointer is handed out only while the component's handle is live, so it is not
// used after the component has gone.
IMouseEventSystem* MouseEventProccessor::lastHit() const { return _lastHit ? _lastHitEvents : nullptr; }

void MouseEventProccessor::Update() {
    if (!_captureEvents) return;
    // A touch that ends in this frame still counts, so the release frame is evaluated.
    if (!deviceHasMouse && engine::Input::touchCount() == 0) return;
    const Common::OZACam* cam = Common::OZACam::Instance();
    const engine::Vec3 position = cam ? cam->getMousePosition() : engine::Input::mousePosition();
    // A bad layer name found while ranking abandons the rest of this frame's evaluation, hover
    // included, and is logged again in each frame that meets it.
    try {
        CheckPosition(position);
    } catch (const std::invalid_argument& e) {
        engine::Log::error(e.what());
    }
}

void MouseEventProccessor::OnDestroy() {
    // A processor that ends after a newer one has been registered must not clear the newer one's
    // handle.
    if (_instance.get() == this) _instance = nullptr;
}

// The hit tests use the position argument even when a touch is given; the touch supplies only the
// button state.
void MouseEventProccessor::CheckPosition(engine::Vec3 position, const engine::Touch* touch) {
    const MouseState state = touch ? MouseState::CreateFromTouch(*touch) : MouseState::CreateFromInput();
    bool dispatched = false;
    if (state.Button0Down) {
        const auto hit = query(position);
        if (checkHit(hit)) {
            dispatchOnHit(*hit.collider, MouseEventType::DOWN);
            dispatched = true;
        }
    }
    if (state.Button0Up) {
        // Queried again because a DOWN handler in the same frame may have moved or removed what
        // was on top.
        const auto hit = query(position);
        if (checkHit(hit)) {
            // Handles rather than plain pointers, so that CLICK can tell what the UP handlers
            // destroyed. CLICK goes to the object that got UP, without comparing it with where the
            // button went down.
            engine::Ref<engine::Collider2D> collider = hit.collider;
            engine::Ref<engine::GameObject> target = &hit.collider->gameObject();
            dispatchOnHit(*collider, MouseEventType::UP);
            // An UP handler may have removed the collider but left the object.
            if (collider) dispatchOnHit(*collider, MouseEventType::CLICK);
            else if (target) dispatchOnObject(*target, MouseEventType::CLICK);
            dispatched = true;
        }
    }
    if (!captureMouseMouveEvents) return;
    // A frame that already hit something with DOWN or UP sends no PRESSED, so a held button gives
    // DOWN first and PRESSED from the next frame on.
    if (state.Button0Pressed && !dispatched) {
        const auto hit = query(position);
        if (checkHit(hit)) dispatchOnHit(*hit.collider, MouseEventType::PRESSED);
    }
    hover(position);
}

// Moving from object A to object B sends EXIT to A and ENTER to B in one frame, and OVER to B in
// the frames after it. The first mouse-event component stands for the object in this comparison
// and alone carries the entered flag, while ENTER and OVER go to all its receivers.
void MouseEventProccessor::hover(engine::Vec3 position) {
    const auto hit = query(position);
    IMouseEventSystem* over = checkHit(hit) ? _targets.lookup(*hit.collider).mouseEvent : nullptr;
    if (!over) {
        forgetLastHit(true);
        return;
    }
    if (IMouseEventSystem* previous = lastHit(); previous && previous != over) {
        previous->setEntered(false);
        dispatchOnObject(_lastHit->gameObject(), MouseEventType::EXIT);
    }
    if (over != lastHit()) {
        _lastHit = _targets.lookup(*hit.collider).receivers.front().component;
        _lastHitEvents = over;
        // Set before ENTER is sent, so that a handler reading entered() already sees true.
        over->setEntered(true);
        dispatchOnHit(*hit.collider, MouseEventType::ENTER);
    } else {
        dispatchOnHit(*hit.collider, MouseEventType::OVER);
    }
}

void MouseEventProccessor::forgetLastHit(bool sendExit) {
    // A destroyed component reads as gone: it is dropped without an EXIT.
    if (IMouseEventSystem* previous = lastHit(); previous && sendExit && previous->canProces()) {
        previous->setEntered(false);
        previous->dispatchMouse(MouseEventType::EXIT);
    }
    _lastHit = nullptr;
    _lastHitEvents = nullptr;
}

// Searches the object directly, since the cache is keyed by collider and the target may no longer
// have one.
void MouseEventProccessor::dispatchOnObject(engine::GameObject& target, MouseEventType type) {
    std::vector<PointerTargetCache::Receiver> receivers;
    for (engine::Component* c : target.getComponents<engine::Component>())
        if (auto* events = dynamic_cast<IMouseEventSystem*>(c)) receivers.push_back({c, events});
    dispatchTo(receivers, type);
}

void MouseEventProccessor::dispatchOnHit(engine::Collider2D& collider, MouseEventType type) {
    // A copy: handlers may add or destroy components of the object (and so refill the cache).
    const std::vector<PointerTargetCache::Receiver> receivers = _targets.lookup(collider).receivers;
    dispatchTo(receivers, type);
}

void MouseEventProccessor::dispatchTo(const std::vector<PointerTargetCache::Receiver>& receivers, MouseEventType type) {
    for (const auto& [c, events] : receivers) {
        // An earlier handler may have destroyed this receiver. The test is repeated after the
        // filter, which is caller code and could do the same.
        if (c->isDestroyed()) continue;
        if (_mouseEventFilter && !_mouseEventFilter(*c)) continue;
        if (events->canProces() && c->enabled() && !c->isDestroyed()) events->dispatchMouse(type);
    }
}

engine::RaycastHit2D MouseEventProccessor::query(engine::Vec3 screenPosition) {
    const engine::Ray ray = screenRay(screenPosition);
    return getHit(ray.origin, ray.direction);
}

engine::RaycastHit2D MouseEventProccessor::getHit(engine::Vec3 origin, engine::Vec3 direction) {
    auto& world = engine::PhysicsWorld::current();
    std::vector<engine::RaycastHit2D> hits;
    if (direction.x == 0 && direction.y == 0) {
        // A ray along the depth axis meets every collider that contains its point.
        const std::vector<engine::Collider2D*> colliders = world.overlapPointAll(origin.xy());
        hits.reserve(colliders.size());
        for (engine::Collider2D* collider : colliders) hits.push_back({collider, origin.xy(), {}, 0});
    } else {
        hits = world.raycastAll(origin.xy(), direction.xy());
    }
    if (hits.empty()) return {};
    std::size_t top = 0;
    RenderOrderKey topKey(hits[0], _targets);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        RenderOrderKey key(hits[i], _targets);
        // Strictly greater, so among equal hits the one the physics world listed first stays on
        // top.
        if (compareKeys(key, topKey) > 0) {
            top = i;
            topKey = key;
        }
    }
    return hits[top];
}

int MouseEventProccessor::compareRenderOrder(const engine::RaycastHit2D& hit1, const engine::RaycastHit2D& hit2) const {
    return compareKeys(RenderOrderKey(hit1, _targets), RenderOrderKey(hit2, _targets));
}

// Takes the first run of digits, wherever it stands: "Layer12_3" gives 12.
int MouseEventProccessor::getIntFromEnd(std::string_view sortingLayerName) {
    const auto first = sortingLayerName.find_first_of("0123456789");
    if (first == std::string_view::npos)
        throw std::invalid_argument("Wrong sortingLayerName format: " + std::string(sortingLayerName));
    auto digits = sortingLayerName.substr(first);
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On overflow from_chars leaves value at 0, which would rank the layer at the bottom; the
    // largest int keeps it on top.
    return result.ec == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : value;
}

bool MouseEventProccessor::checkHit(const engine::RaycastHit2D& hit) {
    return hit.collider && !hit.collider->isDestroyed() && hit.collider->gameObject().activeInHierarchy();
}

} // namespace OzaUtils::Events
