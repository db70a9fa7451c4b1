#pragma once
// A game object on the headless stage, built the way the shell builds it (240×256, 60/60, splash
// skipped), with one frame already run. Tests that only need "a running game" derive their fixture
// from this one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"

namespace testsupport {

struct HeadlessGame : ::testing::Test {
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    void SetUp() override {
        tovrina::TovG::initStatics();
        hb = platform::backend::headless::HeadlessBackend::install();
        platform::Lib::create(
            [] {
                platform::Lib::current()->addChild(
                    std::make_shared<tovrina::TovGame>(240, 256, nullptr, 1, 60, 60, true));
            },
            480, 512, 60.0, 0, 156, "test");
        hb->step();
    }
    void TearDown() override {
        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
    }
};

}  // namespace testsupport
