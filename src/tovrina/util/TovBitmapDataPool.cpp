/*
 * Keeps returned bitmaps in a doubly linked list so that they can be handed out again instead of
 * being allocated anew. Bitmaps enter at the head, searches start there and eviction takes the
 * tail. The list ends, the count and the maximum are shared static state, so each change to the
 * list must also adjust the count.
 */
#include "tovrina/util/TovBitmapDataPool.h"

namespace tovrina::util {

// One pooled bitmap in the pool's list; prev is nearer the head, next nearer the tail.
struct TovBitmapDataPoolNode {
    std::shared_ptr<platform::display::BitmapData> bmd;
    TovBitmapDataPoolNode* prev = nullptr;
    TovBitmapDataPoolNode* next = nullptr;
};

int TovBitmapDataPool::length = 0;
int TovBitmapDataPool::maxLength_ = 8;
TovBitmapDataPoolNode* TovBitmapDataPool::_head = nullptr;
TovBitmapDataPoolNode* TovBitmapDataPool::_tail = nullptr;
platform::geom::Rectangle TovBitmapDataPool::_rect;

namespace {
// The ends are passed by reference because removing an end node moves that end; removing the only
// node leaves both null. Freeing the node and lowering length stay with the caller.
void unlink(TovBitmapDataPoolNode* node, TovBitmapDataPoolNode*& head, TovBitmapDataPoolNode*& tail) {
    if (node->prev) node->prev->next = node->next;
    else head = node->next;
    if (node->next) node->next->prev = node->prev;
    else tail = node->prev;
}
}  // namespace

std::shared_ptr<platform::display::BitmapData> TovBitmapDataPool::get(int width, int height, bool transparent,
                                                                      std::optional<TovColor> fillColor,
                                                                      bool exactSize) {
    for (auto* node = _head; node; node = node->next) {
        const auto& b = *node->bmd;
        if (b.get_transparent() != transparent) continue;
        bool fitsSize = exactSize ? b.get_width() == width && b.get_height() == height
                                  : b.get_width() >= width && b.get_height() >= height;
        if (!fitsSize) continue;
        // This copy keeps the bitmap alive once the node that held it is deleted.
        auto bitmap = node->bmd;
        unlink(node, _head, _tail);
        delete node;
        --length;
        if (fillColor) {
            _rect.setTo(0, 0, width, height);
            bitmap->fillRect(_rect, static_cast<uint32_t>(fillColor->value));
        }
        return bitmap;
    }
    return std::make_shared<platform::display::BitmapData>(
        width, height, transparent, fillColor ? static_cast<uint32_t>(fillColor->value) : 0xFFFFFFFFu);
}

void TovBitmapDataPool::put(const std::shared_ptr<platform::display::BitmapData>& bitmap) {
    if (!bitmap) return;
    if (maxLength_ <= 0) {
        bitmap->dispose();
        return;
    }
    // Room is made before the insertion, so a full pool of 8 goes to 7 and back to 8.
    if (length >= maxLength_) dropTail();
    auto* node = new TovBitmapDataPoolNode{bitmap, nullptr, _head};
    if (_head) _head->prev = node;
    else _tail = node;
    _head = node;
    ++length;
}

void TovBitmapDataPool::dropTail() {
    auto* node = _tail;
    if (!node) return;
    // Disposal reaches every holder of the shared pointer, so a caller must stop using a bitmap
    // after put.
    node->bmd->dispose();
    unlink(node, _head, _tail);
    delete node;
    --length;
}

void TovBitmapDataPool::clear() {
    while (_tail) dropTail();
    length = 0;
}

int TovBitmapDataPool::set_maxLength(int value) {
    // The tail test ends the loop for a negative maximum, which length can never reach.
    if (value != maxLength_)
        while (length > value && _tail) dropTail();
    maxLength_ = value;
    return value;
}

}  // namespace tovrina::util
