#pragma once
#include "tovrina/group/TovTypedGroup.h"

namespace tovrina::group {

// A group of any engine objects.
using TovGroup = TovTypedGroup<TovBasic>;

}  // namespace tovrina::group
