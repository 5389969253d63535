// Worker threads for the solver's searches. The engine thread offers a
// piece of work to every worker at once (begin), each worker calls it once
// with its slot number, and end waits until all of them have returned, so
// nothing of the work outlives the call that owns it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvo {

class SearchPool {
 public:
  explicit SearchPool(int workers);
  ~SearchPool();
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;

  int workers() const { return static_cast<int>(threads_.size()); }
  void begin(std::function<void(int slot)> work);
  void end();

 private:
  void run(int slot);

  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::function<void(int)> work_;
  uint64_t generation_ = 0;
  int busy_ = 0;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace kelvo
