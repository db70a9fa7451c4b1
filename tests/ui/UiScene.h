#pragma once
// A running game with the real asset catalogue (see support/CatalogueGame.h), whose state holds the
// buttons under test, and the mouse driven in logical-screen pixels (the window is twice the size).
#include <gtest/gtest.h>

#include <memory>

#include "support/CatalogueGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"

namespace uitest {

struct UiScene : testsupport::CatalogueGame {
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
