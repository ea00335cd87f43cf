// The bytes this test program asks for from the heap, counted by its own operator new: a
// measure of the copying an operation does that does not depend on the machine's speed.
#pragma once

#include <cstddef>

namespace bk {

std::size_t bytesAllocatedSoFar();

// Bytes allocated (and not necessarily freed) while f runs on this thread, the only one
// that allocates meanwhile.
template <typename F>
std::size_t bytesAllocatedBy(F&& f) {
    const std::size_t before = bytesAllocatedSoFar();
    f();
    return bytesAllocatedSoFar() - before;
}

}  // namespace bk
