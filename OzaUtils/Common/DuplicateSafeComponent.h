#pragma once
// Base of components of which only one instance may be active: the first becomes the master
// and starts (SafeStart); later ones log an error and are disabled until the master is gone.

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace OzaUtils::Common {

template <class T>
class DuplicateSafeComponent : public engine::Component {
public:
    void Awake() override {
        if (masterInstanceFound) {
            engine::Log::error("A " + typeName() + " has more then 1 instance active.");
            setEnabled(false);
            return;
        }
        thisIsMaster = true;
        masterInstanceFound = true;
        SafeStart();
    }

    void OnDestroy() override {
        if (!thisIsMaster) return;
        engine::Log::info("Clearing masterInstanceFound for: " + typeName());
        masterInstanceFound = false;
    }

    bool isMaster() const { return thisIsMaster; }

protected:
    virtual void SafeStart() = 0;

private:
    static inline bool masterInstanceFound = false;
    bool thisIsMaster = false;
};

} // namespace OzaUtils::Common
