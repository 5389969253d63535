/*
 * Implements the shared test helpers: taking trace text out of a recording host's log, making
 * scratch directories, reading and writing whole files, reading lines and 81-character puzzles
 * from the shared data directory, and loading a puzzle into an engine. The helpers share no state
 * beyond the engine or host passed in.
 */
#include "support.h"

#include "model/singles.h"
#include "io/puzzle_text.h"
#include "model/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace kelvo::test {

std::string take_trace(Engine& e) {
  auto* h = dynamic_cast<RecordingHost*>(e.host);
  if (!h) return "";
  // The host's mutex is held across both the join and the erase, so the same entries are read and
  // removed.
  std::lock_guard<std::mutex> g(h->mutex);
  std::string text;
  auto& logs = h->logs;
  for (const auto& l : logs)
    if (l.second & LOG_TRACE) text += l.first;
  // Erase-remove drops only the trace entries and keeps the others in their order.
  logs.erase(std::remove_if(logs.begin(), logs.end(), [](const auto& l) { return (l.second & LOG_TRACE) != 0; }),
             logs.end());
  return text;
}

std::string make_temp_dir(const std::string& tag) {
  std::random_device rd;
  // Two random draws in the name make clashes between runs unlikely.
  auto dir = std::filesystem::temp_directory_path() /
             ("kelvo-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> data_lines(const std::string& file, size_t max) {
  std::vector<std::string> out;
  std::ifstream in(std::string(KELVO_DATA_DIR) + "/" + file);
  if (!in) {
    ADD_FAILURE() << "puzzle data missing: " << KELVO_DATA_DIR << "/" << file;
    return out;
  }
  std::string line;
  // Only kept lines count toward max.
  while (out.size() < max && std::getline(in, line))
    if (!line.empty()) out.push_back(line);
  return out;
}

std::vector<std::string> read_puzzles(const std::string& file, size_t max) {
  std::vector<std::string> out;
  // All lines are read because lines shorter than 81 are skipped and do not count toward max.
  for (const std::string& line : data_lines(file, SIZE_MAX)) {
    if (out.size() >= max) break;
    if (line.size() >= 81) out.push_back(line.substr(0, 81));
  }
  return out;
}

void load_puzzle(Engine& e, const std::string& puzzle) {
  // An empty message from the reader means the text was accepted; loadall runs again after the
  // clear so the engine reflects it.
  ASSERT_EQ(read_puzzle_text(puzzle, e.cube.G99), "");
  loadall(e);
  clear_candidates(e, 0);
  loadall(e);
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kelvo::test
