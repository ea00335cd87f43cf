// FNV-1a of a text: enough to tell whether a file on the disk still holds the text that was
// written to it (the ledger a settlement left, the log as an entry left it, a change block).
#pragma once

#include <cstddef>

#include "base/text.h"

namespace bk {

unsigned long long textHash(const Text& text);
// The hash of a text that begins with a text whose hash is `hashOfStart` and goes on with
// `rest`: textHash(a + b) == textHashGoingOn(textHash(a), b).
unsigned long long textHashGoingOn(unsigned long long hashOfStart, const char* rest,
                                   std::size_t size);

}  // namespace bk
