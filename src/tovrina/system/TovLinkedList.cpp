#include "tovrina/system/TovLinkedList.h"

namespace tovrina::system {

int32_t TovLinkedList::_NUM_CACHED_TOV_LIST = 0;
TovLinkedList* TovLinkedList::_cachedListsHead = nullptr;

TovLinkedList* TovLinkedList::recycle() {
    if (_cachedListsHead) {
        TovLinkedList* entry = _cachedListsHead;
        _cachedListsHead = entry->next;
        _NUM_CACHED_TOV_LIST--;
        entry->exists = true;
        entry->next = nullptr;
        return entry;
    }
    return new TovLinkedList();
}

void TovLinkedList::destroy() {
    // Released last entry first, so the cache reads this entry, the ones after it in their order,
    // then what was cached before: the chain itself becomes the cache's head. Walked, not
    // recursed, so a long list needs no deep stack. The walk stops at an entry already cached.
    if (!exists) return;
    TovLinkedList* lastEntry = this;
    int32_t count = 0;
    for (TovLinkedList* entry = this; entry && entry->exists; entry = entry->next) {
        entry->object = nullptr;
        entry->exists = false;
        lastEntry = entry;
        ++count;
    }
    lastEntry->next = _cachedListsHead;
    _cachedListsHead = this;
    _NUM_CACHED_TOV_LIST += count;
}

void TovLinkedList::clearCache() {
    while (_cachedListsHead) {
        TovLinkedList* entry = _cachedListsHead;
        _cachedListsHead = entry->next;
        delete entry;
    }
    _NUM_CACHED_TOV_LIST = 0;
}

}  // namespace tovrina::system
