/*
 * Plays the closing pages by a timer, with the theme fading in. update counts down and calls
 * turnPage, which starts a tween; its end calls endTween, which settles the two papers and
 * restarts the timer. The victory page stays 7 seconds and the credits 6, and then LAST_PAGE stops
 * the cycle.
 */
#include "game/Ending.h"

#include <string>

#include "game/GameState.h"
#include "game/MenuState.h"
#include "game/PaperPage.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

using tovrina::TovG;

namespace {

constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);

}  // namespace

std::shared_ptr<Ending> Ending::make() {
    auto ending = TovSubState::make<Ending>(kBlack);
    ending->build();
    return ending;
}

void Ending::build() {
    paper1 = PaperPage::create(0);
    paper2 = PaperPage::create(PaperPage::HEIGHT);
    TovG::sound->playMusic("assets/music/theme.ogg", GameState::MUSIC_VOLUME, true);
    TovG::sound->music->set_volume(0);
    TovG::sound->music->fadeIn(1, 0, GameState::MUSIC_VOLUME);
    TovG::camera->fade(kBlack, 1, true);
    paper1->animation->play(std::string("n"), true, false, place);
    add(paper2);
    add(paper1);
    // The pages stay on the screen wherever the camera looks.
    paper1->scrollFactor->set(0, 0);
    paper2->scrollFactor->set(0, 0);
}

void Ending::update(double elapsed) {
    TovSubState::update(elapsed);
    MenuState::checkFullscreen();
    if (place == LAST_PAGE) return;
    if (timer > 0) timer -= TovG::elapsed;
    else if (timer != -1) turnPage();
}

void Ending::turnPage() {
    timer = -1;
    // The tween's callback holds a weak pointer, so it neither keeps a closed ending alive nor
    // calls into a destroyed one.
    std::weak_ptr<TovBasic> self = weak_from_this();
    PaperPage::turn(paper1, paper2, place + 1, [self](tovrina::tweens::TovTween* tween) {
        if (auto alive = self.lock()) static_cast<Ending&>(*alive).endTween(tween);
    });
}

void Ending::endTween(tovrina::tweens::TovTween*) {
    // Uses the same page number as turnPage, so it must come before `place` moves on.
    PaperPage::settle(paper1, paper2, place + 1);
    timer = 6;
    place = place + 1;
}
