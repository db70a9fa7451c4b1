#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;

namespace {
struct LibFixture : ::testing::Test {
    void TearDown() override { Lib::shutdown(); }
};
}  // namespace

TEST_F(LibFixture, CreateCallsBackOnceWithTheRootOnTheStageThenFramesAreStepped) {
    auto* hb = HeadlessBackend::install();
    int created = 0;
    Lib::create(
        [&] {
            ++created;
            ASSERT_TRUE(Lib::current());
            EXPECT_EQ(Lib::current()->get_stage(), Lib::stage());
        },
        480, 512, 60.0, 0, 156, "Title");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(hb->config().title, "Title");
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 480);
    int frames = 0;
    Lib::stage()->addEventListener("enterFrame", [&](platform::events::Event&) { ++frames; });
    EXPECT_EQ(Lib::getTimer(), 0);
    hb->steps(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Lib::getTimer(), 50);  // 3 × 16.67 ms, floored
    EXPECT_EQ(hb->pixel(0, 0), 0xFF000000u);
}
