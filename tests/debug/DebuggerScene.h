#pragma once
// A running game serving the shell's catalogue (see support/CatalogueGame.h) with a fresh folder for
// saves, and the debugger driven by its keys and the pointer in stage pixels (480 x 512).
#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/SharedObject.h"
#include "runtime/Value.h"
#include "support/CatalogueGame.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/system/debug/TovDebugger.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"

namespace debugtest {

struct DebuggerScene : testsupport::CatalogueGame {
    testsupport::TempDataFolder data;  // made before the game binds its save record

    // A key pressed in one frame and released in the next.
    void tap(int keyCode, uint32_t charCode = 0) {
        hb->keyDown(keyCode, charCode);
        hb->step();
        hb->keyUp(keyCode, charCode);
        hb->step();
    }
    void toggle() { tap(192, '`'); }
    void click(double x, double y) {
        hb->mouseMove(x, y);
        hb->mouseButton(0, true, x, y);
        hb->mouseButton(0, false, x, y);
        hb->step();
    }
    static std::shared_ptr<tovrina::system::debug::TovDebugger> overlay() {
        return tovrina::TovG::debugger->builtOverlay();
    }
    // The engine's save record as the next start of the program would read it.
    static runtime::Value savedSettings() {
        return platform::storage::SharedObject::getLocal("tovrina")->data.field("windowSettings");
    }
};

}  // namespace debugtest
