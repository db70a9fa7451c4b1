#include <gtest/gtest.h>

#include "platform/backend/sdl/FramePacer.h"

using platform::backend::sdl::FramePacer;

TEST(FramePacer, KeepsCadenceAndDropsFramesMoreThanAPeriodLate) {
    FramePacer p(0);
    EXPECT_EQ(p.wait(0), 0);
    p.frameDone(5, 10);  // on time: the next is due a period after the last due time
    EXPECT_EQ(p.wait(5), 5);
    p.frameDone(17, 10);  // 7 ms late: the next comes sooner to keep the cadence
    EXPECT_EQ(p.next(), 20);
    p.frameDone(55, 10);  // stalled for several periods: no burst of catch-up frames
    EXPECT_EQ(p.next(), 55);
    EXPECT_EQ(p.wait(55), 0);
    p.frameDone(56, 100);  // a new frame rate applies from the next frame
    EXPECT_EQ(p.wait(56), 99);
}
