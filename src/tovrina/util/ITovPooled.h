#pragma once

#include "tovrina/util/ITovDestroyable.h"

namespace tovrina::util {

// An object that is taken from a pool and handed back with put(). Each pooled class keeps its own
// `_inPool` flag (true while the object sits in its pool) and guards put() with it.
class ITovPooled : public ITovDestroyable {
public:
    virtual void put() = 0;
};

}  // namespace tovrina::util
