#pragma once
#include <cstdint>

#include "tovrina/util/ITovDestroyable.h"

namespace tovrina {
class TovObject;
}

namespace tovrina::system {

// One entry of a quad-tree node's object list. Released entries go to a free list threaded
// through `next` and are reused first, so a running game allocates no entries once it has grown.
class TovLinkedList : public util::ITovDestroyable {
public:
    static int32_t _NUM_CACHED_TOV_LIST;
    static TovLinkedList* _cachedListsHead;

    TovObject* object = nullptr;
    TovLinkedList* next = nullptr;
    bool exists = true;

    static TovLinkedList* recycle();
    // Returns this entry and every entry after it to the cache.
    void destroy() override;
    // Frees every cached entry.
    static void clearCache();

private:
    TovLinkedList() = default;
};

}  // namespace tovrina::system
