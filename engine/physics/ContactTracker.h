#pragma once
// Turns Box2D's begin and end contact reports into enter, stay and exit notifications for the
// colliders' components. Reports are collected during a step and delivered after it, since the
// world cannot change while it steps; a collider leaving the world gets its exits at once.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;

class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Delivers what the last step reported, then stays for pairs still touching.
    void dispatch();
    // Before a collider's shapes go: its pairs end now, with exit notifications.
    void colliderLeaving(Collider2D& collider);
    // The world was replaced: forget everything without notifications.
    void clear();

private:
    using Key = std::pair<int, int>;  // instance ids, lower first
    // a has the lower instance id; velocities are b's minus a's, taken before the solver ran.
    struct Report {
        Ref<Collider2D> a, b;
        bool begin;
        bool trigger;
        Vec2 velocity;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        int touching = 0;  // fixture contacts; a decomposed polygon touches with several
        bool trigger = false;
        Vec2 impactVelocity;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Notice {
        Key key;
        Ref<Collider2D> a, b;
        bool trigger;
        Phase phase;
        Vec2 impactVelocity;  // on enter
    };

    void report(b2Contact* contact, bool begin);
    static Key keyOf(const Collider2D* a, const Collider2D* b);
    void deliver(const std::vector<Notice>& notices);
    void notifySide(const Notice& notice, bool sideA);

    std::vector<Report> _reports;
    std::map<Key, Pair> _pairs;
};

} // namespace engine
