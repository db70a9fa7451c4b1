#pragma once
// A running game (see HeadlessGame.h) whose asset registry serves the shell's catalogue: the embedded
// images, fonts and sounds by asset id.
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Assets.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/HeadlessGame.h"

namespace testsupport {

struct CatalogueGame : HeadlessGame {
    void SetUp() override {
        HeadlessGame::SetUp();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        platform::assets::Assets::reset();
    }
};

}  // namespace testsupport
