/*
 * Drives a button with simulated mouse moves, presses and releases, and checks its status, its
 * animation, its event callbacks and its label after each step. Input is queued with move, press
 * or release and is judged after the next step(), so the order of these calls decides which
 * transition is seen. The fixture's counters record the events across a whole test, and counts()
 * turns them into one string to compare. Later tests call the button directly to cover label
 * ownership, event sounds, stage listeners and atlas stamping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiScene.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/text/TovText.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/ui/TovButton.h"
#include "tovrina/ui/TovTypedButton.h"

using tovrina::TovG;
using tovrina::ui::TovButton;

namespace {

// A button at (10, 20), 80 x 20, whose events count themselves.
struct ButtonTest : uitest::UiScene {
    std::shared_ptr<TovButton> b;
    // Totals for the whole test: a step that fires nothing leaves them as they were, so unwanted
    // repeats show up too.
    int down = 0, up = 0, over = 0, out = 0;

    void SetUp() override {
        UiScene::SetUp();
        // No text is given, so the button starts without a label. The callback passed here answers
        // the release; the other three events are assigned below.
        b = add(TovButton::create(10, 20, std::nullopt, [this] { ++up; }));
        b->onDown->callback = [this] { ++down; };
        b->onOver->callback = [this] { ++over; };
        b->onOut->callback = [this] { ++out; };
    }
    // The digits stand for down, up, over and out, in that order: "1120" is one press, one
    // release, two overs and no out. Each total must stay below 10 for the digits to line up.
    std::string counts() const {
        return std::to_string(down) + std::to_string(up) + std::to_string(over) + std::to_string(out);
    }
    // Needs a current animation, since the name is dereferenced.
    std::string shown() const { return *b->animation->get_name(); }
};

}  // namespace

TEST_F(ButtonTest, AClickPressesReleasesAndHighlights) {
    EXPECT_EQ(b->status, TovButton::NORMAL);
    step();
    EXPECT_EQ(shown(), "normal");
    move(50, 30);
    step();
    EXPECT_EQ(b->status, TovButton::HIGHLIGHT);
    EXPECT_EQ(shown(), "highlight");
    EXPECT_EQ(counts(), "0010");

    press(50, 30);
    step();
    EXPECT_EQ(b->status, TovButton::PRESSED);
    EXPECT_EQ(shown(), "pressed");
    EXPECT_EQ(counts(), "1010");
    EXPECT_TRUE(b->get_justPressed());
    step();  // the button's own record ages before it looks at the mouse
    EXPECT_TRUE(b->get_justPressed());
    step();
    EXPECT_FALSE(b->get_justPressed());
    EXPECT_TRUE(b->get_pressed());
    EXPECT_EQ(counts(), "1010");

    release(50, 30);
    step();  // the stage's mouse-up completes the click, then the step highlights again
    // The second over comes from the same step as the up: the release ends the pressed status with
    // the mouse still on the button, so it is entered anew.
    EXPECT_EQ(counts(), "1120");
    EXPECT_EQ(b->status, TovButton::HIGHLIGHT);
    EXPECT_TRUE(b->get_justReleased());
    EXPECT_EQ(b->currentInput, nullptr);
    step();
    EXPECT_EQ(counts(), "1120");
    EXPECT_TRUE(b->get_released());

    // Pressing from NORMAL directly: the mouse arrives and presses in one step.
    move(200, 200);
    step();
    EXPECT_EQ(counts(), "1121");
    move(12, 22);
    press(12, 22);
    step();
    // Only down rises, from 1 to 2. A press on arrival goes straight to PRESSED, and the over
    // event is skipped.
    EXPECT_EQ(counts(), "2121");
}

TEST_F(ButtonTest, MovingOffWhilePressedLetsGoAndTheReleaseFiresNothing) {
    press(50, 30);
    step();
    ASSERT_EQ(b->status, TovButton::PRESSED);
    move(50, 60);
    step();
    EXPECT_EQ(b->status, TovButton::NORMAL);
    // The out event fires on leaving even though no over came first, because the press took the
    // button straight from NORMAL.
    EXPECT_EQ(counts(), "1001");
    EXPECT_TRUE(b->get_released());
    release(50, 60);
    step();
    step();
    EXPECT_EQ(counts(), "1001");
}

TEST_F(ButtonTest, SwipingOntoTheButtonWithTheMouseHeld) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        // Both rounds share one button, so the totals restart here, which also drops the out event
        // of the previous round's last move.
        down = up = over = out = 0;
        b->allowSwiping = allow;
        move(50, 100);
        press(50, 100);
        step();
        // A second step lets the press grow old away from the button, so the mouse arrives held
        // rather than newly pressed.
        step();
        move(50, 30);
        step();
        EXPECT_EQ(b->status, allow ? TovButton::PRESSED : TovButton::HIGHLIGHT);
        EXPECT_EQ(counts(), allow ? "1000" : "0010");
        EXPECT_EQ(b->currentInput, nullptr);  // a swipe is no press of this button
        release(50, 30);
        step();
        // With swiping allowed the button was PRESSED and the release counts as a click; otherwise
        // it was merely highlighted and nothing is released.
        EXPECT_EQ(up, allow ? 1 : 0);
        // Leaves the button so that the next round starts from NORMAL.
        move(50, 100);
        step();
    }
}

TEST_F(ButtonTest, MovingTooFarFromThePressLetsGoEvenOverTheButton) {
    b->maxInputMovement = 5;
    press(15, 25);
    step();
    ASSERT_EQ(b->status, TovButton::PRESSED);
    // From (15, 25) this is 4 across and 3 down, exactly 5, so the limit itself is still within
    // the press.
    move(19, 28);  // 5 away: still the press
    step();
    EXPECT_EQ(b->status, TovButton::PRESSED);
    // 45 pixels from the press, yet inside the button, which spans x 10 to 90. Distance alone ends
    // the press.
    move(60, 25);
    step();
    EXPECT_EQ(b->status, TovButton::NORMAL);
    EXPECT_EQ(counts(), "1001");
    step();
    EXPECT_EQ(b->status, TovButton::NORMAL);  // the press is not taken up again
    release(60, 25);
    step();
    EXPECT_EQ(counts(), "1001");
}

TEST_F(ButtonTest, TheLabelStandsAndFadesByStatus) {
    EXPECT_EQ(b->get_label(), nullptr);
    EXPECT_EQ(b->get_text(), std::nullopt);
    b->set_text(std::string("Go"));
    ASSERT_NE(b->get_label(), nullptr);
    EXPECT_EQ(b->get_text(), "Go");
    auto label = b->get_label();
    // The label sits at the button's position plus the offset for its status: here 10 - 1 and 20 +
    // 3.
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 23);
    EXPECT_DOUBLE_EQ(label->alpha, 0.8);
    EXPECT_EQ(label->get_fieldWidth(), 80);
    EXPECT_EQ(label->get_alignment(), "center");
    EXPECT_EQ(label->scrollFactor, b->scrollFactor);

    move(50, 30);
    step();
    EXPECT_DOUBLE_EQ(label->alpha, 1.0);
    b->set_alpha(0.5);
    // The label's alpha is the button's times the status's share: 0.5 × 1 here, then 0.5 × 0.5 =
    // 0.25 when pressed and 0.5 × 0.8 = 0.4 back at NORMAL.
    EXPECT_DOUBLE_EQ(label->alpha, 0.5);
    press(50, 30);
    step();
    EXPECT_DOUBLE_EQ(label->alpha, 0.25);
    EXPECT_EQ(label->y, 23);  // a status change alone does not move it
    // Setting the same x still places the label again, which now picks up the pressed offset: y
    // becomes 20 + 4.
    b->set_x(10);
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 24);
    move(50, 100);
    step();
    EXPECT_DOUBLE_EQ(label->alpha, 0.4);

    // A label made with the button, and one replaced: the old label keeps a scroll factor of its own.
    auto named = TovButton::create(0, 0, std::string("OK"));
    EXPECT_EQ(named->get_text(), "OK");
    auto old = named->get_label();
    auto replacement = tovrina::text::TovText::create(0, 0, 10, std::string("new"));
    named->set_label(replacement);
    named->set_label(replacement);  // setting it again keeps the shared point in use
    EXPECT_EQ(replacement->scrollFactor, named->scrollFactor);
    EXPECT_FALSE(named->scrollFactor->_inPool);
    EXPECT_NE(old->scrollFactor, named->scrollFactor);
    // Destroying the replaced label must not return the button's scroll factor to the pool while
    // the button and its new label use it.
    old->destroy();
    EXPECT_FALSE(named->scrollFactor->_inPool);
    // New looks fit the label's field to the button.
    named->makeGraphic(100, 10);
    EXPECT_EQ(replacement->get_fieldWidth(), 100);
    EXPECT_EQ(replacement->frameWidth, 100);
    named->destroy();
}

TEST_F(ButtonTest, AnEventCallsBackThenPlaysItsSoundFromTheStart) {
    auto sound = std::make_shared<tovrina::system::TovSound>();
    sound->loadEmbedded("tovrina/sounds/beep.ogg");
    std::string order;
    // Records whether the sound was already playing when the callback ran, which is how the order
    // of the two is seen.
    b->onDown->callback = [&] { order += sound->get_playing() ? "call after sound" : "call"; };
    b->onDown->sound = sound;
    b->onDown->fire();
    EXPECT_EQ(order, "call");
    EXPECT_TRUE(sound->get_playing());
    // Also drops the callback, which refers to this test's local variables.
    b->onDown->destroy();
    EXPECT_EQ(b->onDown->sound, nullptr);
    EXPECT_EQ(b->onDown->callback, nullptr);
    EXPECT_FALSE(sound->get_playing());
}

TEST_F(ButtonTest, AGraphicWithFewerFramesShowsItsLastForTheRest) {
    b->makeGraphic(8, 8);
    // The button is now 8 x 8 at (10, 20), so the mouse has to be near its corner; the (50, 30) of
    // other tests would miss it.
    move(12, 22);
    step();
    EXPECT_EQ(b->status, TovButton::HIGHLIGHT);
    EXPECT_EQ(b->animation->frameIndex, 0);
    EXPECT_EQ(*b->animation->getByName("pressed")->_frames, std::vector<int>{0});
}

TEST_F(ButtonTest, DestroyingTwiceLeavesTheStageAsBefore) {
    auto* stage = TovG::get_stage();
    b->destroy();
    // The stage reports only whether some listener exists, so the fixture's button and the mouse
    // must both go before the checks below can speak for the new button.
    TovG::mouse->destroy();  // the mouse's own "mouseUp" listener leaves the stage
    ASSERT_FALSE(stage->hasEventListener(platform::events::MouseEvent::MOUSE_UP));
    auto button = TovButton::create(0, 0, std::string("X"), [] {});
    EXPECT_TRUE(stage->hasEventListener(platform::events::MouseEvent::MOUSE_UP));
    button->destroy();
    button->destroy();
    EXPECT_FALSE(stage->hasEventListener(platform::events::MouseEvent::MOUSE_UP));
    EXPECT_EQ(button->get_label(), nullptr);
    EXPECT_EQ(button->onUp, nullptr);
    EXPECT_TRUE(button->labelOffsets.empty());
    EXPECT_EQ(button->input, nullptr);

    // A pressed button dropped without destroy leaves no listener behind.
    auto dropped = TovButton::create(0, 0);
    dropped->set_status(TovButton::PRESSED);
    // Gives up the test's reference without destroy, leaving the clean-up to the destructor.
    dropped.reset();
    EXPECT_FALSE(stage->hasEventListener(platform::events::MouseEvent::MOUSE_UP));
}

TEST_F(ButtonTest, StampedOnAnAtlasTheButtonAndItsLabelDrawFromIt) {
    auto named = TovButton::create(0, 0, std::string("OK"));
    tovrina::graphics::atlas::TovAtlas atlas("buttons");
    ASSERT_TRUE(named->stampOnAtlas(atlas));
    auto atlasGraphic = atlas.getAtlasFrames()->parent;
    EXPECT_EQ(named->frames->parent, atlasGraphic);
    EXPECT_EQ(named->frames->frames.size(), 3u);
    EXPECT_EQ(named->frameWidth, 80);
    EXPECT_EQ(named->frameHeight, 20);
    EXPECT_EQ(named->get_label()->frames->parent, atlasGraphic);
    named->destroy();

    // Held to 40 x 40, the atlas has no room for frames 80 wide, and stamping reports failure.
    tovrina::math::TovPoint small(40, 40);
    tovrina::graphics::atlas::TovAtlas tiny("tiny", false, 1, false, &small, &small);
    EXPECT_FALSE(b->stampOnAtlas(tiny));
}
