#include "allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocated{0};
}

namespace bk {
std::size_t bytesAllocatedSoFar() { return allocated.load(); }
}  // namespace bk

// The array forms and the nothrow forms of the library call these.
void* operator new(std::size_t size) {
    allocated += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
