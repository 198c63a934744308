#include "fingerprint.h"

#include <cstring>

namespace app {

// Eight bytes at a time: the overlay's drawing commands, tens of kilobytes,
// are fingerprinted at every frame. The shift folds the high bits of each
// product back down, so a change anywhere in a word reaches every bit.
void Fingerprint::add(const void *data, std::size_t size) {
    const auto *b = static_cast<const unsigned char *>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, b + i, 8);
        hash_ = (hash_ ^ word) * 1099511628211ULL;
        hash_ ^= hash_ >> 32;
    }
    for (; i < size; ++i) {
        hash_ = (hash_ ^ b[i]) * 1099511628211ULL;
    }
}

} // namespace app
