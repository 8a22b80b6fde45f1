/*
 * Counts touching fixture pairs per pair of colliders and turns changes of that count into notices
 * for both sides. Box2D's callbacks only append to a list of reports; dispatch() later folds them
 * into the pair table, builds the notices and delivers them. A collider that leaves takes a
 * shorter path that drops its reports and pairs and sends the exits directly. Handlers may run
 * code that changes the world, so notices are copies holding Refs, which are tested again before
 * use.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {
using namespace physics;

namespace {

// A collider without a rigidbody counts as standing still.
Vec2 velocityOf(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

// The touching points between two colliders, with normals pointing towards self.
std::vector<ContactPoint2D> contactsBetween(const Collider2D& self, const Collider2D& other, b2Body* body) {
    std::vector<ContactPoint2D> points;
    if (!body) return points;
    // The body's list also holds contacts whose bounding boxes merely overlap, and contacts with
    // other colliders, hence both filters. Several fixture pairs can match, and each adds its own
    // points.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        const Collider2D* a = colliderOf(contact->GetFixtureA());
        const Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!((a == &self && b == &other) || (a == &other && b == &self))) continue;
        b2WorldManifold manifold;
        // If self is fixture A and lies to the left of the other, Box2D gives (1, 0); flipped to
        // (-1, 0), it points from the other towards self.
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from A to B.
        Vec2 normal = toVec2(manifold.normal) * (a == &self ? -1.0f : 1.0f);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) points.push_back({toVec2(manifold.points[i]), normal});
    }
    return points;
}

// The objects told about a collider's contacts: its own and its rigidbody's.
std::vector<GameObject*> listenersObjectsOf(const Collider2D& c) {
    // A rigidbody on the collider's own object is not added again, or its listeners would be told
    // twice.
    std::vector<GameObject*> objects{&c.gameObject()};
    if (const Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        objects.push_back(&rb->gameObject());
    return objects;
}

} // namespace

ContactTracker::Key ContactTracker::keyOf(const Collider2D* a, const Collider2D* b) {
    // Instance ids rather than addresses: the order of notifications is the same on every run.
    int ia = a->instanceId(), ib = b->instanceId();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void ContactTracker::BeginContact(b2Contact* contact) { report(contact, true); }

void ContactTracker::EndContact(b2Contact* contact) { report(contact, false); }

void ContactTracker::report(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (a == b) return;
    // This is B's velocity minus A's, so it has to change sign when the two are swapped into id
    // order. With A moving right at 3 and B at rest it is -3, or 3 after a swap.
    Vec2 velocity = toVec2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    if (a->instanceId() > b->instanceId()) {
        std::swap(a, b);
        velocity = velocity * -1.0f;
    }
    _reports.push_back({a, b, begin, fa->IsSensor() || fb->IsSensor(), velocity});
}

void ContactTracker::dispatch() {
    std::vector<Report> reports;
    // Taking the list first leaves reports made while handlers run for the next dispatch.
    reports.swap(_reports);
    // Net change per pair over the step: a shape rebuilt in place ends and begins its contacts
    // again, which is no exit and no enter.
    std::map<Key, int> touchingBefore;
    for (const Report& r : reports) {
        Collider2D* a = r.a.get();
        Collider2D* b = r.b.get();
        if (!a || !b) continue;
        Key key = keyOf(a, b);
        auto it = _pairs.find(key);
        if (it == _pairs.end()) {
            if (!r.begin) continue;  // ended already, when one of them left the world
            it = _pairs.emplace(key, Pair{r.a, r.b, 0, r.trigger, r.velocity}).first;
        }
        // emplace keeps an existing entry, so this holds the count from before the first report. A
        // pair touching with 2 fixtures that is rebuilt goes 2, 1, 0, 1, 2: before and after are
        // both 2, and it gets a stay.
        touchingBefore.emplace(key, it->second.touching);
        it->second.touching += r.begin ? 1 : -1;
        // The first fixture contact after none sets the kind and the impact velocity; further
        // fixtures of the same touch leave them alone.
        if (r.begin && it->second.touching == 1) {
            it->second.trigger = r.trigger;
            it->second.impactVelocity = r.velocity;
        }
    }

    std::vector<Notice> notices;
    // Filled in the map's key order, so it is already sorted for the binary search below, which
    // keeps a pair from getting a stay in the step it entered.
    std::vector<Key> entered;
    for (const auto& [key, before] : touchingBefore) {
        auto it = _pairs.find(key);
        const Pair& pair = it->second;
        const bool after = pair.touching > 0;
        if (before == 0) {
            notices.push_back({key, pair.a, pair.b, pair.trigger, Phase::Enter, pair.impactVelocity});
            entered.push_back(key);
        }
        if (!after) {
            // The notice copies what it needs before the erase, which leaves the pair reference
            // dangling.
            notices.push_back({key, pair.a, pair.b, pair.trigger, Phase::Exit, {}});
            _pairs.erase(it);
        }
    }
    for (const auto& [key, pair] : _pairs)
        if (!std::binary_search(entered.begin(), entered.end(), key))
            notices.push_back({key, pair.a, pair.b, pair.trigger, Phase::Stay, {}});
    deliver(notices);
}

void ContactTracker::colliderLeaving(Collider2D& collider) {
    // Undelivered reports go too, otherwise a waiting begin could bring the pair back. End reports
    // that arrive later find no pair and are ignored by dispatch().
    std::erase_if(_reports, [&](const Report& r) { return r.a == &collider || r.b == &collider; });
    std::vector<Notice> notices;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            notices.push_back({it->first, it->second.a, it->second.b, it->second.trigger, Phase::Exit, {}});
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    // The pairs are already gone from the table here, so a handler that makes the same collider
    // leave again causes no second exit.
    deliver(notices);
}

void ContactTracker::clear() {
    _reports.clear();
    _pairs.clear();
}

void ContactTracker::deliver(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) {
        // A pair that ended while earlier notices ran (a collider left) has had its exit.
        if (notice.phase != Phase::Exit && !_pairs.contains(notice.key)) continue;
        // The side with the lower instance id hears first.
        notifySide(notice, true);
        notifySide(notice, false);
    }
}

void ContactTracker::notifySide(const Notice& notice, bool sideA) {
    const Ref<Collider2D>& selfRef = sideA ? notice.a : notice.b;
    const Ref<Collider2D>& otherRef = sideA ? notice.b : notice.a;
    Collider2D* self = selfRef.get();
    Collider2D* other = otherRef.get();
    if (!self || !other) return;
    Collision2D collision;
    if (!notice.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        // The stored impact velocity is b's minus a's, which is already right for side a and is
        // negated for side b. On enter the bodies' current velocities would not do, as the solver
        // has changed them by now.
        collision.relativeVelocity = notice.phase == Phase::Enter ? notice.impactVelocity * (sideA ? 1.0f : -1.0f)
                                                                  : velocityOf(*other) - velocityOf(*self);
        if (notice.phase != Phase::Exit) collision.contacts = contactsBetween(*self, *other, self->_body);
    }
    for (GameObject* go : listenersObjectsOf(*self)) {
        for (ContactListener2D* listener : go->getComponents<ContactListener2D>()) {
            auto* component = dynamic_cast<Component*>(listener);
            if (!component || !component->isActiveAndEnabled()) continue;
            // Tested before each call, because an earlier listener may have destroyed either
            // collider.
            if (!selfRef || !otherRef) return;
            static constexpr const char* kTriggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
            static constexpr const char* kCollisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
            // The value indexes the name tables, so they must keep the order of the Phase enum.
            const int phase = static_cast<int>(notice.phase);
            // A throwing listener is logged and the remaining ones still get their call.
            try {
                if (notice.trigger) {
                    if (notice.phase == Phase::Enter) listener->OnTriggerEnter2D(*other);
                    else if (notice.phase == Phase::Stay) listener->OnTriggerStay2D(*other);
                    else listener->OnTriggerExit2D(*other);
                } else {
                    if (notice.phase == Phase::Enter) listener->OnCollisionEnter2D(collision);
                    else if (notice.phase == Phase::Stay) listener->OnCollisionStay2D(collision);
                    else listener->OnCollisionExit2D(collision);
                }
            } catch (...) {
                Log::exception(std::string(notice.trigger ? kTriggerNames[phase] : kCollisionNames[phase]) + " of '" +
                                   go->path() + "' (" + component->typeName() + ")",
                               std::current_exception());
            }
        }
    }
}

} // namespace engine
