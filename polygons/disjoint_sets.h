// Union–find over the numbers 0 to n - 1, with path halving.
#pragma once

#include <numeric>
#include <vector>

namespace overlap {

class DisjointSets {
 public:
  // n sets of one, the room of earlier ones used again.
  void Reset(int n) {
    parent_.resize(n);
    std::iota(parent_.begin(), parent_.end(), 0);
  }

  int Find(int x) {
    while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
    return x;
  }
  void Union(int a, int b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<int> parent_;
};

}  // namespace overlap
