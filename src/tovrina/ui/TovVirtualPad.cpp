/*
 * Lays out an on-screen pad from two modes and builds its buttons. Each one goes through place,
 * which has createButton make it and then files it three ways: in its named field, in the pad's
 * own group and in one of the two side groups. Because ownership is shared like this, destroy has
 * to release the groups and the fields alike.
 */
#include "tovrina/ui/TovVirtualPad.h"

#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/TovAssets.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::ui {

namespace {
constexpr int BUTTON_WIDTH = 44;
constexpr int BUTTON_HEIGHT = 45;
}  // namespace

std::shared_ptr<TovVirtualPad> TovVirtualPad::create(std::optional<TovDPadMode> DPad,
                                                     std::optional<TovActionMode> Action) {
    std::shared_ptr<TovVirtualPad> pad(new TovVirtualPad());
    pad->init(0, 0, std::make_shared<group::TovTypedGroup<TovButton>>(0));
    pad->scrollFactor->set(0, 0);
    // The modes are resolved here, so an absent argument differs from NONE: the first gives the
    // full default layout, the second leaves that side empty.
    const TovDPadMode dPadMode = DPad.value_or(TovDPadMode::FULL);
    const TovActionMode actionMode = Action.value_or(TovActionMode::A_B_C);
    pad->dPad = Side::create(0, 0);
    pad->dPad->scrollFactor->set(0, 0);
    pad->actions = Side::create(0, 0);
    pad->actions->scrollFactor->set(0, 0);

    // Neighbouring buttons overlap by a few pixels: the steps are smaller than the buttons.
    const double W = TovG::width, H = TovG::height;
    auto& d = *pad->dPad;
    // Buttons outside the chosen layout keep a null field, so code that polls one must know the
    // mode or check first. On a screen 240 high, FULL puts up at y 124, left and right at 159 and
    // down at 195, whose bottom edge 195 + 45 meets the screen's.
    switch (dPadMode) {
        case TovDPadMode::UP_DOWN:
            pad->place(pad->buttonUp, 0, H - 85, "up", d);
            pad->place(pad->buttonDown, 0, H - 45, "down", d);
            break;
        case TovDPadMode::LEFT_RIGHT:
            pad->place(pad->buttonLeft, 0, H - 45, "left", d);
            pad->place(pad->buttonRight, 42, H - 45, "right", d);
            break;
        case TovDPadMode::UP_LEFT_RIGHT:
            pad->place(pad->buttonUp, 35, H - 81, "up", d);
            pad->place(pad->buttonLeft, 0, H - 45, "left", d);
            pad->place(pad->buttonRight, 69, H - 45, "right", d);
            break;
        case TovDPadMode::FULL:
            pad->place(pad->buttonUp, 35, H - 116, "up", d);
            pad->place(pad->buttonLeft, 0, H - 81, "left", d);
            pad->place(pad->buttonRight, 69, H - 81, "right", d);
            pad->place(pad->buttonDown, 35, H - 45, "down", d);
            break;
        case TovDPadMode::NONE: break;
    }
    auto& a = *pad->actions;
    // Positions count back from the right edge: W - 44 makes a button flush with it. At width 320,
    // A_B_C gives x 192, 234 and 276. Note that buttonA is rightmost in the other layouts but
    // leftmost in this one.
    switch (actionMode) {
        case TovActionMode::A: pad->place(pad->buttonA, W - 44, H - 45, "a", a); break;
        case TovActionMode::A_B:
            pad->place(pad->buttonA, W - 44, H - 45, "a", a);
            pad->place(pad->buttonB, W - 86, H - 45, "b", a);
            break;
        case TovActionMode::A_B_C:
            pad->place(pad->buttonA, W - 128, H - 45, "a", a);
            pad->place(pad->buttonB, W - 86, H - 45, "b", a);
            pad->place(pad->buttonC, W - 44, H - 45, "c", a);
            break;
        case TovActionMode::A_B_X_Y:
            pad->place(pad->buttonY, W - 86, H - 85, "y", a);
            pad->place(pad->buttonX, W - 44, H - 85, "x", a);
            pad->place(pad->buttonB, W - 86, H - 45, "b", a);
            pad->place(pad->buttonA, W - 44, H - 45, "a", a);
            break;
        case TovActionMode::NONE: break;
    }
    return pad;
}

// The field is taken by reference, so the caller's named member is filled before the button joins
// the groups.
void TovVirtualPad::place(ButtonPtr& field, double X, double Y, const char* frame, Side& side) {
    field = createButton(X, Y, BUTTON_WIDTH, BUTTON_HEIGHT, frame);
    add(field);
    side.add(field);
}

// The button is returned without being added to the pad or a side; that is left to the caller, as
// place does. Without an atlas the frame is null, and when no tiles result the button keeps the
// image it was created with.
TovVirtualPad::ButtonPtr TovVirtualPad::createButton(double X, double Y, int Width, int Height,
                                                     const std::string& Graphic, std::function<void()> OnClick) {
    auto button = TovButton::create(X, Y);
    auto atlas = system::TovAssets::getVirtualInputFrames();
    auto frame = atlas ? atlas->getByName(Graphic) : nullptr;
    // Installing the looks runs the button's resetHelpers and graphicLoaded: its three status
    // animations show the three tiles.
    if (auto looks = graphics::frames::TovTileFrames::fromFrame(frame, math::TovPoint::get(Width, Height)))
        button->set_frames(looks);
    // Must follow set_frames: the size is read from the frame now showing, so it matches the looks
    // actually installed.
    button->set_width(button->frameWidth);
    button->set_height(button->frameHeight);
    button->set_solid(false);
    button->set_immovable(true);
    button->scrollFactor->set(0, 0);
    // The pad's buttons act when pressed, not when released.
    if (OnClick) button->onDown->callback = std::move(OnClick);
    return button;
}

void TovVirtualPad::destroy() {
    // The groups reach the same buttons again; a button's destroy accepts that.
    Side::destroy();
    dPad = util::TovDestroyUtil::destroy(dPad);
    actions = util::TovDestroyUtil::destroy(actions);
    // Drops the pad's own references last; a button still held elsewhere stays allocated, though
    // already destroyed.
    for (ButtonPtr* field :
         {&buttonA, &buttonB, &buttonC, &buttonY, &buttonX, &buttonLeft, &buttonUp, &buttonRight, &buttonDown})
        *field = nullptr;
}

}  // namespace tovrina::ui
