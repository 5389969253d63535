// The cover commands of kelvo-cli: the fill command's paste, and the cover
// workload of kelvo-cli bench.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {
struct Engine;
class RecordingHost;
}  // namespace kelvo

namespace kelvo::cli {

// Pastes a set list of truths only over the loaded grid as path 0 and turns
// on edit mode A; false with a message in err.
bool paste_truths(Engine& e, RecordingHost& host, const std::string& sets, std::string& err);

// Link removal and truth conversion on fixed logic of 10 to 30 sets. Returns
// the permutations the trial analyses enumerated (the signature); with full,
// trials enumerate everything instead of stopping at the first contradiction.
int64_t cover_bench_run(Engine& e, bool full, int64_t& items);

}  // namespace kelvo::cli
