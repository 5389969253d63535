/*
 * Keeps the first SIGINT or SIGTERM and raises every registered stop flag, up to 256. A flag
 * registered after a signal is raised at once.
 */
#include "cli/interrupt.h"

#include <csignal>

namespace kelvo::cli {

namespace {

constexpr int kMaxFlags = 256;
std::atomic<int> g_signal{0};
std::atomic<std::atomic<bool>*> g_flags[kMaxFlags];
std::atomic<int> g_count{0};

extern "C" void on_signal(int sig) {
  // The default is restored first, so a second signal of the same kind ends the program.
  signal(sig, SIG_DFL);  // a second one ends the program
  int none = 0;
  // Only the first signal is kept; later ones leave g_signal unchanged.
  g_signal.compare_exchange_strong(none, sig);
  const int n = g_count.load();
  for (int i = 0; i < n && i < kMaxFlags; ++i)
    if (std::atomic<bool>* f = g_flags[i].load()) f->store(true);
}

}  // namespace

void interrupt_install() {
  struct sigaction sa = {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a blocked read or write returns
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void interrupt_watch(std::atomic<bool>* flag) {
  const int i = g_count.load();
  // Once 256 flags are held, further ones are not watched.
  if (i >= kMaxFlags) return;
  g_flags[i].store(flag);
  g_count.store(i + 1);
  if (g_signal.load()) flag->store(true);
}

int interrupt_signal() { return g_signal.load(); }

const char* interrupt_name(int sig) { return sig == SIGTERM ? "SIGTERM" : "SIGINT"; }

}  // namespace kelvo::cli
