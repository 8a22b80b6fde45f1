/*
 * Turns the last score into lit stars, then offers replay and return to the magazine. Start
 * registers the star sound, wires and hides both buttons and launches DisplayStars, which does the
 * rest on a timeline: a pause, the stars growing one after another, a second pause, then the
 * buttons sliding in. Each lit star also gets its own delayed sound and a DoSpawnStars routine for
 * its burst.
 */
#include "worksheets/Intro/Outro.h"

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using OzaUtils::Events::MouseEventType;
using OzaUtils::Interface::Navigation::Navigator;
using OzaUtils::Sound::SoundManager;

namespace {
// Where the buttons slide from and to, along x.
constexpr float NEXT_FROM_X = 12.0f, NEXT_TO_X = 7.4f;
constexpr float RELOAD_FROM_X = -10.72f, RELOAD_TO_X = -8.56f;
constexpr double BUTTON_SLIDE_SECONDS = 0.5;
constexpr double STARS_FX_LIFETIME = 2.0;

// Only x changes: y and z come from where the button was placed in the scene. The button is
// activated here because ListenTo left it inactive.
void slideX(engine::GameObject& button, float fromX, float toX) {
    button.setActive(true);
    const engine::Vec3 at = button.transform().position();
    engine::Tweens::move(button.transform(), {toX, at.y, at.z}, BUTTON_SLIDE_SECONDS)
        .from(engine::Vec3{fromX, at.y, at.z})
        .setEase(engine::Ease::OutExpo);
}
} // namespace

void Outro::Start() {
    // The sound manager is the exercise's: the Outro does not reset it.
    starFXSoundClip = SoundManager::getInstance()->addSound(starFXClip, SoundManager::SFX);
    if (nextButton) ListenTo(*nextButton, &Outro::DoNext);
    if (reloadButton) ListenTo(*reloadButton, &Outro::DoReload);
    startRoutine(DisplayStars());
}

// The handler is a member pointer, so both buttons share this wiring. The button is hidden
// afterwards and cannot be used until slideX shows it.
void Outro::ListenTo(engine::GameObject& button, void (Outro::*handler)(engine::GameObject&, MouseEventType)) {
    auto* events = button.getComponent<OzaUtils::Events::MouseEventSystem>();
    if (!events) events = button.addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([this, handler](engine::GameObject& target, MouseEventType type) { (this->*handler)(target, type); },
                                 *this);
    button.setActive(false);
}

engine::Routine Outro::DisplayStars() {
    if (!testing) SCORE = OzaUtils::Interface::StarsScoreHelper::GetScore();
    co_await engine::WaitSeconds{1.0};

    // The position of SCORE in the table is the number of lit stars. With 0, 50, 75, 100 a score
    // of 75 is found at 2, so stars 0 and 1 light up; 60 is not found and gives -1.
    const auto found = std::find(scores.begin(), scores.end(), SCORE);
    // A score outside the table lights no star.
    const int litStars = found == scores.end() ? -1 : static_cast<int>(found - scores.begin());
    for (size_t i = 0; i < starSequence.size(); ++i) {
        OzaUtils::Visual::ObjectSequence* star = starSequence[i].get();
        if (!star) continue;
        const int index = static_cast<int>(i);
        // Stars 0, 1 and 2 start at 0, 0.5 and 1 second. An empty slot is skipped but keeps its
        // turn, so later stars do not move up.
        const float delay = static_cast<float>(index) * SCALE_DELAY_FACTOR;
        const float end = index == MIDDLE_INDEX ? MIDDLE_SCALE_END_VALUE : SCALE_END_VALUE;
        engine::Tweens::scale(star->transform(), {end, end, 1}, SCALE_DURATION)
            .from(engine::Vec3{0, 0, 1})
            .setEase(EASY_TYPE)
            .setDelay(delay);
        if (index < litStars) {
            star->setCurrentChildIndex(STAR_INDEX);
            // Sound and burst use the star's own delay, so they come as it begins to grow.
            if (starFXSoundClip) startRoutine(SoundManager::PlayWithDelay(starFXSoundClip, delay));
            startRoutine(DoSpawnStars(&star->gameObject(), delay));
        }
    }
    // With three stars and the default duration the last one is full size after 1.5 seconds,
    // inside this wait. More stars or a longer SCALE_DURATION would need a longer wait to keep the
    // buttons last.
    co_await engine::WaitSeconds{2.0};

    if (nextButton) slideX(*nextButton, NEXT_FROM_X, NEXT_TO_X);
    if (reloadButton) slideX(*reloadButton, RELOAD_FROM_X, RELOAD_TO_X);
}

engine::Routine Outro::DoSpawnStars(engine::Ref<engine::GameObject> target, float delay) {
    co_await engine::WaitSeconds{delay};
    // Checked after the delay, not before, as the star may have gone in the meantime.
    if (!starsFX || !target) co_return;
    engine::GameObject* burst = engine::instantiate(*starsFX, target->transform().position(), transform().rotation());
    // The burst is over well within its longest particle life.
    if (burst) engine::destroy(burst, STARS_FX_LIFETIME);
}

void Outro::DoReload(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    Navigator& navigator = Navigator::getInstance();
    navigator.LoadLevel(navigator.previouseScene);
}

void Outro::DoNext(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    Navigator::getInstance().LoadLevel("VirtualRevista");
}
