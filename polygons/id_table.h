// Numbers kept for keys of two 64-bit words: a hash table with open
// addressing, its room kept from use to use.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace overlap {

class IdTable {
 public:
  // Empties the table, with room for about count keys.
  void Reset(std::size_t count) {
    const std::size_t size = std::bit_ceil(2 * count + 2);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }

  // The number kept for the key; a key not yet in the table keeps id. The
  // table must have been reset for at least as many keys.
  int Find(std::uint64_t a, std::uint64_t b, int id) {
    std::uint64_t h = (a * 0x9E3779B97F4A7C15u) ^ (b + 0x632BE59BD9B4E019u + (a >> 17));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 32;
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.id < 0) {
        slot = {a, b, id};
        return id;
      }
      if (slot.a == a && slot.b == b) return slot.id;
    }
  }

 private:
  struct Slot {
    std::uint64_t a = 0, b = 0;
    int id = -1;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace overlap
