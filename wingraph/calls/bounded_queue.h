// A first-in first-out queue of at most Capacity items, in a ring allocated
// at its first item: however many items pass through it afterwards, it
// allocates nothing more (a std::deque allocates a block every so many).
#pragma once

#include <cstddef>
#include <vector>

template <typename T, std::size_t Capacity>
class BoundedQueue {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  T& front() { return ring_[head_]; }
  T& back() { return ring_[(head_ + size_ - 1) % Capacity]; }
  const T& back() const { return ring_[(head_ + size_ - 1) % Capacity]; }
  // Only when size() < Capacity.
  void push_back(const T& item) {
    if (ring_.empty()) ring_.resize(Capacity);
    ring_[(head_ + size_++) % Capacity] = item;
  }
  void pop_front() {
    head_ = (head_ + 1) % Capacity;
    --size_;
  }

 private:
  std::vector<T> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
