#pragma once
// Moved to tovrina/util; kept until its last user includes it from there.
#include "tovrina/util/SheetGrid.h"

namespace tovrina::graphics::frames {
using util::SheetGrid;
}  // namespace tovrina::graphics::frames
