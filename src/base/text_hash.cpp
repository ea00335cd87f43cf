/*
 * FNV-1a over raw bytes: each byte is XORed into the hash, then the hash is multiplied by the
 * 64-bit FNV prime, wrapping modulo 2^64.
 */
#include "base/text_hash.h"

namespace bk {

unsigned long long textHashGoingOn(unsigned long long h, const char* rest, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(rest[i]);
        h *= 1099511628211ull;
    }
    return h;
}

unsigned long long textHash(const Text& text) {
    return textHashGoingOn(1469598103934665603ull, text.data(), text.size());
}

}  // namespace bk
