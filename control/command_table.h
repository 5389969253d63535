// One table of the commands: for each, the menu identifier that sends it, how
// the menu posts it, the command word and bit it sets, the code KELVO turns
// the bit into, and the procedure it reaches and where that procedure runs.
//
//   menu item ──post──> o_command / p_command bit ──do_o/p_command──> code
//        ──kelv_main dispatch──> procedure        (or the next analysis pass)
//
// The menus (app/), the menu handler (menu_execute), the word translation
// (do_o_command, do_p_command), kelv_main's dispatch and the analysis pass all
// read this table; nothing else spells a command's numbers. The rows of each
// word stand in the order the translation tests them: the first row whose bit
// is set wins.
#pragma once

#include <cstdint>

#include "control/command_words.h"

namespace kelvo {

struct Engine;

// Menu and tool-button identifiers of the commands.
enum MenuId : int {
  ID_STOP = 17,
  ID_RESTORE = 23,
  ID_REMOVE_LINKS = 24,
  ID_FIND_ELIMS = 25,
  ID_COVER_THIS = 28,
  ID_COVER_ALL = 29,
  ID_COVER_LEAVE = 30,
  ID_TRUTHS_TO_LINKS = 33,
  ID_FIND_SETS = 34,
  ID_BACKTRACK = 48,
  ID_BACKTRACK_SAVE = 49,
  ID_EDIT_CURRENT = 52,
  ID_EDIT_NEW = 53,
  ID_EDIT_SAVE = 54,
  ID_EDIT_ABORT = 55,
  ID_EDIT_ADD_ALL = 56,
  ID_APPLY_LOGIC = 66,
  ID_SOLVER_STOP = 67,
  ID_SINGLES_ONCE = 85,
  ID_MAKER_LOOP = 86,
  ID_COPY_SETS = 89,
  ID_COPY_SETS_LONG = 90,
  ID_COPY_LOGIC_3 = 91,
  ID_COPY_DIAGRAM_NRC = 93,
  ID_COPY_DIAGRAM_RCN = 94,
  ID_COPY_DIAGRAM_SYMBOLS = 95,
  ID_TRANSPOSE = 101,
  ID_NEW_PATH = 124,
  ID_REANALYSE = 129,
  ID_GRID_COLOUR = 130,
  ID_PASTE_GRID = 148,
  ID_PASTE_SETS = 149,
  ID_PASTE_RIBBON = 150,
  ID_PASTE_NRCT = 151,
  ID_EUREKA_PASTE_CLEAN = 152,
  ID_EUREKA_PASTE = 153,
  ID_EUREKA_ADD_CLEAN = 154,
  ID_EUREKA_ADD = 155,
  ID_PASTE_NICE = 156,
  ID_COPY_PUZZLE = 157,
  ID_COPY_PM_GRID = 158,
  ID_COPY_PM_AND_PUZZLE = 159,
  ID_ASSUME_CLEAR = 180,
  ID_ASSUME_MANUAL = 181,
  ID_ASSUME_TRUE = 182,
  ID_ASSUME_FALSE = 183,
  ID_ASSUME_NONE = 184,
  ID_STORE_DIAGRAM = 186,
  ID_RETRIEVE_DIAGRAM = 187,
  ID_LOAD_PUZZLE = 188,
  ID_CLEAR_BUFFER = 191,
  ID_ABOUT = 206,
  ID_GOTO_URL = 228,
  ID_SAVE_BASE = 232,
  ID_CLEAR_HIGHLIGHTS = 236,
  ID_CLEAR_ALL_MARKS = 237,
  ID_CLEAR_RED_MARKS = 238,
  ID_CLEAR_BLUE_MARKS = 239,
  ID_CLEAR_CMARKS = 240,
  ID_NEW_PUZZLE = 242,
  ID_UNDO = 243,
  ID_REDO = 244,
  ID_LOAD_SELECTED = 247,  // tool button: load the case selected in the list
};

// How the menu handler posts a command (menu_execute).
enum class Post : uint8_t {
  None,       // no menu item: the engine or the pointer posts the bit
  Word,       // store the bit, under the stop protocol
  WordStop,   // store the bit; a running operation is also stopped
  Marks,      // g_tmpvar = aux, then the bit, under the stop protocol
  Stop,       // exitflag = 1
  Cover,      // in the cover-group view: coverret = aux
  Assume,     // set_assume_values(aux), under the stop protocol
  NewGame,    // stop a running batch, else clear the game state and store the bit
  ApplyLogic, // run the procedure at once (one undo step), then the bit when idle
  NewPath,    // a new empty logic path becomes current
  SaveBase,   // keep the current logic as the base, then the bit
  Run,        // run the procedure at once, under the stop protocol
  Paste,      // the clipboard text goes to the paste buffer, then the bit (menu_paste)
  Gui,        // a window, the clipboard or a dialog: the GUI handles it
};

enum class CmdWord : uint8_t { None, O, P };

// Where a row's procedure runs.
enum class Stage : uint8_t {
  Translate,  // inside do_o_command / do_p_command, which then return the code
  Loop,       // kelv_main, for the code the translation returned
  Pass,       // the next analysis pass; the translation leaves the bit set
  PassOnly,   // the next analysis pass; the translation does not test the bit
  Editor,     // the editor loop (prob_entry) reads the bit
  Menu,       // the menu handler, before it posts the bit
  Gui,        // the GUI
  Unbuilt,    // nothing acts on the bit yet
};

// The procedures commands reach.
enum class Proc : uint8_t {
  none,
  // Translation.
  auto_solve,               // auto_solve(100, 0)
  auto_solve_save,          // auto_solve(100, 1): every solution becomes a path
  convert_truths_to_links,  // PM_clear_excess_sets(1)
  find_cover_groups,        // PM_clear_excess_sets(5)
  start_assumption,
  clear_marks,
  clear_cmarks,
  clear_pencil,  // the marks in g_tmpvar
  restore_saved_puz,
  ud_undo,
  ud_redo,
  find_sets,              // PM_clear_excess_sets(2)
  send_path_to_buffer,    // after an undo step
  truth_mode,             // a_options to truth mode
  remove_unused_links,    // PM_clear_excess_sets(4)
  find_all_eliminations,  // PM_clear_excess_sets(7)
  clear_buffer,
  // kelv_main.
  ascii_multiple,
  ascii_sets,
  ascii_nrct,
  ascii_ribbon,
  ascii_nice,
  ascii_eurk_paste_clean,  // ascii_eurk(0)
  ascii_eurk_paste,        // ascii_eurk(1)
  ascii_eurk_add_clean,    // ascii_eurk(2)
  ascii_eurk_add,          // ascii_eurk(3)
  given_editor,            // prob_entry(0)
  candidate_editor,        // prob_entry(1)
  singles_once,
  make_new_game,
  maker_solver_loop,  // make, rate and solve puzzles until stopped
  // The analysis pass.
  find_permutations,
  find_in_grid,  // tr_master_solve(0)
  solve_puzzle,  // tr_master_solve(1)
  solver_run,    // tr_master_solve(2)
  reinsert_path,
  // The editor loop.
  editor_save,
  editor_abort,
  editor_add_all,
  // The menu handler.
  stop,
  cover_answer,  // do_coverret at the next poll
  set_assume_values,
  new_path,
  fixall_ss,
  morph_transpose,
  // The GUI.
  paste_clipboard,
  load_case,
  goto_url,
  copy_text,
  store_diagram,
  retrieve_diagram,
  grid_colour,
  about,
  count_
};

struct Command {
  int id;  // MenuId; 0 when no menu item sends it
  Post post;
  CmdWord word;
  int32_t bit;
  int32_t aux;  // Marks: g_tmpvar; Cover: coverret; Assume: the value; Gui: the format
  int code;     // the code the translation returns
  Proc proc;
  Stage stage;
};

// clang-format off
inline constexpr Command kCommands[] = {
  // Columns: id, post, word, bit, aux, code, proc, stage.
  // o_command, in the order do_o_command tests it.
  {ID_PASTE_GRID,           Post::Paste,      CmdWord::O,    O_PASTE_GRID,         0,           CODE_PASTE_GRID,         Proc::ascii_multiple,          Stage::Loop},
  {ID_PASTE_SETS,           Post::Paste,      CmdWord::O,    O_PASTE_SETS,         0,           CODE_PASTE_SETS,         Proc::ascii_sets,              Stage::Loop},
  {ID_PASTE_NRCT,           Post::Paste,      CmdWord::O,    O_PASTE_NRCT,         0,           CODE_PASTE_NRCT,         Proc::ascii_nrct,              Stage::Loop},
  {ID_PASTE_RIBBON,         Post::Paste,      CmdWord::O,    O_PASTE_RIBBON,       0,           CODE_PASTE_RIBBON,       Proc::ascii_ribbon,            Stage::Loop},
  {ID_EUREKA_PASTE_CLEAN,   Post::Paste,      CmdWord::O,    O_EUREKA_PASTE_CLEAN, 0,           CODE_EUREKA_PASTE_CLEAN, Proc::ascii_eurk_paste_clean,  Stage::Loop},
  {ID_EUREKA_PASTE,         Post::Paste,      CmdWord::O,    O_EUREKA_PASTE,       0,           CODE_EUREKA_PASTE,       Proc::ascii_eurk_paste,        Stage::Loop},
  {ID_EUREKA_ADD_CLEAN,     Post::Paste,      CmdWord::O,    O_EUREKA_ADD_CLEAN,   0,           CODE_EUREKA_ADD_CLEAN,   Proc::ascii_eurk_add_clean,    Stage::Loop},
  {ID_EUREKA_ADD,           Post::Paste,      CmdWord::O,    O_EUREKA_ADD,         0,           CODE_EUREKA_ADD,         Proc::ascii_eurk_add,          Stage::Loop},
  {ID_PASTE_NICE,           Post::Paste,      CmdWord::O,    O_PASTE_NICE,         0,           CODE_PASTE_NICE,         Proc::ascii_nice,              Stage::Loop},
  {ID_BACKTRACK,            Post::Word,       CmdWord::O,    O_BACKTRACK,          0,           CODE_NONE,               Proc::auto_solve,              Stage::Translate},
  {ID_BACKTRACK_SAVE,       Post::Word,       CmdWord::O,    O_BACKTRACK_SAVE,     0,           CODE_NONE,               Proc::auto_solve_save,         Stage::Translate},
  {ID_EDIT_CURRENT,         Post::Word,       CmdWord::O,    O_EDIT_GIVENS,        0,           CODE_GIVEN_EDITOR,       Proc::given_editor,            Stage::Loop},
  {ID_EDIT_NEW,             Post::Word,       CmdWord::O,    O_EDIT_NEW,           0,           CODE_CAND_EDITOR,        Proc::candidate_editor,        Stage::Loop},
  // The analysis bits, in the order the pass tests them.
  {0,                       Post::None,       CmdWord::O,    O_PERMUTATIONS,       0,           CODE_PASS,               Proc::find_permutations,       Stage::Pass},
  {0,                       Post::None,       CmdWord::O,    O_FIND_IN_GRID,       0,           CODE_PASS,               Proc::find_in_grid,            Stage::Pass},
  {0,                       Post::None,       CmdWord::O,    O_SOLVE_PUZZLE,       0,           CODE_PASS,               Proc::solve_puzzle,            Stage::Pass},
  {0,                       Post::None,       CmdWord::O,    O_SOLVER_RUN,         0,           CODE_PASS,               Proc::solver_run,              Stage::PassOnly},
  {ID_REANALYSE,            Post::Word,       CmdWord::O,    O_ANALYSE,            0,           CODE_PASS,               Proc::reinsert_path,           Stage::Pass},
  {ID_SAVE_BASE,            Post::SaveBase,   CmdWord::O,    O_ANALYSE,            0,           CODE_PASS,               Proc::reinsert_path,           Stage::Pass},
  {ID_TRUTHS_TO_LINKS,      Post::Word,       CmdWord::O,    O_TRUTHS_TO_LINKS,    0,           CODE_REDRAW,             Proc::convert_truths_to_links, Stage::Translate},
  {0,                       Post::None,       CmdWord::O,    O_COVER_GROUPS,       0,           CODE_NONE,               Proc::find_cover_groups,       Stage::Translate},
  {ID_ASSUME_MANUAL,        Post::Word,       CmdWord::O,    O_ASSUME,             0,           CODE_REDRAW,             Proc::start_assumption,        Stage::Translate},
  // Read by the editor loop while it runs.
  {ID_EDIT_SAVE,            Post::Word,       CmdWord::O,    O_EDIT_SAVE,          0,           CODE_NONE,               Proc::editor_save,             Stage::Editor},
  {ID_EDIT_ABORT,           Post::Word,       CmdWord::O,    O_EDIT_ABORT,         0,           CODE_NONE,               Proc::editor_abort,            Stage::Editor},
  {ID_EDIT_ADD_ALL,         Post::Word,       CmdWord::O,    O_EDIT_ADD_ALL,       0,           CODE_NONE,               Proc::editor_add_all,          Stage::Editor},

  // p_command, in the order do_p_command tests it.
  {ID_SINGLES_ONCE,         Post::Word,       CmdWord::P,    P_SINGLES_ONCE,       0,           CODE_SINGLES_ONCE,       Proc::singles_once,            Stage::Loop},
  {ID_CLEAR_HIGHLIGHTS,     Post::Word,       CmdWord::P,    P_CLEAR_HIGHLIGHTS,   0,           CODE_NONE,               Proc::clear_marks,             Stage::Translate},
  {ID_CLEAR_CMARKS,         Post::Word,       CmdWord::P,    P_CLEAR_CMARKS,       0,           CODE_NONE,               Proc::clear_cmarks,            Stage::Translate},
  {ID_CLEAR_ALL_MARKS,      Post::Marks,      CmdWord::P,    P_CLEAR_PENCIL,       MARK_ALL,    CODE_NONE,               Proc::clear_pencil,            Stage::Translate},
  {ID_CLEAR_RED_MARKS,      Post::Marks,      CmdWord::P,    P_CLEAR_PENCIL,       MARK_RED,    CODE_NONE,               Proc::clear_pencil,            Stage::Translate},
  {ID_CLEAR_BLUE_MARKS,     Post::Marks,      CmdWord::P,    P_CLEAR_PENCIL,       MARK_BLUE,   CODE_NONE,               Proc::clear_pencil,            Stage::Translate},
  {ID_RESTORE,              Post::Word,       CmdWord::P,    P_RESTORE,            0,           CODE_REDRAW,             Proc::restore_saved_puz,       Stage::Translate},
  {ID_APPLY_LOGIC,          Post::ApplyLogic, CmdWord::P,    P_APPLIED,            0,           CODE_SKIP_SINGLES,       Proc::fixall_ss,               Stage::Menu},
  {ID_UNDO,                 Post::WordStop,   CmdWord::P,    P_UNDO,               0,           CODE_SKIP_SINGLES,       Proc::ud_undo,                 Stage::Translate},
  {ID_REDO,                 Post::WordStop,   CmdWord::P,    P_REDO,               0,           CODE_SKIP_SINGLES,       Proc::ud_redo,                 Stage::Translate},
  {ID_FIND_SETS,            Post::Word,       CmdWord::P,    P_FIND_SETS,          0,           CODE_REDRAW,             Proc::find_sets,               Stage::Translate},
  {ID_NEW_PUZZLE,           Post::NewGame,    CmdWord::P,    P_NEW_GAME,           0,           CODE_NEW_GAME,           Proc::make_new_game,           Stage::Loop},
  {0,                       Post::None,       CmdWord::P,    P_SEND_PATH,          0,           CODE_REDRAW,             Proc::send_path_to_buffer,     Stage::Translate},
  {0,                       Post::None,       CmdWord::P,    P_SEND_COVER,         0,           CODE_REDRAW,             Proc::send_path_to_buffer,     Stage::Translate},
  {0,                       Post::None,       CmdWord::P,    P_TRUTH_MODE,         0,           CODE_REDRAW,             Proc::truth_mode,              Stage::Translate},
  {ID_REMOVE_LINKS,         Post::Word,       CmdWord::P,    P_REMOVE_LINKS,       0,           CODE_NONE,               Proc::remove_unused_links,     Stage::Translate},
  {ID_FIND_ELIMS,           Post::Word,       CmdWord::P,    P_FIND_ELIMS,         0,           CODE_NONE,               Proc::find_all_eliminations,   Stage::Translate},
  {ID_CLEAR_BUFFER,         Post::Word,       CmdWord::P,    P_CLEAR_BUFFER,       0,           CODE_NONE,               Proc::clear_buffer,            Stage::Translate},
  {ID_MAKER_LOOP,           Post::Word,       CmdWord::P,    P_MAKER_LOOP,         0,           CODE_MAKER_LOOP,         Proc::maker_solver_loop,       Stage::Loop},

  // No command word: the menu handler or the GUI acts.
  {ID_STOP,                 Post::Stop,       CmdWord::None, 0,                    0,           CODE_NONE,               Proc::stop,                    Stage::Menu},
  {ID_SOLVER_STOP,          Post::Stop,       CmdWord::None, 0,                    0,           CODE_NONE,               Proc::stop,                    Stage::Menu},
  {ID_COVER_THIS,           Post::Cover,      CmdWord::None, 0,                    COVER_THIS,  CODE_NONE,               Proc::cover_answer,            Stage::Menu},
  {ID_COVER_ALL,            Post::Cover,      CmdWord::None, 0,                    COVER_ALL,   CODE_NONE,               Proc::cover_answer,            Stage::Menu},
  {ID_COVER_LEAVE,          Post::Cover,      CmdWord::None, 0,                    COVER_LEAVE, CODE_NONE,               Proc::cover_answer,            Stage::Menu},
  {ID_ASSUME_CLEAR,         Post::Assume,     CmdWord::None, 0,                    9,           CODE_NONE,               Proc::set_assume_values,       Stage::Menu},
  {ID_ASSUME_TRUE,          Post::Assume,     CmdWord::None, 0,                    1,           CODE_NONE,               Proc::set_assume_values,       Stage::Menu},
  {ID_ASSUME_FALSE,         Post::Assume,     CmdWord::None, 0,                    -1,          CODE_NONE,               Proc::set_assume_values,       Stage::Menu},
  {ID_ASSUME_NONE,          Post::Assume,     CmdWord::None, 0,                    0,           CODE_NONE,               Proc::set_assume_values,       Stage::Menu},
  {ID_NEW_PATH,             Post::NewPath,    CmdWord::None, 0,                    0,           CODE_NONE,               Proc::new_path,                Stage::Menu},
  {ID_TRANSPOSE,            Post::Run,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::morph_transpose,         Stage::Menu},
  {ID_LOAD_PUZZLE,          Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::load_case,               Stage::Gui},
  {ID_LOAD_SELECTED,        Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::load_case,               Stage::Gui},
  {ID_GOTO_URL,             Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::goto_url,                Stage::Gui},
  {ID_COPY_SETS,            Post::Gui,        CmdWord::None, 0,                    1,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_SETS_LONG,       Post::Gui,        CmdWord::None, 0,                    2,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_LOGIC_3,         Post::Gui,        CmdWord::None, 0,                    3,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_DIAGRAM_NRC,     Post::Gui,        CmdWord::None, 0,                    5,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_DIAGRAM_RCN,     Post::Gui,        CmdWord::None, 0,                    6,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_DIAGRAM_SYMBOLS, Post::Gui,        CmdWord::None, 0,                    7,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_PUZZLE,          Post::Gui,        CmdWord::None, 0,                    1,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_PM_GRID,         Post::Gui,        CmdWord::None, 0,                    2,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_COPY_PM_AND_PUZZLE,   Post::Gui,        CmdWord::None, 0,                    3,           CODE_NONE,               Proc::copy_text,               Stage::Gui},
  {ID_STORE_DIAGRAM,        Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::store_diagram,           Stage::Gui},
  {ID_RETRIEVE_DIAGRAM,     Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::retrieve_diagram,        Stage::Gui},
  {ID_GRID_COLOUR,          Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::grid_colour,             Stage::Gui},
  {ID_ABOUT,                Post::Gui,        CmdWord::None, 0,                    0,           CODE_NONE,               Proc::about,                   Stage::Gui},
};
// clang-format on

// The row of a menu identifier, or nullptr.
constexpr const Command* command_of(int id) {
  if (id <= 0) return nullptr;
  for (const Command& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// The row the translation picks for a word's value: the first row of that
// word, in table order, whose bit is set. nullptr when none applies.
const Command* translated_row(CmdWord word, int32_t value);

// The row kelv_main runs for a code (stage Loop), or nullptr.
const Command* command_for_code(int code);

// Name of a procedure, for diagnostics and test messages.
const char* proc_name(Proc p);

// Runs a row's procedure on the engine and records it in LoopState::last_proc.
// Returns the code the command ends with: the row's code, or another where the
// procedure found nothing to do (CODE_SKIP_SINGLES for a restore without a
// saved puzzle, CODE_NONE for an assumption without a pending candidate).
int run_procedure(Engine& e, const Command& c);

// Whether the translation clears the screen before KELVO returns the row's
// code (the editors and the maker draw their own frames).
constexpr bool clears_screen(Proc p) {
  return p == Proc::given_editor || p == Proc::candidate_editor || p == Proc::make_new_game ||
         p == Proc::maker_solver_loop;
}

// The analysis pass's part: runs the procedure of the first analysis bit set
// in ocmd (or re-inserts the path of a new case); statistics follow the kind.
void run_pass_command(Engine& e, int32_t ocmd);

}  // namespace kelvo
