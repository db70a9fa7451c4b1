/*
 * Gives a state a background painted beneath its members, by a sprite on the tile path or a camera
 * fill on the blit path, and lets it close itself through its parent.
 */
#include "tovrina/TovSubState.h"
#include "tovrina/TovG.h"
#include "tovrina/system/TovBGSprite.h"

namespace tovrina {

TovSubState::TovSubState() : TovState() {
    if (TovG::renderTile) {
        _bgSprite = std::make_shared<system::TovBGSprite>();
        _bgSprite->setPixel(_bgColor);  // transparent until init gives the colour
    }
}

void TovSubState::init(int bgColor) { set_bgColor(bgColor); }

TovSubState::~TovSubState() = default;

void TovSubState::close() {
    auto parent = _parentState.lock();
    // Does nothing once the parent is gone or shows another sub-state, which must stay open.
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

void TovSubState::destroy() {
    TovState::destroy();
    closeCallback = nullptr;
    _parentState.reset();
    _bgSprite = nullptr;  // dropped, not destroyed
}

void TovSubState::draw() {
    if (TovG::renderBlit) drawBlitBackground();
    else if (_bgSprite) _bgSprite->draw();
    TovState::draw();
}

int TovSubState::set_bgColor(int value) {
    // After destroy() there is no sprite, and the colour is only stored.
    if (TovG::renderTile && _bgSprite) _bgSprite->setPixel(value);
    _bgColor = value;
    return value;
}

}  // namespace tovrina
