#pragma once
// Fresh engine statics on the tile render path for each test, without a game or a stage; the logical
// screen is 240x256 (a camera made without a size takes it).
#include <gtest/gtest.h>

#include "tovrina/TovG.h"

namespace testsupport {

struct EngineStatics : ::testing::Test {
    void SetUp() override {
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
        tovrina::TovG::width = 240;
        tovrina::TovG::height = 256;
        tovrina::TovG::updateFramerate = 60;
    }
    void TearDown() override { tovrina::TovG::destroyStatics(); }
};

}  // namespace testsupport
