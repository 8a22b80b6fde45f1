#pragma once
// What runs before the first scene is loaded: the engine's analytics are switched off and
// told not to start on launch. registerFrameworkTypes() hands it to the engine once.

namespace OzaUtils::Interface {

class AndroidInit {
public:
    static void DisableAnalytcs();
};

} // namespace OzaUtils::Interface
