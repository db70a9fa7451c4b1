/*
 * Forwards cursor visibility to the current backend; without a backend, both calls do nothing.
 */
#include "platform/ui/Mouse.h"

#include "platform/Lib.h"

namespace platform::ui {

void Mouse::show() {
    if (auto b = Lib::backend()) b->setCursorVisible(true);
}

void Mouse::hide() {
    if (auto b = Lib::backend()) b->setCursorVisible(false);
}

}  // namespace platform::ui
