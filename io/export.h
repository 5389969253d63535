// Text export: what Kelvo puts on the clipboard and writes to its dump files.
//
// The engine composes every copied text in one export buffer (at most 7999
// characters); copy_text hands the finished text to the GUI through callback
// CB_CLIPBOARD, whose text is the copied text itself, and keeps it in `clip`.
// Every text is built so that the paste readers (io/paste.h, ascii_sets,
// io/paste_chains.h) read it back to the same puzzle, candidates and logic.
//
//   io/export.cpp        export buffer, puzzle line and pencil-mark grid, copy_text
//   io/export_logic.cpp  logic report, eliminations text, logic diagram
//   io/dumpfiles.cpp     "xdump.txt", "solver.txt", chain recording
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

constexpr size_t EXPORT_MAX = 7999;  // characters the export buffer holds

struct ExportState {
  std::string cbuf;        // the export buffer
  std::string clip;        // the last text handed to the GUI's clipboard
  uint8_t kill[729] = {};  // export_kill_map's result
  // Dump files are recreated on their first use after start-up.
  bool dump_fresh = false, solver_fresh = false;
  // Chain recording ("C" key): on/off and the chain collected so far.
  bool chaining = false;
  std::string chain;
};

// ---- export buffer and puzzle texts (export.cpp) ----
// Appends text (and "\n" with nl); nullptr empties the buffer. Overflow logs
// "add_cb:over\n" and appends nothing; returns 0 then, else 1.
int add_clipboard(Engine& e, const char* text, int nl);
// The 81-character puzzle line: each cell's value, '0' for an unsolved cell.
std::string puzzle_line(const Engine& e);
// The pencil-mark grid, bordered, "\r\n" line ends. With logic, candidates the
// kill map (bit 0x01 eliminated, 0x04 assigned; KZ_ bits) marks are written in
// parentheses after the plain ones; kill may be nullptr.
std::string pm_grid(const Engine& e, const uint8_t* kill);
// type 1 puzzle line, 2 grid, 3 both (with the original givens when the
// puzzle lost some of them): written into the export buffer.
void print_grid(Engine& e, int type);

// What the copy commands of the menu produce, by menu identifier: 157, 158,
// 159 the puzzle forms 1..3; 89, 90, 91, 93, 94, 95 the logic formats 1, 2, 3,
// 5, 6, 7. The text also goes to the GUI (CB_CLIPBOARD); "" for an identifier
// that copies nothing.
std::string copy_text(Engine& e, int kind);

// ---- logic texts (export_logic.cpp) ----
// Set tokens: each set alone ("5R3") when llong, otherwise joined where sets
// share their digits or houses ("12c45" = digits 1 and 2 in columns 4 and 5).
std::vector<std::string> set_tokens(const std::vector<int>& ids, bool link, bool llong);
// Eliminations and assignments of a kill map in compact groups: flags bit 0
// eliminations, bit 1 assignments, bit 2 wrap lines after 65 characters.
std::string print_kill(const uint8_t* kill, int flags);
// The logic report of a path; llong writes every set on its own, otherwise
// sets sharing their digits or houses are joined ("12c45"). Sets are in brace
// groups, so "Paste Logic Input" reads the report back.
std::string print_solution(Engine& e, int pathno, bool llong);
// The logic diagram of a path: truths down the side, links across, each cell
// the candidates the two share. form 5 nrc (3r1c2), 6 rcn (123), 7 symbols.
std::string print_matrix(Engine& e, int pathno, int form);
// Analyses the current path for the texts above when its analysis is stale;
// returns its kill map in KZ_ bits (nullptr without a path).
const uint8_t* export_kill_map(Engine& e);

// ---- dump files and chain recording (dumpfiles.cpp) ----
// Appends to "xdump.txt" / "solver.txt" in the home directory ("\n" with nl);
// 0 after logging "Can't open dumpfile\n" / "Can't open solver file\n".
int dump_string(Engine& e, const char* text, int nl);
int solver_string(Engine& e, const char* text, int nl);
// "C" key: starts or ends chain recording; the ended chain goes to "xdump.txt".
void chain_display(Engine& e);
// While recording: a clicked candidate joined by sign ('=', '-' or 0 for none),
// bracketed when bracket is a character, and a typed separator character.
void chain_add_candidate(Engine& e, int n, char sign, char bracket);
void chain_add_char(Engine& e, char ch);

}  // namespace kelvo
