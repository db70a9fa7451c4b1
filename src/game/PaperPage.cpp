/*
 * Runs page turns with two sprites that are used again and again. `turn` starts two tweens of
 * equal length, and `settle`, called once they are over, moves the visible page back onto `shown`
 * and returns `next` below the screen.
 */
#include "game/PaperPage.h"

#include <string>

#include "runtime/Value.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/misc/VarTween.h"

std::shared_ptr<tovrina::TovSprite> PaperPage::create(double y) {
    auto sprite = tovrina::TovSprite::create(0, y);
    sprite->loadGraphic(std::string("assets/sprites/paper.png"), true, WIDTH, HEIGHT);
    sprite->animation->add("n", {0, 1, 2, 3, 4, 5}, 0, false);
    return sprite;
}

void PaperPage::slide(const std::shared_ptr<tovrina::TovSprite>& page, double y,
                      tovrina::tweens::TweenOptions::Callback done) {
    tovrina::tweens::TweenOptions options;
    options.ease = tovrina::tweens::TovEase::cubeOut;
    options.onComplete = std::move(done);
    runtime::Value values = runtime::Value::record();
    values.setField("y", y);
    tovrina::tweens::TovTween::tween(page, values, TURN_SECONDS, &options);
}

void PaperPage::turn(const std::shared_ptr<tovrina::TovSprite>& shown, const std::shared_ptr<tovrina::TovSprite>& next,
                     int index, tovrina::tweens::TweenOptions::Callback done) {
    next->animation->play(std::string("n"), true, false, index);
    slide(shown, -HEIGHT);
    // Only this slide carries `done`, so one turn reports its end once.
    slide(next, 0, std::move(done));
}

void PaperPage::settle(const std::shared_ptr<tovrina::TovSprite>& shown,
                       const std::shared_ptr<tovrina::TovSprite>& next, int index) {
    // The frame of `next` must be read before the last line changes it. With `next` on page 2 and
    // `index` 3, `shown` ends on 2 and `next` on 3. Passing a sheet frame as an animation index
    // works because "n" lists frames 0 to 5 in order.
    shown->animation->play(std::string("n"), true, false, next->animation->frameIndex);
    shown->set_y(0);
    next->set_y(HEIGHT);
    next->animation->play(std::string("n"), true, false, index);
}
