/*
 * Shows the opening pages and then the title menu on two paper sprites. While `timer` is above 0 a
 * page stays up; then turnPage() sets it to -1 for the length of the turn, and endTween() moves
 * `place` on and starts the next wait. Once `place` is TITLE, updateMenu() reads the keys, and
 * both choices leave through the same fade into a GameState built from `save`.
 */
#include "game/MenuState.h"

#include "game/GameState.h"
#include "game/PaperPage.h"
#include "game/SaveRecord.h"
#include "runtime/Value.h"
#include "tessik/effects/TesShakeSprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/util/TovSave.h"

using tovrina::TovG;
using tovrina::TovSprite;

namespace {

constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);

// The page shown after page `place`: after page 1 comes the title picture.
int nextPage(int place) {
    int index = place + 1;
    // Page 0 leads to 1 and page 1 straight to TITLE, which also follows itself.
    if (index == 2 || index > MenuState::TITLE) index = MenuState::TITLE;
    return index;
}

}  // namespace

void MenuState::checkFullscreen() {
    if (TovG::keys->justPressed->get_F4()) TovG::set_fullscreen(!TovG::get_fullscreen());
}

std::function<void()> MenuState::later(void (MenuState::*method)()) {
    std::weak_ptr<TovBasic> self = weak_from_this();
    return [self, method] {
        if (auto alive = self.lock()) (static_cast<MenuState&>(*alive).*method)();
    };
}

void MenuState::create() {
    save = SaveRecord::load();
    // The game is played with the keyboard: no cursor is shown over it.
    TovG::mouse->set_visible(false);
    tovrina::TovState::create();
    paper1 = PaperPage::create(0);
    paper2 = PaperPage::create(PaperPage::HEIGHT);
    paper1->animation->play(std::string("n"), true, false, 0);
    TovG::sound->playMusic("assets/music/theme.ogg", GameState::MUSIC_VOLUME, true);
    TovG::sound->music->set_volume(0);
    TovG::sound->music->fadeIn(1, 0, GameState::MUSIC_VOLUME);
    TovG::camera->fade(kBlack, 1, true);
    add(paper2);
    add(paper1);
}

void MenuState::update(double elapsed) {
    tovrina::TovState::update(elapsed);
    checkFullscreen();
    if (place == TITLE) {
        updateMenu();
        return;
    }
    if (timer > 0) {
        timer -= TovG::elapsed;
        // Z cuts the wait short; the page turns on the next update.
        if (TovG::keys->justPressed->get_Z()) timer = 0;
        return;
    }
    // -1 means a turn is under way; without this test a new one would start on every update.
    if (timer != -1) turnPage();
}

void MenuState::turnPage() {
    timer = -1;
    std::weak_ptr<TovBasic> self = weak_from_this();
    PaperPage::turn(paper1, paper2, nextPage(place), [self](tovrina::tweens::TovTween* tween) {
        if (auto alive = self.lock()) static_cast<MenuState&>(*alive).endTween(tween);
    });
}

void MenuState::endTween(tovrina::tweens::TovTween*) {
    // Has to come before `place` changes, so that nextPage() names the same page that turnPage()
    // turned to.
    PaperPage::settle(paper1, paper2, nextPage(place));
    timer = 2;
    place = place + 1;
    if (place == 2) place = TITLE;
}

void MenuState::updateMenu() {
    auto& anim = *paper1->animation;
    // Still "n" on the menu's first update: the choice picture is set up and the update ends, so a
    // key pressed now is not taken as a choice. The frame played is the selection, 0 or 1.
    if (anim.get_name() == "n") {
        anim.add("c", {6, 7}, 0, false);
        anim.play(std::string("c"), true, false, 0);
        TovG::sound->play("assets/sounds/blip.ogg");
        selection = 0;
        return;
    }
    // A choice has been made and the fade is running; further keys are ignored.
    if (selection == -1) return;
    auto& just = *TovG::keys->justPressed;
    if (just.get_DOWN() && selection != 1) {
        selection = 1;
        TovG::sound->play("assets/sounds/blip.ogg");
        anim.play(std::string("c"), true, false, 1);
    }
    if (just.get_UP() && selection != 0) {
        selection = 0;
        TovG::sound->play("assets/sounds/blip.ogg");
        anim.play(std::string("c"), true, false, 0);
    }
    if (!just.get_Z()) return;
    if (selection == 0) {
        selection = -1;
        newGame();
    } else if (SaveRecord::hasGame(save->data)) {
        selection = -1;
        leave();
    } else {
        // No game to continue: `selection` stays 1, so the player can choose again.
        tessik::effects::TesShakeSprite::shake(paper1, 0.5, 0.5, 2, 0.01, true);
        TovG::sound->play("assets/sounds/hurt.ogg");
    }
}

void MenuState::newGame() {
    // The new game is played from the record in memory whatever the disk does; a record that could
    // not be written is told as the statue tells it.
    if (!SaveRecord::writeNewGame(*save)) TovG::sound->play("assets/sounds/hurt.ogg");
    leave();
}

void MenuState::leave() {
    // The theme fades out with the picture and then stops: nothing keeps playing it unheard.
    std::weak_ptr<tovrina::system::TovSound> music = TovG::sound->music;
    TovG::sound->music->fadeOut(1, 0, [music](tovrina::tweens::TovTween*) {
        if (auto theme = music.lock()) theme->stop();
    });
    // Lasts slightly longer than the music's 1 second, so the theme has faded out before the state
    // is switched.
    TovG::camera->fade(kBlack, 1.01, false, later(&MenuState::newState));
}

// A new game takes this way too, since newGame() has already put its start into the record.
void MenuState::newState() { TovG::switchState(GameState::resume(save)); }
