// The solver window's settings record: everything the window edits and the
// master solve reads. The window only reads and writes this struct (in
// e.solv.set); the solver takes a copy of it when a run starts.
#pragma once

#include <cstdint>

namespace kelvo {

// Option word bits (t_opts).
enum : uint16_t {
  SO_AUTO = 0x0001,       // "Auto"
  SO_RANK0 = 0x0002,      // "Report only rank 0 logic"
  SO_MODE_BIT2 = 0x0004,  // native: "Tougher Puzzles"; ribbon: box/line links, complex links
  SO_MODE_BIT3 = 0x0008,  // native: "Find More Logic"; ribbon: internal loops, complex search
  SO_MODE_BIT4 = 0x0010,  // native: "Find Bigger Logic"; ribbon: overlap truths, internal loops
  SO_MODE_BIT5 = 0x0020,  // ranked and stepped: "Use more truths"
  SO_MODE_BIT6 = 0x0040,  // permutation mode: "Set max link width"
  SO_MODE_BIT7 = 0x0080,  // permutation mode: "Set next link widths"
  SO_ROWS = 0x0100,       // truth types: "Rows", "Columns", "Cells", "Boxes"
  SO_COLS = 0x0200,
  SO_CELLS = 0x0400,
  SO_BOXES = 0x0800,
  SO_DONT_FIND = 0x1000,   // "Unchecked Items: Don't Find"
  SO_PANE = 0x2000,        // the method pane is shown
  SO_SMALLER = 0x4000,     // "Favor Smaller Logic" (kept, not read by the solve)
  SO_NOTATION = 0x8000,    // "Show Logic Notation With Eliminations"
  SO_MODE_MASK = 0xF0FC,   // the bits each solver mode keeps its own copy of
};
// The native mode's names for the mode-dependent boxes.
constexpr uint16_t SO_TOUGHER = SO_MODE_BIT2;
constexpr uint16_t SO_MORE = SO_MODE_BIT3;
constexpr uint16_t SO_BIGGER = SO_MODE_BIT4;

// Solver modes (nrctz_flag).
enum : int { NRC_NATIVE = 0, NRC_RANK = 1, NRC_STEP = 2, NRC_PERM = 3 };
// Truth-type choice (low 4 bits of the choice word).
enum : int { TT_ALL = 0, TT_DIGIT = 1, TT_CELLS = 2, TT_CHOSEN = 3 };

struct SolverSettings {
  uint16_t t_opts = SO_AUTO;  // the option word of the active mode
  int nrctz_flag = NRC_NATIVE;
  int truth_type = TT_ALL;
  int upper_lim = 35;      // "Allow no more than this many truths" (0..40)
  int lower_lim = 1;       // "Require at least this many truths" (0..39)
  int maxfind_manual = 10; // "Path/n" (1..99)
  int big = 35;            // "Big =" (10..50)
  int max_can = 2;         // link width "Max" (1..5)
  int rll_can = 1;         // link width "Forward" (1..5)
  int p_minim = 3;         // "Pmin" (1..50)
  int p_limit = 4;         // permutation "Max" (1..2000)
  uint8_t g_mark_prob = 126;  // bit k: truths of k candidates allowed
  uint16_t s_domat[4] = {0, 0, 0, 0};  // each mode's own copy of the SO_MODE_MASK bits
};

// Clamps every field to its range (values below 1 become 1, as the file reader does).
void solver_settings_clamp(SolverSettings& s);

}  // namespace kelvo
