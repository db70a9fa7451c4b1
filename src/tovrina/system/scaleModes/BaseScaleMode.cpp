/*
 * Turns a stage size into a game size, a scale and an offset, and puts the game object at that
 * offset. onMeasure runs the whole chain: the overridable updateGameSize picks the occupied area,
 * and the scale and the offset follow from it. The alignment setters rerun only the offset of
 * their own axis, on the sizes already stored.
 */
#include "tovrina/system/scaleModes/BaseScaleMode.h"
#include <cmath>
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"

namespace tovrina::system::scaleModes {

BaseScaleMode::BaseScaleMode()
    : deviceSize(math::TovPoint::get()),
      gameSize(math::TovPoint::get()),
      scale(math::TovPoint::get()),
      offset(math::TovPoint::get()) {}

// The points are simply released: a scale mode lives as long as the program, and at its end the
// point pool may already be gone.
BaseScaleMode::~BaseScaleMode() = default;

void BaseScaleMode::onMeasure(int width, int height) {
    // The logical size goes back to its initial value first, because the scale, and a subclass's
    // updateGameSize, are computed from it.
    TovG::width = TovG::initialWidth;
    TovG::height = TovG::initialHeight;
    updateGameSize(width, height);
    deviceSize->set(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int width, int height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int width, int height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
    // A game area 1280 wide over a logical width of 640 gives a scale of 2 at zoom 1, and of 1 at
    // zoom 2.
    scale->set_x(gameSize->get_x() / (TovG::width * TovG::initialZoom));
    scale->set_y(gameSize->get_y() / (TovG::height * TovG::initialZoom));
    updateOffsetX();
    updateOffsetY();
}

void BaseScaleMode::updateOffsetX() {
    double spare = deviceSize->get_x() - gameSize->get_x();
    switch (horizontalAlign) {
        case util::TovHorizontalAlign::LEFT: offset->set_x(0); break;
        // Half the spare space, rounded up: 5 gives 3. When the game is wider than the stage the
        // spare is negative, and -5 gives -2.
        case util::TovHorizontalAlign::CENTER: offset->set_x(runtime::ceilInt(spare * 0.5)); break;
        case util::TovHorizontalAlign::RIGHT: offset->set_x(spare); break;
    }
}

void BaseScaleMode::updateOffsetY() {
    double spare = deviceSize->get_y() - gameSize->get_y();
    switch (verticalAlign) {
        case util::TovVerticalAlign::TOP: offset->set_y(0); break;
        case util::TovVerticalAlign::CENTER: offset->set_y(runtime::ceilInt(spare * 0.5)); break;
        case util::TovVerticalAlign::BOTTOM: offset->set_y(spare); break;
    }
}

void BaseScaleMode::updateGamePosition() {
    if (!TovG::game) return;
    TovG::game->set_x(offset->get_x());
    TovG::game->set_y(offset->get_y());
}

util::TovHorizontalAlign BaseScaleMode::set_horizontalAlign(util::TovHorizontalAlign value) {
    horizontalAlign = value;
    if (offset) {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

util::TovVerticalAlign BaseScaleMode::set_verticalAlign(util::TovVerticalAlign value) {
    verticalAlign = value;
    if (offset) {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

}  // namespace tovrina::system::scaleModes
