/*
 * Runs one callable on every worker per round: begin stores it, sets busy to the worker count and
 * bumps the generation; each worker calls it once per new generation, and the last to finish wakes
 * end.
 */
#include "solver/search_pool.h"

namespace kelvo {

SearchPool::SearchPool(int workers) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { run(i); });
}

SearchPool::~SearchPool() {
  {
    std::lock_guard<std::mutex> l(m_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void SearchPool::begin(std::function<void(int)> work) {
  {
    std::lock_guard<std::mutex> l(m_);
    work_ = std::move(work);
    busy_ = workers();
    ++generation_;
  }
  wake_.notify_all();
}

void SearchPool::end() {
  std::unique_lock<std::mutex> l(m_);
  idle_.wait(l, [this] { return busy_ == 0; });
  work_ = nullptr;
}

void SearchPool::run(int slot) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    wake_.wait(l, [&] { return quit_ || generation_ != seen; });
    if (quit_) return;
    seen = generation_;
    // Called from this copy after unlocking, so a later change to work_ cannot touch the running
    // call.
    std::function<void(int)> work = work_;
    l.unlock();
    work(slot);
    l.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

}  // namespace kelvo
