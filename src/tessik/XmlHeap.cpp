#include "tessik/XmlHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include <pugixml.hpp>

namespace tessik {

namespace {

std::atomic<int64_t> taken{0};

// The parser's own default pair is malloc and free, so blocks it took before counting began are
// given back as they should be.
void* allocate(size_t size) {
    void* block = std::malloc(size);
    if (block) taken += static_cast<int64_t>(malloc_usable_size(block));
    return block;
}

void deallocate(void* block) { std::free(block); }

}  // namespace

int64_t XmlHeap::allocated() {
    static const bool counting = [] {
        pugi::set_memory_management_functions(allocate, deallocate);
        return true;
    }();
    (void)counting;
    return taken;
}

}  // namespace tessik
