/*
 * Feeds one process-wide log of lifecycle calls that tests read back in order. The overrides of
 * Probe append to calls() through record(), and callsOf() filters that log without changing it.
 * The component has to be registered before a scene that names it is loaded.
 */
#pragma once
// A component that records every lifecycle call as "<object>.<notification>".

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// The log outlives a single test and nothing here empties it, so a test that compares it must
// clear it first.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public engine::Component {
public:
    int counter = 0;
    std::function<void()> onUpdate;

    void Awake() override { record("Awake"); }
    void OnEnable() override { record("OnEnable"); }
    void Start() override { record("Start"); }
    void FixedUpdate() override { record("FixedUpdate"); }
    void Update() override {
        record("Update");
        // The hook runs after the record, so calls it triggers are logged behind this Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { record("LateUpdate"); }
    void OnDisable() override { record("OnDisable"); }
    void OnDestroy() override { record("OnDestroy"); }
    void OnApplicationQuit() override { record("OnApplicationQuit"); }

    void Tick() { ++counter; }

    static void describe(engine::TypeInfoBuilder<Probe>& t) { t.field("counter", &Probe::counter).method("Tick", &Probe::Tick); }

private:
    void record(const char* what) { calls().push_back(name() + "." + what); }
};

inline void registerTestComponents() { engine::ComponentRegistry::instance().add<Probe>("Probe"); }

// Keeps only the calls that match one of the given notifications.
inline std::vector<std::string> callsOf(std::initializer_list<std::string> notifications) {
    // The dot check makes the match a whole word: "Update" keeps "A.Update" but not
    // "A.FixedUpdate". A notification passed twice keeps its calls twice.
    std::vector<std::string> kept;
    for (const auto& c : calls())
        for (const auto& n : notifications)
            if (c.size() > n.size() && c.compare(c.size() - n.size(), n.size(), n) == 0 && c[c.size() - n.size() - 1] == '.')
                kept.push_back(c);
    return kept;
}

} // namespace test
