// A fixed-size table that costs nothing until it is used.
//
// The big tables of an engine (the edit buffer's records and pools, the undo
// histories) are sized once, but a run touches only a few of their slots: a
// command-line count never touches them at all. A ZeroStore takes its memory
// zero-filled from the system (calloc), which maps large blocks lazily: a page
// is allocated and cleared when it is first written, so an engine is cheap to
// build and a table costs only the slots in use. The size is fixed from
// construction (or from reset, for a store allocated on first use) and the
// elements never move.
//
// Zero must be the element's initial state: no default member initialisers,
// trivially copyable (the tables are copied with memcpy).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace kelvo {

template <class T>
class ZeroStore {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>,
                "a ZeroStore element starts as all-zero bytes");

 public:
  ZeroStore() = default;  // empty until reset
  explicit ZeroStore(size_t n) { reset(n); }
  ~ZeroStore() { std::free(p_); }
  ZeroStore(const ZeroStore&) = delete;
  ZeroStore& operator=(const ZeroStore&) = delete;

  // A fresh all-zero table of n elements in place of the old one.
  void reset(size_t n) {
    T* p = static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)));
    if (!p) throw std::bad_alloc();
    std::free(p_);
    p_ = p;
    n_ = n;
  }

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T* data() { return p_; }
  const T* data() const { return p_; }
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }
  T* begin() { return p_; }
  T* end() { return p_ + n_; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }

 private:
  size_t n_ = 0;
  T* p_ = nullptr;
};

}  // namespace kelvo
