/*
 * Exercises the state machine behind one button, which keeps a current and a last value. Press and
 * release move the value at once, while update, called once per step, ages it: the first call
 * after a change only brings last level with current, and the second turns 2 into 1 or -1 into 0.
 * The just states therefore stay visible through the step that follows the event.
 */
#include <gtest/gtest.h>

#include "tovrina/input/TovInput.h"

using tovrina::input::TovInput;
using S = tovrina::input::TovInputStatus;

namespace {
struct Seen {
    bool pressed, justPressed, released, justReleased;
};
Seen seen(const TovInput& in) {
    return {in.get_pressed(), in.get_justPressed(), in.get_released(), in.get_justReleased()};
}
}  // namespace

// One press and release across steps, (current, last) after each moment.
TEST(TovInput, PressAndReleaseAcrossSteps) {
    TovInput in(90);
    struct Row {
        const char* moment;
        void (*act)(TovInput&);
        int32_t current, last;
        Seen seen;
    } rows[] = {
        {"key down", [](TovInput& i) { i.press(); }, 2, 0, {true, true, false, false}},
        {"step 1", [](TovInput& i) { i.update(); }, 2, 2, {true, true, false, false}},
        {"step 2", [](TovInput& i) { i.update(); }, 1, 1, {true, false, false, false}},
        {"key up", [](TovInput& i) { i.release(); }, -1, 1, {false, false, true, true}},
        {"step 3", [](TovInput& i) { i.update(); }, -1, -1, {false, false, true, true}},
        {"step 4", [](TovInput& i) { i.update(); }, 0, 0, {false, false, true, false}},
    };
    EXPECT_TRUE(in.hasState(S::RELEASED));
    EXPECT_FALSE(in.hasState(S::JUST_RELEASED));
    // The rows share one object, so each starts from the state its predecessor left and they
    // cannot be reordered.
    for (auto& r : rows) {
        r.act(in);
        EXPECT_EQ(in.current, r.current) << r.moment;
        EXPECT_EQ(in.last, r.last) << r.moment;
        Seen s = seen(in);
        EXPECT_EQ(s.pressed, r.seen.pressed) << r.moment;
        EXPECT_EQ(s.justPressed, r.seen.justPressed) << r.moment;
        EXPECT_EQ(s.released, r.seen.released) << r.moment;
        EXPECT_EQ(s.justReleased, r.seen.justReleased) << r.moment;
    }
}

TEST(TovInput, PressAndReleaseTransitions) {
    // Equal positions belong together: a press from 1 gives 1, while a release from 1 gives -1. In
    // both cases last takes the value held before the event.
    const int32_t before[] = {-1, 0, 1, 2};
    const int32_t afterPress[] = {2, 2, 1, 1};
    const int32_t afterRelease[] = {0, 0, -1, -1};
    for (int i = 0; i < 4; ++i) {
        TovInput a(1), b(1);
        a.current = b.current = before[i];
        a.press();
        b.release();
        EXPECT_EQ(a.current, afterPress[i]);
        EXPECT_EQ(a.last, before[i]);
        EXPECT_EQ(b.current, afterRelease[i]);
        EXPECT_EQ(b.last, before[i]);
    }
}

TEST(TovInput, EventsBetweenTwoSteps) {
    TovInput tap(1);  // pressed and released between steps: only the release is seen
    tap.press();
    tap.release();
    EXPECT_EQ(tap.current, -1);
    EXPECT_EQ(tap.last, 2);
    tap.update();
    EXPECT_TRUE(tap.get_justReleased());
    EXPECT_FALSE(tap.get_pressed());
    tap.update();
    EXPECT_EQ(tap.current, 0);

    TovInput again(1);  // held, released and pressed again: only the new press is seen
    again.press();
    again.update();
    again.update();
    again.release();
    again.press();
    EXPECT_EQ(again.current, 2);

    TovInput twice(1);  // a repeated key down before the step hides justPressed
    twice.press();
    // This starts from 2, so by the transitions above current becomes 1, which reads as plainly
    // held.
    twice.press();
    twice.update();
    EXPECT_TRUE(twice.get_pressed());
    EXPECT_FALSE(twice.get_justPressed());
}

TEST(TovInput, ResetAndStatusOutsideTheRange) {
    TovInput in(1);
    in.press();
    in.update();
    // With both values at 0 the next update has nothing to age, so a held input ends without
    // reporting a release.
    in.reset();
    EXPECT_EQ(in.current, 0);
    EXPECT_EQ(in.last, 0);
    in.update();
    EXPECT_FALSE(in.get_justReleased());
    // Numbers that name no state answer false instead of failing.
    for (int32_t s : {3, -2, 100}) EXPECT_FALSE(in.hasState(s));
}
