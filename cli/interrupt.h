// SIGINT and SIGTERM for the list commands: the first one raises the stop
// request of every engine watched (their next stop poll ends the work) and is
// remembered; a second one ends the program at once. SIGPIPE is ignored, so
// a closed pipe shows as a failed write.
#pragma once

#include <atomic>

namespace kelvo::cli {

void interrupt_install();
// The handler raises flag (an engine's stop request) too; at most 256 flags.
void interrupt_watch(std::atomic<bool>* flag);
// The signal received (SIGINT, SIGTERM), or 0.
int interrupt_signal();
// "SIGINT" or "SIGTERM".
const char* interrupt_name(int sig);

}  // namespace kelvo::cli
