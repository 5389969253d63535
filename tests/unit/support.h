// Helpers shared by the unit tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/engine.h"

namespace kelvo::test {

// A fresh engine with a recording host; big buffers are allocated lazily by their owners.
struct TestEngine {
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  RecordingHost host;
  TestEngine() { e->host = &host; }
  Engine& operator*() { return *e; }
  Engine* operator->() { return e.get(); }
};

// The engine's trace lines (LOG_TRACE) logged since the last call, joined;
// they are taken out of the recording host's log.
std::string take_trace(Engine& e);

// A new empty scratch directory under the system temp dir; removed by the caller or at exit.
std::string make_temp_dir(const std::string& tag);
std::string read_file(const std::string& path);

// Lines of a file of the shared puzzle data (at most max, empty lines skipped);
// a missing file fails the test rather than giving an empty list.
std::vector<std::string> data_lines(const std::string& file, size_t max);
// Loads a puzzle text as the paste reader does and clears the givens' peers
// (the state a pasted puzzle is analysed in).
void load_puzzle(Engine& e, const std::string& puzzle);
// The first 81 characters of each data line that has them.
std::vector<std::string> read_puzzles(const std::string& file, size_t max);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace kelvo::test
