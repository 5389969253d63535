// kelvo-mkdata HOME: writes the puzzle files and the defaults of a runnable home.
//
//   HOME/puzzle/__xnew__.su_   the template of the default puzzle file (always rewritten)
//   HOME/puzzle/kelvon.sud     the default puzzle file, made from the template when missing
//   HOME/library/samples.sud   well-known puzzles (always rewritten)
//   HOME/kelvo.dfs             built-in defaults, when missing (with xlogic.set)
//
// Everything is written with the program's own writers. The template stays
// within the 10,000 bytes that new_default_file copies, so it holds four cases.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "control/engine.h"

namespace {

namespace fs = std::filesystem;
using kelvo::Engine;

struct Puzzle {
  const char* name;
  const char* givens;
};

// Each has exactly one solution. The difficulty words follow Kelvo's own
// rating (kelvo-cli rate): "easy" singles solve it (0), "moderate" its
// hardest step has 1 to 9 truths, "hard" 10 to 30, "very hard" no step of
// 30 truths or fewer is found (31).
constexpr Puzzle TEMPLATE[] = {
    {"Easy", "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"},
    {"Hard, 22 clues",
     "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3"},
    {"Easy, 17 clues",
     ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."},
    {"Very hard: Easter Monster",
     "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"},
};

constexpr Puzzle SAMPLES[] = {
    {"Classic newspaper puzzle, easy",
     "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"},
    {"Minimum: 17 clues, easy",
     ".......12....35......6...7.7.....3.....4..8..1...........12.....8.....4..5....6.."},
    {"Golden Nugget, very hard",
     ".......39.....1..5..3.5.8....8.9...6.7...2...1..4.......9.8..5..2....6..4..7....."},
    {"Easter Monster, very hard",
     "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"},
    {"Inkala 2012, hard",
     "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4.."},
};

int given(const char* givens, int cell) {
  return givens[cell] >= '1' && givens[cell] <= '9' ? givens[cell] - '0' : 0;
}

// The givens, and in every other cell the candidates they leave: a digit is a
// candidate where no given of the cell's row, column or box holds it.
void set_case(Engine& e, const char* givens) {
  e.cs = kelvo::CaseSettings{};
  std::memset(e.cube.cmark, 0, sizeof e.cube.cmark);
  for (int cell = 0; cell < 81; ++cell) {
    const int d = given(givens, cell), r = cell / 9, c = cell % 9;
    int seen = 0;  // bit k: digit k + 1 given in a house of the cell
    for (int other = 0; other < 81; ++other) {
      const int ro = other / 9, co = other % 9;
      if (ro == r || co == c || (ro / 3 == r / 3 && co / 3 == c / 3))
        if (const int g = given(givens, other)) seen |= 1 << (g - 1);
    }
    for (int k = 0; k < 9; ++k)
      e.cube.G99[9 * cell + k] = d ? (k + 1 == d ? 1 : 0) : ((seen >> k & 1) ? 0 : 2);
  }
  kelvo::save_puzzleo(e);
}

// Builds the file under a scratch name and renames it into place.
template <size_t N>
bool write_puzzles(Engine& e, const std::string& dir, const std::string& name,
                   const Puzzle (&list)[N]) {
  const std::string scratch = name + ".new";
  fs::remove(dir + "/" + scratch);
  if (!kelvo::new_case_file(e, dir, scratch)) return false;
  e.files.pathname = dir;
  e.files.filename = scratch;
  for (const Puzzle& p : list) {
    set_case(e, p.givens);
    if (!kelvo::save_test_case(e, -1, p.name)) return false;
  }
  std::error_code ec;
  fs::rename(dir + "/" + scratch, dir + "/" + name, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelvo-mkdata HOME\n");
    return 2;
  }
  const std::string home = argv[1];
  const std::string puzzle = home + "/puzzle", library = home + "/library";
  std::error_code ec;
  fs::create_directories(puzzle, ec);
  fs::create_directories(library, ec);

  auto engine = std::make_unique<Engine>();
  Engine& e = *engine;
  kelvo::RecordingHost host;
  host.echo_logs = false;
  e.host = &host;
  e.files.suddirname = home;

  auto fail = [&](const char* what) {
    std::fprintf(stderr, "kelvo-mkdata: cannot write %s\n", what);
    for (const auto& l : host.logs)
      if ((l.second & 15) >= 3) std::fprintf(stderr, "  %s", l.first.c_str());
    return 1;
  };
  if (!write_puzzles(e, puzzle, "__xnew__.su_", TEMPLATE)) return fail("the puzzle template");
  if (!fs::exists(puzzle + "/kelvon.sud") && !kelvo::new_default_file(e, puzzle))
    return fail("kelvon.sud");
  if (!write_puzzles(e, library, "samples.sud", SAMPLES)) return fail("the sample library");
  if (!fs::exists(home + "/kelvo.dfs")) {
    kelvo::init_defaults(e);
    host.logs.clear();
    kelvo::save_defs(e);
    if (!host.logs.empty()) return fail("kelvo.dfs");
  }
  return 0;
}
