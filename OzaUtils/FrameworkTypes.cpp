/*
 * Adds the framework's components to the engine's registry, each under the short text name by
 * which a scene file refers to it. One function does all the work and nothing registers itself
 * during static initialisation, so including a component's header here is not enough: it also
 * needs its own add call. The same pass hands the engine a hook that switches analytics off, which
 * has to be in place before the first scene loads.
 */
#include "OzaUtils/FrameworkTypes.h"

#include "OzaUtils/Common/OZACam.h"
#include "OzaUtils/Common/StandaloneRoutineHelper.h"
#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"
#include "OzaUtils/Events/ArbitraryEvent.h"
#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Events/NumberDisplayMouseEvent.h"
#include "OzaUtils/Events/ParticleSystemEvent.h"
#include "OzaUtils/Events/SequenceMouseEvent.h"
#include "OzaUtils/Events/SpriteMouseEvent.h"
#include "OzaUtils/Events/TweenCallbackHelper.h"
#include "OzaUtils/Data/RedundantFileWriter.h"
#include "OzaUtils/Interface/AndroidInit.h"
#include "OzaUtils/Interface/CapitolInterface/Element.h"
#include "OzaUtils/Interface/Events/NavigationEventManager.h"
#include "OzaUtils/Interface/InterfacePlayList/CapButtonResolver.h"
#include "OzaUtils/Interface/GlobalInit.h"
#include "OzaUtils/Interface/LoadingScreen.h"
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"
#include "OzaUtils/Interface/ProductConfig.h"
#include "OzaUtils/Interface/ServicesInit.h"
#include "OzaUtils/Interface/Video/DefaultVideoPlayerNavigator.h"
#include "OzaUtils/Interface/Video/FullscreenPlayer.h"
#include "OzaUtils/Interface/Video/VideoControlElement.h"
#include "OzaUtils/Interface/Video/VideoControlsManager.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/ClickablePageArea.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/DefaultAreaManager.h"
#include "OzaUtils/Interface/VirtualRevista/ContentButton.h"
#include "OzaUtils/Interface/VirtualRevista/VirtualRevista.h"
#include "OzaUtils/Sound/SoundManagerEventProccessor.h"
#include "OzaUtils/Visual/Blinker.h"
#include "OzaUtils/Visual/ObjectResetter.h"
#include "OzaUtils/Visual/ObjectSequence.h"
#include "OzaUtils/Visual/ObjectSequenceNumberDisplay.h"
#include "OzaUtils/Visual/ParticleSystemCleaner.h"
#include "OzaUtils/Visual/ScalePulser.h"
#include "OzaUtils/Visual/TweenCleaner.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

namespace OzaUtils {

// Works through the process-wide registry instance, so it returns nothing and keeps no list of its
// own. A new component needs two edits in this file, its include and its add call.
void registerFrameworkTypes() {
    auto& registry = engine::ComponentRegistry::instance();
    // The template argument ties the entry to the C++ class and the text is what scenes hold. The
    // two are independent: a class can be renamed freely as long as its text stays the same, while
    // changing the text cuts off scenes that use it.
    registry.add<Common::OZACam>("OZACam");
    registry.add<Common::StandaloneRoutineHelper>("StandaloneRoutineHelper");
    registry.add<Data::RedundantFileWriter>("RedundantFileWriter");
    // The spelling of the text counts as data, since it has to match the scene files letter for
    // letter.
    registry.add<Events::MouseEventProccessor>("MouseEventProccessor");
    registry.add<Events::MouseEventSystem>("MouseEventSystem");
    registry.add<Events::SpriteMouseEvent>("SpriteMouseEvent");
    registry.add<Events::SequenceMouseEvent>("SequenceMouseEvent");
    registry.add<Events::NumberDisplayMouseEvent>("NumberDisplayMouseEvent");
    registry.add<Sound::SoundManagerEventProccessor>("SoundManagerEventProccessor");
    registry.add<Visual::ObjectSequence>("ObjectSequence");
    registry.add<Visual::ObjectSequenceNumberDisplay>("ObjectSequenceNumberDisplay");
    // Effects
    registry.add<Events::ParticleSystemEvent>("ParticleSystemEvent");
    registry.add<Events::ArbitraryEvent>("ArbitraryEvent");
    // Only the name is given here. What a scene can reach inside the type is listed by the type
    // itself, here dispatchWithCurrent in TweenCallbackHelper::describe().
    registry.add<Events::TweenCallbackHelper>("TweenCallbackHelper");
    registry.add<Visual::ParticleSystemCleaner>("ParticleSystemCleaner");
    registry.add<Visual::TweenCleaner>("TweenCleaner");
    registry.add<Visual::Blinker>("Blinker");
    registry.add<Visual::ScalePulser>("ScalePulser");
    registry.add<Visual::ObjectResetter>("ObjectResetter");
    // Start-up and navigation
    static const bool analyticsHooked = [] {
        // This runs inside the initialiser of a function-local static, so it happens on the first
        // call only; a repeated call would go through the add lines again but not queue the hook
        // twice. The function is passed as a pointer and is not run at this point. The returned
        // true merely gives the static a value.
        engine::Runtime::addBeforeFirstSceneHook(Interface::AndroidInit::DisableAnalytcs);
        return true;
    }();
    (void)analyticsHooked;
    registry.add<Interface::ProductConfig>("ProductConfig");
    registry.add<Interface::GlobalInit>("GlobalInit");
    registry.add<Interface::ServicesInit>("ServicesInit");
    registry.add<Interface::LoadingScreen>("LoadingScreen");
    registry.add<Interface::Events::NavigationEventManager>("NavigationEventManager");
    registry.add<Interface::Navigation::SceneInitMonitor>("SceneInitMonitor");
    // Video
    registry.add<Interface::Video::FullscreenPlayer>("FullscreenPlayer");
    registry.add<Interface::Video::DefaultVideoPlayerNavigator>("DefaultVideoPlayerNavigator");
    registry.add<Interface::Video::VideoControlElement>("VideoControlElement");
    registry.add<Interface::Video::VideoControlsManager>("VideoControlsManager");
    // Chapter interface
    registry.add<Interface::InterfacePlayList::CapButtonResolver>("CapButtonResolver");
    // The names carry no namespace, so a general one such as this takes up "Element" for the whole
    // registry; another component needs a different text.
    registry.add<Interface::CapitolInterface::Element>("Element");
    // Virtual magazine
    registry.add<Interface::VirtualRevista::VirtualRevista>("VirtualRevista");
    registry.add<Interface::VirtualRevista::ContentButton>("ContentButton");
    registry.add<Interface::VirtualRevista::Areas::ClickablePageArea>("ClickablePageArea");
    registry.add<Interface::VirtualRevista::Areas::DefaultAreaManager>("DefaultAreaManager");
    // Connectivity
    registry.add<Data::Connectivity::ConnectivityChecker>("ConnectivityChecker");
}

} // namespace OzaUtils
