/*
 * Runs a timed logo animation on the platform stage and then hands over to the next state. create
 * saves and overrides global settings, starts one timer per logo piece and builds the display
 * objects; each timer tick draws the piece chosen by _curPart. The fifth tick starts two fades,
 * and the end of the logo's fade calls onComplete, which restores the settings, takes the objects
 * off the stage and switches state.
 */
#include "tovrina/system/TovSplash.h"

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/text/TextFormat.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/system/TovAssets.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/TweenOptions.h"
#include "tovrina/tweens/misc/VarTween.h"
#include "tovrina/util/TovTimer.h"

namespace tovrina::system {

const runtime::ClassInfo* TovSplash::nextState = nullptr;

namespace {

const char* const kName = "Tovrina";

// Gives null while there is no root object, so callers check the result before using it.
platform::display::Stage* stage() {
    auto root = platform::Lib::current();
    return root ? root->get_stage() : nullptr;
}

}  // namespace

TovSplash::TovSplash(int maxSize) : TovState(maxSize) { _curPart = 0; }

void TovSplash::create() {
    _cachedBgColor = TovG::cameras->get_bgColor();
    TovG::cameras->set_bgColor(static_cast<int>(0xFF000000u));
    _cachedTimestep = TovG::fixedTimestep;
    TovG::fixedTimestep = false;
    _cachedAutoPause = TovG::autoPause;
    TovG::autoPause = false;
    // Unlike the three settings above, the keyboard's earlier value is not saved; onComplete turns
    // it on regardless.
    if (TovG::keys) TovG::keys->enabled = false;

    // Seconds from now for each piece. _times, _colors and _functions run in parallel, and the
    // timers carry no index: the tick count in _curPart selects the entry, so the times must stay
    // ascending.
    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    _functions = {&TovSplash::drawGreen, &TovSplash::drawYellow, &TovSplash::drawRed, &TovSplash::drawBlue,
                  &TovSplash::drawLightBlue};
    // The timers hold the state weakly: a splash destroyed before they fire is never called.
    std::weak_ptr<TovBasic> self = weak_from_this();
    for (double time : _times) {
        util::TovTimer::create()->start(
            time,
            [self](util::TovTimer* t) {
                if (auto s = std::static_pointer_cast<TovSplash>(self.lock())) s->timerCallback(t);
            },
            1);
    }

    auto* st = stage();
    const int w = st ? st->get_stageWidth() : 0, h = st ? st->get_stageHeight() : 0;
    _sprite = std::make_shared<platform::display::Sprite>();
    // Points into _sprite without owning anything, which is why destroy clears both together.
    _gfx = &_sprite->graphics;
    if (st) st->addChild(_sprite);
    _text = std::make_shared<platform::text::TextField>();
    _text->set_selectable(false);
    _text->set_embedFonts(true);
    platform::text::TextFormat format(std::string(TovAssets::FONT_DEFAULT), 16.0, 0xFFFFFFu);
    format.align = "center";
    _text->set_defaultTextFormat(format);
    _text->set_text(kName);
    if (st) st->addChild(_text);
    // Placed by hand once both objects exist, because onResize returns early until then.
    onResize(w, h);

    if (auto sound = TovG::sound->load(TovAssets::getSound("tovrina/sounds/tovrina"))) sound->play();
}

void TovSplash::onResize(int width, int height) {
    if (!_sprite || !_text) return;
    const double sx = TovG::game ? TovG::game->get_scaleX() : 1, sy = TovG::game ? TovG::game->get_scaleY() : 1;
    _sprite->set_x(width * 0.5);
    _sprite->set_y(height * 0.5 - 20 * sy);
    // The field is scaled by sx below, so its width is divided first: a stage 800 wide at scale 2
    // gives 400, which again covers 800 on screen.
    _text->set_width(width / sx);
    _text->set_x(0);
    // The logo's centre sits 20 scaled units above the middle and the name 80 below that centre.
    // With height 600 and sy 2, the logo is at 260 and the name at 420.
    _text->set_y(_sprite->get_y() + 80 * sy);
    _text->set_scaleX(sx);
    _sprite->set_scaleX(sx);
    _text->set_scaleY(sy);
    _sprite->set_scaleY(sy);
}

void TovSplash::timerCallback(util::TovTimer*) {
    // Also covers a tick after destroy, which empties _functions and so makes every index out of
    // range.
    if (_curPart < 0 || _curPart >= static_cast<int>(_functions.size())) return;
    (this->*_functions[static_cast<size_t>(_curPart)])();
    _text->set_textColor(static_cast<uint32_t>(_colors[static_cast<size_t>(_curPart)]));
    _text->set_text(kName);
    _curPart += 1;
    if (_curPart == 5) {
        // Logo and name fade out together; the logo's fade ends the splash.
        auto faded = runtime::Value::record();
        faded.setField("alpha", 0.0);
        std::weak_ptr<TovBasic> self = weak_from_this();
        tweens::TweenOptions withEnd;
        withEnd.ease = tweens::TovEase::quadOut;
        withEnd.onComplete = [self](tweens::TovTween* t) {
            if (auto s = std::static_pointer_cast<TovSplash>(self.lock())) s->onComplete(t);
        };
        tweens::TweenOptions plain;
        plain.ease = tweens::TovEase::quadOut;
        tweens::TovTween::tween(std::static_pointer_cast<platform::display::DisplayObject>(_sprite), faded, 3.0,
                                &withEnd);
        tweens::TovTween::tween(std::static_pointer_cast<platform::display::DisplayObject>(_text), faded, 3.0, &plain);
    }
}

void TovSplash::onComplete(tweens::TovTween*) {
    TovG::cameras->set_bgColor(_cachedBgColor);
    TovG::fixedTimestep = _cachedTimestep;
    TovG::autoPause = _cachedAutoPause;
    if (TovG::keys) TovG::keys->enabled = true;
    if (auto* st = stage()) {
        st->removeChild(_sprite.get());
        st->removeChild(_text.get());
    }
    auto next = nextState ? nextState->create<TovState>() : nullptr;
    // Falls back to a plain empty state when no next state is set or none could be created.
    if (!next) next = std::make_shared<TovState>();
    TovG::switchState(next);
    if (TovG::game) TovG::game->_gameJustStarted = true;
}

void TovSplash::destroy() {
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    TovState::destroy();
}

// Takes at least one x, y pair: the first is the starting point, the rest become lines, and an
// unpaired last value is ignored.
void TovSplash::fillPolygon(int color, std::initializer_list<double> points) {
    if (!_gfx) return;
    _gfx->beginFill(static_cast<uint32_t>(color), 1);
    auto p = points.begin();
    _gfx->moveTo(p[0], p[1]);
    for (size_t i = 2; i + 1 < points.size(); i += 2) _gfx->lineTo(p[i], p[i + 1]);
    _gfx->endFill();
}

// The engine logo's five pieces around its centre.
void TovSplash::drawGreen() {
    // The central diamond; its flattened tips are one unit wide. The four corner pieces each share
    // one slanted edge with it and together fill out a square from -50 to 50 in both directions.
    fillPolygon(0x00B922, {0, -37, 1, -37, 37, 0, 37, 1, 1, 37, 0, 37, -37, 1, -37, 0, 0, -37});
}
void TovSplash::drawYellow() { fillPolygon(0xFFC132, {-50, -50, -25, -50, 0, -37, -37, 0, -50, -25, -50, -50}); }
void TovSplash::drawRed() { fillPolygon(0xF5274E, {50, -50, 25, -50, 1, -37, 37, 0, 50, -25, 50, -50}); }
void TovSplash::drawBlue() { fillPolygon(0x3641FF, {-50, 50, -25, 50, 0, 37, -37, 1, -50, 25, -50, 50}); }
void TovSplash::drawLightBlue() { fillPolygon(0x04CDFB, {50, 50, 25, 50, 1, 37, 37, 1, 50, 25, 50, 50}); }

}  // namespace tovrina::system
