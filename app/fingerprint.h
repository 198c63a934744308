// A fingerprint of the bytes of what a picture depends on: two states with
// the same fingerprint look the same.
#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

class Fingerprint {
  public:
    void add(const void *data, std::size_t size);
    template <typename T> void add(const T &value) { add(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL; // FNV-1a's start
};

} // namespace app
