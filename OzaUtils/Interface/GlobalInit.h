#pragma once
// The first scene's start-up: the thread tracker and the loggers when created, the cloud
// services, then (on the main thread, once they have reported either way) the settings
// store, the connectivity check, the navigator's loading screen, the quality level and the
// sound volumes, and finally the maker's logo in the scene "VideoPlayer".

#include "OzaUtils/Common/ThreadTracker/EngineThreadTracker.h"
#include "OzaUtils/Interface/Standalone/VersionCheckState.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <optional>

namespace OzaUtils::Interface {

class GlobalInit : public engine::Component {
public:
    static constexpr const char* LOGO_MOVIE = "logo.mp4";

    // The loading screen's template; its root carries a LoadingScreen.
    std::shared_ptr<engine::SceneTemplate> loadingScreenTemplate;

    void OnServicesInitComplete(bool result);
    engine::Routine DoGlobalInit();
    void versionCheckDone(Standalone::VersionCheckState state);
    void openLogo();
    // "VideoPlayer" once the privacy policy was accepted, else "PrivacyPolicy".
    void loadPrivacyPolicy();

    void Awake() override;

    static void describe(engine::TypeInfoBuilder<GlobalInit>& t) {
        t.field("loadingScreenTemplate", &GlobalInit::loadingScreenTemplate);
    }

private:
    std::optional<Common::ThreadTracker::EngineThreadTracker> _threadTracker;
};

} // namespace OzaUtils::Interface
