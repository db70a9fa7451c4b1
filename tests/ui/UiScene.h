#pragma once
// A running game (see support/HeadlessGame.h) with the real asset catalogue, whose state holds the
// buttons under test, and the mouse driven in logical-screen pixels (the window is twice the size).
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Assets.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/input/mouse/TovMouse.h"

namespace uitest {

struct UiScene : testsupport::HeadlessGame {
    void SetUp() override {
        HeadlessGame::SetUp();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        platform::assets::Assets::reset();
    }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> member) {
        tovrina::TovG::get_state()->add(member);
        return member;
    }
    // Events are raised at the start of the next step.
    void move(double x, double y) { hb->mouseMove(2 * x, 2 * y); }
    void press(double x, double y) { hb->mouseButton(0, true, 2 * x, 2 * y); }
    void release(double x, double y) { hb->mouseButton(0, false, 2 * x, 2 * y); }
    void step() { hb->step(); }
};

}  // namespace uitest
