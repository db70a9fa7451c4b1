/*
 * Checks how sub-states open, close, replace one another and die with their parent, and what they
 * do to updates, input and drawing. Opening and closing are requests that a later point of a step
 * applies, so the tests make the request, step the headless backend and compare the journal of
 * that step. The journal holds the create, update, destroy and draw notes in the order they
 * happened, and is shared, so it must be cleared before the part under test.
 */
#include "EngineFixture.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/TovCamera.h"
#include "tovrina/system/TovBGSprite.h"

using namespace enginetest;
using namespace tovrina;

namespace {

// The journal of one step.
std::vector<std::string> stepJournal(platform::backend::headless::HeadlessBackend* hb) {
    // Without clearing, notes from booting or earlier steps would appear in the result.
    journal().clear();
    hb->step();
    return journal();
}
using Log = std::vector<std::string>;

}  // namespace

TEST_F(EngineTest, NewStatesAndSubStates) {
    boot();
    TovState s;
    EXPECT_FALSE(s.persistentUpdate);
    EXPECT_TRUE(s.persistentDraw);
    EXPECT_TRUE(s.destroySubStates);
    EXPECT_EQ(s.subState, nullptr);
    EXPECT_EQ(s.tovrinaType, TovBasic::GROUP);
    TovSubState sub;
    EXPECT_EQ(sub.get_bgColor(), 0);
    // Creation belongs to the first opening, not to construction, so a new sub-state reports
    // false.
    EXPECT_FALSE(sub._created);
    ASSERT_NE(sub._bgSprite, nullptr);  // the tile path draws the background with a sprite
    sub.set_bgColor(0x80FF0000);
    EXPECT_EQ(sub._bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
}

// A base class constructor cannot reach an override in a subclass, so make has to apply the colour
// once the object is complete. The override must see it exactly once.
TEST_F(EngineTest, SubclassBackgroundSetterRunsAtConstruction) {
    boot();
    struct Tinted : TovSubState {
        std::vector<int> seen;
        int set_bgColor(int value) override {
            seen.push_back(value);
            return TovSubState::set_bgColor(value);
        }
    };
    auto sub = TovSubState::make<Tinted>(0x40102030);
    EXPECT_EQ(sub->seen, std::vector<int>{0x40102030});
    EXPECT_EQ(sub->get_bgColor(), 0x40102030);
    EXPECT_EQ(TovSubState::make(0x11223344)->get_bgColor(), 0x11223344);
}

TEST_F(EngineTest, StateBackgroundIsTheCamerasAndBlackWithoutOne) {
    boot();
    auto state = TovG::get_state();
    EXPECT_EQ(static_cast<unsigned>(state->get_bgColor()), 0xFF000000u);
    // The state passes its background on to the camera, and reading it back asks the camera too,
    // hence the fallback to black below when there is none.
    state->set_bgColor(static_cast<int>(0xFF112233u));
    EXPECT_EQ(static_cast<unsigned>(TovG::camera->bgColor), 0xFF112233u);
    // The next state's fresh camera keeps the colour.
    TovG::switchState(std::make_shared<NotingState>("next"));
    // The switch takes effect in this step, not in the call to switchState.
    hb->step();
    EXPECT_EQ(static_cast<unsigned>(TovG::get_state()->get_bgColor()), 0xFF112233u);
    TovG::camera = nullptr;
    EXPECT_EQ(static_cast<unsigned>(TovG::get_state()->get_bgColor()), 0xFF000000u);
}

TEST_F(EngineTest, SubStateOpenedFromTheParentsUpdate) {
    boot();
    auto parent = current();
    auto sub = std::make_shared<NotingSub>("sub");
    parent->onUpdate = [&](NotingState& self) {
        // The _created check keeps the parent from opening sub again after it closes. Without it,
        // the last step of this test would open it a second time.
        if (!self.subState && !sub->_created) self.openSubState(sub);
    };
    // Current in the same step, right after the parent's update; first updated in the next step.
    EXPECT_EQ(stepJournal(hb), (Log{"first.update", "sub.create"}));
    EXPECT_EQ(parent->subState, sub);
    // The parent is held weakly, so it has to be locked before the comparison.
    EXPECT_EQ(sub->_parentState.lock(), parent);
    // The parent is not updated while the sub-state is open.
    EXPECT_EQ(stepJournal(hb), (Log{"sub.update"}));

    // Closing from the sub-state's own update: the next step's walk applies it, updating neither.
    bool closed = false;
    sub->closeCallback = [&] { closed = true; };
    // close from within an update is just a request: this step still logs the update, and the
    // destroy comes in the next one.
    sub->onUpdate = [](NotingSub& self) { self.close(); };
    EXPECT_EQ(stepJournal(hb), (Log{"sub.update"}));
    EXPECT_EQ(stepJournal(hb), (Log{"sub.destroy"}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(stepJournal(hb), (Log{"first.update"}));
}

TEST_F(EngineTest, PersistentUpdateRunsTheParentFirstAndLeavesInputsAlone) {
    boot();
    auto parent = current();
    // Must be set before the sub-state opens, because the opening step decides by it whether the
    // inputs are reset.
    parent->persistentUpdate = true;
    hb->keyDown(90, 'z');
    hb->step();
    parent->openSubState(std::make_shared<NotingSub>("sub"));
    EXPECT_EQ(stepJournal(hb), (Log{"first.update", "sub.create"}));
    // The key went down before the sub-state opened and keeps its status, in contrast to the next
    // test.
    EXPECT_TRUE(TovG::keys->checkStatus(90, 1));  // not reset
    EXPECT_EQ(stepJournal(hb), (Log{"first.update", "sub.update"}));
}

TEST_F(EngineTest, OpeningOverANonPersistentStateResetsTheInputs) {
    boot();
    hb->keyDown(90, 'z');
    hb->step();
    current()->openSubState(std::make_shared<NotingSub>("sub"));
    // Opening over a parent that stops updating clears the inputs, so a key held at that moment
    // does not carry over into the sub-state.
    hb->step();
    EXPECT_FALSE(TovG::keys->checkStatus(90, 1));
}

TEST_F(EngineTest, PendingOpenSurvivesACloseAndReplacingCallsTheCallback) {
    boot();
    auto parent = current();
    auto s = std::make_shared<NotingSub>("s");
    parent->openSubState(s);
    // The close applies to the current sub-state, and there is none yet: the step still opens s.
    parent->closeSubState();  // does not clear the pending sub-state
    hb->step();
    EXPECT_EQ(parent->subState, s);

    int callbacks = 0;
    s->closeCallback = [&] { callbacks++; };
    auto t = std::make_shared<NotingSub>("t");
    parent->openSubState(t);
    EXPECT_EQ(stepJournal(hb), (Log{"s.destroy", "t.create"}));  // the change applies before s would run
    // Being replaced counts as closing: the callback of s runs although close was not called on
    // it.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(parent->subState, t);

    // A sub-state's close() does nothing when it is not its parent's current one.
    s->close();
    // s was replaced by t, so its close must not raise a request on the parent, which would close
    // t instead.
    EXPECT_FALSE(parent->_requestSubStateReset);
}

TEST_F(EngineTest, KeptSubStateReopensWithoutASecondCreate) {
    boot();
    auto parent = current();
    // Leaves the closed sub-state intact for reuse, so whoever holds it decides when it is
    // destroyed.
    parent->destroySubStates = false;
    auto s = std::make_shared<NotingSub>("s");
    s->add(std::make_shared<TovBasic>());
    parent->openSubState(s);
    hb->step();
    parent->closeSubState();
    hb->step();
    parent->openSubState(s);
    EXPECT_EQ(stepJournal(hb), (Log{"first.update"}));  // no second create
    EXPECT_EQ(parent->subState, s);
    // The member added before the first opening is still there, which shows that closing did not
    // destroy the group.
    EXPECT_EQ(s->length, 1);
}

TEST_F(EngineTest, DestroyingTheParentDestroysTheOpenSubStateWithoutItsCallback) {
    boot();
    auto s = std::make_shared<NotingSub>("s");
    bool called = false;
    s->closeCallback = [&] { called = true; };
    current()->openSubState(s);
    hb->step();
    TovG::switchState(std::make_shared<NotingState>("next"));
    // The old state notes its destroy before its sub-state does, and the next state is created and
    // updated within the same step.
    EXPECT_EQ(stepJournal(hb), (Log{"first.destroy", "s.destroy", "next.create", "next.update"}));
    EXPECT_FALSE(called);
    // The callback is dropped along with everything it captured, so it cannot run later.
    EXPECT_EQ(s->closeCallback, nullptr);
}

TEST_F(EngineTest, DrawingWithASubStateOpen) {
    struct Drawn : TovBasic {
        std::string name;
        explicit Drawn(std::string n) : name(std::move(n)) {}
        void draw() override { note(name + ".draw"); }
    };
    boot();
    auto parent = current();
    parent->add(std::make_shared<Drawn>("parentMember"));
    auto s = std::make_shared<NotingSub>("s");
    s->add(std::make_shared<Drawn>("subMember"));
    parent->openSubState(s);
    // Applies the opening. The journal is cleared afterwards so that just the direct draw calls
    // below are compared.
    hb->step();
    journal().clear();
    parent->draw();
    // The parent's members are drawn first and so lie beneath those of the sub-state.
    EXPECT_EQ(journal(), (Log{"parentMember.draw", "subMember.draw"}));
    // Turns off the parent's own members alone. Its draw must still be called, as that is what
    // draws the sub-state.
    parent->persistentDraw = false;
    journal().clear();
    parent->draw();
    EXPECT_EQ(journal(), (Log{"subMember.draw"}));
}
