/*
 * Runs start-up as a chain in which each step triggers the next. Awake waits for the cloud
 * services, their callback starts the DoGlobalInit routine, and that routine applies the stored
 * settings before it goes through versionCheckDone to openLogo. The order matters because the
 * settings store must be registered before anything reads a value from it.
 */
#include "OzaUtils/Interface/GlobalInit.h"

#include "OzaUtils/Common/Logging/OZALogger.h"
#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"
#include "OzaUtils/Data/SettingsFactory.h"
#include "OzaUtils/Interface/LoadingScreen.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/ProductSettingsEnvironment.h"
#include "OzaUtils/Interface/ServicesInit.h"
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace OzaUtils::Interface {

using Navigation::Navigator;
using Standalone::VersionCheckState;

void GlobalInit::Awake() {
    _threadTracker.emplace();
    auto* services = gameObject().addComponent<ServicesInit>();
    // The rest of start-up hangs on this callback; without it DoGlobalInit is not started from
    // here.
    services->ServicesInitComplete.subscribe([this](bool result) { OnServicesInitComplete(result); }, *this);
    Common::Logging::OZALogger::Init();
}

void GlobalInit::OnServicesInitComplete(bool result) {
    // The result is only logged. True and false both continue with the same start-up.
    engine::Log::info(std::string("Cloud services start-up result: ") + (result ? "True" : "False"));
    Video::FullscreenPlayer::isDebug = false;
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
    startRoutine(DoGlobalInit());
}

engine::Routine GlobalInit::DoGlobalInit() {
    // Puts the remaining work off until the current frame has ended.
    co_await engine::EndOfFrame{};

    const OzaUtils::Data::ISettings& settings = RegisterProductSettings();

    // The internet check is skipped when videos are stored offline.
    if (!settings.OfflineVideoStorage()) OzaUtils::Data::Connectivity::ConnectivityChecker::CheckInternet();

    if (loadingScreenTemplate) Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(loadingScreenTemplate);

    // Sets the level only when it differs from the stored one, so an unchanged level costs no
    // switch.
    if (engine::QualitySettings::level() != settings.QualityLevel()) engine::QualitySettings::setLevel(settings.QualityLevel());

    auto sound = Sound::SoundManager::getInstance();
    const std::pair<const char*, float> volumes[] = {{Sound::SoundManager::BACKGROUND, settings.backgroundVolume()},
                                                     {Sound::SoundManager::SFX, settings.sfxVolume()},
                                                     {Sound::SoundManager::VOICE, settings.voiceVolume()}};
    // Pushes the stored volumes into the sound layers. A layer the sound manager does not find is
    // skipped, and the others still get their volume.
    for (const auto& [name, volume] : volumes)
        if (auto layer = sound->getLayerByName(name)) layer->setVolume(volume);

    versionCheckDone(VersionCheckState::OK);
}

// The state picks the log line and nothing else; each outcome, a failed check included, goes on to
// the logo.
void GlobalInit::versionCheckDone(VersionCheckState state) {
    switch (state) {
    case VersionCheckState::OK: engine::Log::info("Client has right version."); break;
    case VersionCheckState::NEWER_ON_SERVER: engine::Log::info("Server has newer version!"); break;
    default: engine::Log::info("Version check failed, move on!"); break;
    }
    openLogo();
}

void GlobalInit::openLogo() {
    // The movie configuration is created before the scene is loaded, so that it is already in
    // place when the player scene opens.
    Video::MovieConfig::Create(LOGO_MOVIE, Navigator::INTERFACE_SCENE, Navigator::INTERFACE_SCENE, false, false, false,
                               false, false, Video::MovieType::FORCED_TEMP_FILE, true);
    Navigator::getInstance().LoadLevel(Video::FullscreenPlayer::SCENE_NAME);
}

void GlobalInit::loadPrivacyPolicy() {
    const auto* settings = OzaUtils::Data::SettingsFactory::Settings();
    // With no settings registered the policy counts as not accepted, so the policy scene opens.
    Navigator::getInstance().LoadLevel(settings && settings->AcceptedPrivacyPolicy() ? Video::FullscreenPlayer::SCENE_NAME
                                                                                    : "PrivacyPolicy");
}

} // namespace OzaUtils::Interface
