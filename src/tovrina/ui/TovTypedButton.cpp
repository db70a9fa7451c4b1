/*
 * Turns a sprite into a button with three statuses, each with its own animation, label offset and
 * label alpha. Each update of a visible button tests the mouse against its cameras and calls the
 * down, over or out handler, while the up handler is driven by the stage's mouse-up event.
 * Handlers change the status at once; the animation follows at the end of the update. The label is
 * a separate sprite that shares the button's scroll factor and is placed, faded and drawn by the
 * button.
 */
#include "tovrina/ui/TovTypedButton.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/graphics/atlas/TovNode.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/input/TovPointer.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/input/mouse/TovMouseButton.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::ui {

using Button = TovTypedButton<TovSprite>;
using _TovButton::TovButtonEvent;
using math::TovPoint;
using util::TovDestroyUtil;

std::shared_ptr<Button> Button::create(double X, double Y, Callback OnClick) {
    std::shared_ptr<Button> made(new Button());
    made->initButton(X, Y, std::move(OnClick));
    return made;
}

// The three lists are indexed by status: normal, highlight, pressed. A pressed label sits one
// pixel lower and is drawn at half alpha.
Button::TovTypedButton()
    : labelAlphas{0.8, 1.0, 0.5}, statusAnimations{"normal", "highlight", "pressed"}, mouseButtons{-1} {
    labelOffsets = {TovPoint::get(0, 0), TovPoint::get(0, 0), TovPoint::get(0, 1)};
}

Button::~TovTypedButton() {
    // A button dropped without destroy leaves no stage listener that would call into freed memory.
    listenToStage(false);
}

void Button::initButton(double X, double Y, Callback OnClick) {
    TovSprite::init(X, Y, std::nullopt);
    loadDefaultGraphic();
    // The click callback hangs on the release, not on the press.
    onUp = std::make_shared<TovButtonEvent>(std::move(OnClick));
    onDown = std::make_shared<TovButtonEvent>();
    onOver = std::make_shared<TovButtonEvent>();
    onOut = std::make_shared<TovButtonEvent>();
    set_status(NORMAL);
    // Fixed on the screen whatever the camera's scroll.
    scrollFactor->set(0, 0);
    // The stage must be stored first, because listenToStage does nothing without one.
    stage_ = TovG::get_stage();
    listenToStage(true);
    input = std::make_shared<input::TovInput>(0);
}

void Button::listenToStage(bool listen) {
    // Asking for the state already in force does nothing, so destroy and the destructor can both
    // stop listening.
    if (listen == listening_ || !stage_) return;
    // A stage that is no longer the platform's took its listeners along.
    if (!listen && TovG::get_stage() != stage_) {
        listening_ = false;
        return;
    }
    auto l = platform::events::listener(this, &Button::onUpEventListener);
    if (listen) stage_->addEventListener(platform::events::MouseEvent::MOUSE_UP, l);
    else stage_->removeEventListener(platform::events::MouseEvent::MOUSE_UP, l);
    listening_ = listen;
}

// ---- the sprite's operations ---------------------------------------------------------------------

void Button::update(double elapsed) {
    TovSprite::update(elapsed);
    if (input) input->update();
    // A hidden button still advances its input record but ignores the mouse and keeps its
    // animation.
    if (!visible) return;
    updateButton();
    // Play the animation on a change only; if the status changes several times in one update, just
    // the last one shows.
    if (lastStatus != status) {
        updateStatusAnimation();
        lastStatus = status;
    }
}

void Button::draw() {
    TovSprite::draw();
    if (_spriteLabel && _spriteLabel->visible) {
        // The label takes the button's cameras at each draw, so a change of cameras reaches it
        // too. It is drawn second, on top of the button.
        _spriteLabel->set_cameras(_cameras);
        _spriteLabel->draw();
    }
}

void Button::destroy() {
    if (_spriteLabel) {
        auto label = _spriteLabel;
        // Give the label its own scroll factor before it is destroyed, since the button goes on
        // using the shared point until its own destroy.
        detachLabel(*label);
        label->destroy();
    }
    setSpriteLabel(nullptr);
    onUp = TovDestroyUtil::destroy(onUp);
    onDown = TovDestroyUtil::destroy(onDown);
    onOver = TovDestroyUtil::destroy(onOver);
    onOut = TovDestroyUtil::destroy(onOut);
    TovDestroyUtil::putArray(labelOffsets);
    labelAlphas.clear();
    currentInput = nullptr;
    input = nullptr;
    listenToStage(false);
    TovSprite::destroy();
}

double Button::set_x(double value) {
    // The sprite's setter goes first, because the label is placed from the updated x.
    TovSprite::set_x(value);
    updateLabelPosition();
    return x;
}

double Button::set_y(double value) {
    TovSprite::set_y(value);
    updateLabelPosition();
    return y;
}

double Button::set_alpha(double value) {
    TovSprite::set_alpha(value);
    updateLabelAlpha();
    return alpha;
}

void Button::graphicLoaded() {
    setupAnimation("normal", NORMAL);
    setupAnimation("highlight", HIGHLIGHT);
    setupAnimation("pressed", PRESSED);
}

// ---- label and status ----------------------------------------------------------------------------

std::shared_ptr<TovSprite> Button::setSpriteLabel(std::shared_ptr<TovSprite> value) {
    // The old label may live on elsewhere, so it must stop sharing the button's point. Setting the
    // same label again skips this.
    if (_spriteLabel && _spriteLabel != value) detachLabel(*_spriteLabel);
    if (value && value->scrollFactor != scrollFactor) {
        // The label stays fixed on the screen with the button: it shares the button's point.
        TovDestroyUtil::put(value->scrollFactor);
        value->scrollFactor = scrollFactor;
    }
    _spriteLabel = value;
    // Only the position is brought up to date here; the label's alpha waits for the next change of
    // status or alpha.
    updateLabelPosition();
    return value;
}

void Button::detachLabel(TovSprite& label) {
    // The copy has the same values, so the label scrolls as before but no longer changes with the
    // button.
    if (label.scrollFactor && label.scrollFactor == scrollFactor)
        label.scrollFactor = TovPoint::get(scrollFactor->get_x(), scrollFactor->get_y());
}

int Button::set_status(int value) {
    status = value;
    // Only the alpha follows at once. The label's offset for the new status is applied when the
    // position is next set, and the animation in the next visible update.
    updateLabelAlpha();
    return status;
}

void Button::updateLabelPosition() {
    if (!_spriteLabel) return;
    auto offset = atStatus(labelOffsets, status);
    if (!offset || !*offset) return;
    // The corner is rounded down before the offset is added: x = 10.7 with offset -1 puts the
    // label at 9.
    double left = pixelPerfectPosition ? std::floor(x) : x;
    double top = pixelPerfectPosition ? std::floor(y) : y;
    _spriteLabel->set_x(left + (*offset)->get_x());
    _spriteLabel->set_y(top + (*offset)->get_y());
}

void Button::updateLabelAlpha() {
    if (!_spriteLabel) return;
    // A button alpha of 0.5 and a factor of 0.8 give the label 0.4.
    if (auto factor = atStatus(labelAlphas, status)) _spriteLabel->set_alpha(alpha * *factor);
}

bool Button::stampOnAtlas(graphics::atlas::TovAtlas& atlas) {
    if (!graphic || !graphic->bitmap) return false;
    auto node = atlas.addNode(graphic->bitmap, graphic->key);
    if (!node) return false;
    // The looks keep their size: the tiles of the current frames, or the frame shown now.
    auto tiles = std::dynamic_pointer_cast<graphics::frames::TovTileFrames>(frames);
    // Read the tile size before set_frames replaces the frames it comes from. The copy is a pooled
    // point and goes back after the cut.
    auto tileSize = tiles && tiles->tileSize ? TovPoint::get(tiles->tileSize->get_x(), tiles->tileSize->get_y())
                                             : TovPoint::get(frameWidth, frameHeight);
    auto cut = node->getTileFrames(*tileSize);
    tileSize->put();
    if (cut) set_frames(cut);
    if (!_spriteLabel) return true;
    auto& labelGraphic = _spriteLabel->graphic;
    auto labelNode = labelGraphic ? atlas.addNode(labelGraphic->bitmap, labelGraphic->key) : nullptr;
    // False here means that the label did not get a place; the button itself may already be using
    // the atlas by then.
    if (!labelNode) return false;
    if (auto frame = labelNode->getImageFrame()) _spriteLabel->set_frames(frame);
    return true;
}

void Button::loadDefaultGraphic() { loadGraphic(std::string(DEFAULT_GRAPHIC), true, 80, 20); }

void Button::setupAnimation(const std::string& name, int frameIndex) {
    if (!animation) return;
    // A graphic with fewer frames than statuses reuses its last one: with a single frame, each
    // status shows frame 0.
    frameIndex = std::min(frameIndex, numFrames - 1);
    animation->add(name, {frameIndex});
}

void Button::updateStatusAnimation() {
    if (!animation) return;
    if (auto name = atStatus(statusAnimations, status)) animation->play(*name);
}

// ---- the mouse -----------------------------------------------------------------------------------

bool Button::checkMouseOverlap() {
    auto cameras = get_cameras();
    if (!cameras || !TovG::mouse) return false;
    auto list = *cameras;  // a handler may change the button's cameras
    auto buttons = mouseButtons;
    for (const auto& camera : list) {
        for (int32_t id : buttons) {
            auto record = input::mouse::TovMouseButton::getByID(id);
            // The first hit ends the search, so one check updates the status at most once, however
            // many cameras or mouse buttons match.
            if (record && checkInput(*TovG::mouse, record, record->justPressedPosition.get(), camera)) return true;
        }
    }
    return false;
}

bool Button::checkInput(input::TovPointer& pointer, const InputPtr& record, TovPoint* justPressedPosition,
                        const std::shared_ptr<TovCamera>& camera) {
    // A press that has moved further than maxInputMovement counts as off the button, so
    // updateButton then calls the out handler. With a limit of 10, a move of 12 fails, but only
    // for the input that pressed this button. An infinite limit turns the test off.
    if (std::isfinite(maxInputMovement) && justPressedPosition) {
        auto screen = pointer.getScreenPosition(nullptr, TovPoint::get());
        double moved = screen->distanceTo(*justPressedPosition);
        screen->put();
        if (moved > maxInputMovement && record == currentInput) return false;
    }
    auto world = pointer.getWorldPosition(camera, TovPoint::weak());
    if (!overlapsPoint(*world, true, camera)) return false;
    updateStatus(record);
    return true;
}

void Button::updateStatus(const InputPtr& record) {
    // A new press counts in any status. Otherwise only a normal button reacts: an input already
    // held presses it if swiping is allowed, and anything else highlights it.
    if (record->get_justPressed()) {
        currentInput = record;
        onDownHandler();
    } else if (status == NORMAL) {
        if (allowSwiping && record->get_pressed()) onDownHandler();
        else onOverHandler();
    }
}

void Button::updateButton() {
    // This call may itself change the status, so it has to come before the test for NORMAL.
    bool overlap = checkMouseOverlap();
    if (status == NORMAL) return;
    // When the stage's mouse-up event came first, onUpHandler has already cleared currentInput, so
    // a click is not reported as an out as well.
    if (!overlap || (currentInput && currentInput->get_justReleased())) onOutHandler();
}

// ---- handlers: the status first, then the input record, then the event ---------------------------

void Button::onUpEventListener(platform::events::MouseEvent&) {
    // Leaving the button sets it back to NORMAL, so a release outside it does not count as a
    // click.
    if (visible && exists && active && status == PRESSED) onUpHandler();
}

void Button::onUpHandler() {
    // If the mouse stays over the button, the next update finds it NORMAL and highlights it again
    // through onOverHandler.
    set_status(NORMAL);
    if (input) input->release();
    currentInput = nullptr;
    // The local copy keeps the event alive while it fires, even if the callback destroys the
    // button and so resets onUp.
    if (auto event = onUp) event->fire();
}

void Button::onDownHandler() {
    set_status(PRESSED);
    if (input) input->press();
    if (auto event = onDown) event->fire();
}

void Button::onOverHandler() {
    set_status(HIGHLIGHT);
    if (auto event = onOver) event->fire();
}

void Button::onOutHandler() {
    // Unlike onUpHandler, this keeps currentInput, so a held press that moved too far goes on
    // failing the test in checkInput instead of highlighting the button again.
    set_status(NORMAL);
    if (input) input->release();
    if (auto event = onOut) event->fire();
}

}  // namespace tovrina::ui
