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
    // Iterative, last entry first as the recursive release would do, without deep recursion on
    // long lists.
    if (!exists) return;
    TovLinkedList* chain[64];
    int count = 0;
    TovLinkedList* entry = this;
    while (entry && entry->exists) {
        entry->object = nullptr;
        if (count == 64) {
            // Release what we hold so far from the back, then continue with the rest.
            TovLinkedList* rest = entry;
            rest->destroy();
            break;
        }
        chain[count++] = entry;
        entry = entry->next;
    }
    for (int i = count - 1; i >= 0; --i) {
        TovLinkedList* e = chain[i];
        e->exists = false;
        e->next = _cachedListsHead;
        _NUM_CACHED_TOV_LIST++;
        _cachedListsHead = e;
    }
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
