#pragma once
// A headless stage (640 x 480) with fresh engine statics and the engine's save record bound to a
// fresh folder, for the debugger's pieces on their own; the pointer and keys are sent to the stage
// at once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/util/TovSave.h"

namespace debugtest {

struct DebugStage : ::testing::Test {
    testsupport::TempDataFolder data;
    platform::backend::headless::HeadlessBackend* hb = nullptr;

    void SetUp() override {
        tovrina::TovG::initStatics();
        hb = platform::backend::headless::HeadlessBackend::install();
        platform::Lib::create([] {}, 640, 480, 60.0, 0, 0, "debug");
        ASSERT_TRUE(tovrina::TovG::save->bind("tovrina"));
    }
    void TearDown() override {
        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
    }

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> object, double x = 0, double y = 0) {
        object->set_x(x);
        object->set_y(y);
        platform::Lib::current()->addChild(object);
        return object;
    }
    static platform::display::Stage& stage() { return *platform::Lib::stage(); }
    static void move(double x, double y) { stage().pointerMove(x, y); }
    static void press(double x, double y) { stage().pointerButton(platform::events::MouseEvent::MOUSE_DOWN, x, y); }
    static void release(double x, double y) { stage().pointerButton(platform::events::MouseEvent::MOUSE_UP, x, y); }
    static void key(int keyCode, uint32_t charCode = 0) {
        platform::events::KeyboardEvent e(platform::events::KeyboardEvent::KEY_DOWN, true, true, charCode, keyCode);
        stage().dispatchEvent(e);
    }
};

}  // namespace debugtest
