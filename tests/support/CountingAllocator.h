#pragma once
// Counts every allocation of the test program that includes this header (in exactly one of its
// files): the global allocation functions are replaced. Read `testsupport::allocations` around the
// code that must not allocate, `testsupport::allocatedBytes` (all bytes asked for, none given back)
// around code whose allocations must stay small, and `testsupport::liveBytes` (the heap's bytes held
// now, as the allocator hands them out) around code whose memory must stay within what it claims.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<long> allocations{0};
inline std::atomic<long long> allocatedBytes{0};
inline std::atomic<long long> liveBytes{0};
}  // namespace testsupport

// Not inlined: GCC would otherwise see malloc() and free() meet operator new and delete at the call
// sites and report a mismatch that the replacement pair makes right.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++testsupport::allocations;
    testsupport::allocatedBytes += static_cast<long long>(n);
    if (void* p = std::malloc(n ? n : 1)) {
        testsupport::liveBytes += static_cast<long long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (p) testsupport::liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
