// The engine thread: start-up, the outer case loop, the analysis pass, the
// polling wait KELVO and the translation of command words into codes.
//
// The GUI thread and the engine share only the whole-word atomics of
// LoopState. The engine holds Engine::lock at all times except while KELVO
// sleeps between polls; GUI code that touches engine tables takes the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "control/command_words.h"

namespace kelvo {

struct Engine;

using Word = std::atomic<int32_t>;

// g_game_done: 0 while the game goes on.
enum : int32_t {
  GAME_SOLVED = 0x10000000,
  GAME_CONTRADICTION = 0x20000000,
  GAME_NO_SINGLES = 0x40000000,  // no further singles
};

// Texts the GUI shows beside the frame, published with each frame under their own
// mutex so the GUI never reads the engine's working copies.
struct PanelTexts {
  std::mutex mutex;
  char labels[11][40] = {};
  char values[11][40] = {};
  int flags = 0;  // newstato bits handed over: 1<<1 values, 1<<2 labels, 1<<4 status bar
};

struct LoopState {
  // Words written by the GUI and consumed by the engine.
  Word o_command{0};
  Word p_command{0};
  Word w_keycode{0};
  Word w_keystat{0};
  Word g_reload{0};
  Word exitflag{1};      // 1 idle or stop requested, 0 an operation runs
  Word waitflag{0};
  Word g_redraw{0};
  Word g_escape_press{0};
  Word g_run_assume{0};
  Word g_tmpvar{0};
  Word simx_is_running{0};
  Word train_running{0};  // 1 while a solve or find runs; the pointer leaves the grid alone
  Word g_resetblink{0};
  std::atomic<bool> stop_request{false};  // orderly end of the engine thread
  // The engine thread while it runs kelv_main holding Engine::lock.
  std::atomic<std::thread::id> lock_owner{};
  // Candidate editor: pointer position in panel pixels, buttons (1 left, 2 right),
  // and the editor-frame handshake (the GUI sets it to 1 once it has drawn the frame).
  Word wox{0};
  Word woy{0};
  Word w_clip{0};
  Word w_press{0};  // presses not yet taken (1 left, 2 right): a quick click is not lost
  Word g_edit_drawn{0};
  // Menu requests of the engine (menu_set, lock_tops); the GUI applies them.
  Word g_menu_edit{0};     // 1: editor menu state
  Word g_menu_tops{4095};  // bit i: top menu i enabled
  // The "Logic Visibility" slider: how strongly the logic colours show (0 none,
  // 100 full), and a pending cell highlight intensity (semi_trans 130..230; 0 none).
  Word logic_vis{100};
  Word hl_intensity{0};
  // The window is smaller than the full layout needs: it shows the compact one
  // whatever the display word says (not kept).
  std::atomic<bool> small_window{false};

  // Engine-only state.
  int32_t g_game_done = 0;
  int64_t g_clockref = 200000;
  int64_t g_clockrefu = 200;
  int32_t g_assume_set = 0;
  int32_t g_error = 0;
  int32_t p_error = 0;
  int32_t p_undo = 0;
  int32_t g_deferanal = 0;
  int32_t p_mscan = 0;
  int32_t newstato = 0;
  int32_t last_stat_type = -1;
  int32_t g_pathcount = 0;
  int32_t g_curcover = 0;
  int32_t g_clear_screen = 0;
  int32_t g_movie = 0;
  int32_t g_rainbow = 0;
  int32_t g_board_flag2 = 0;
  int32_t g_march = 0;
  char statlineo[11][40] = {};
  char statlines[11][40] = {};
  PanelTexts shown;
  uint64_t seed_ticks = 0;
  uint64_t rand_seed = 0;
  int32_t assume_active = 0;   // an assumption is in force
  int32_t assume_pending = 0;  // a pending assumption candidate exists
  int32_t g_nperm = 0, g_permno = 0;  // permutations of the shown path
  int32_t g_ncover = 0;
  int32_t coverret = 0;        // pending cover answer (COVER_THIS, COVER_LEAVE, COVER_ALL)
  int32_t singles_pending = 0; // the pass's pending singles mask v
  int32_t last_load = -1;      // case number of the last successful load
  int32_t drawn_pathno = -2;   // path number of the last rendered frame
  int32_t drawn_board_mode = -1;
  int32_t elapsed[3] = {};
  int32_t exit_requested = 0;
  int32_t last_proc = 0;       // the last command procedure run (Proc, control/command_table.h)
  // Figures shown by the statistics lines.
  int32_t g_kill = 0, g_assign = 0, g_aurs = 0, g_virtual = 0;
  int32_t g_loops = 0, g_gridno = 0;
  double g_difficulty = 0;
  int32_t search_count[8] = {};  // the engine asked the program to end (codes 113, 1006)
  char sudcmdline[256] = {};
};

// KELVO's result when the engine thread is asked to end (orderly cancel).
constexpr int KELVO_STOP = -1;

// What kelv_main does after a code: a new pass, a reload of the case, or the end.
enum class LoopNext { Pass, Reload, Stop };
// kelv_main's dispatch of one KELVO code: the command's procedure when the
// code is a command's (control/command_table.h), else the loop's own codes.
LoopNext dispatch(Engine& e, int code);

// Translation of command words (clear the words as specified).
int do_o_command(Engine& e);
int do_p_command(Engine& e);
int r_dokeys(Engine& e, int key);

void kelv_main(Engine& e);
int KELVO(Engine& e, int flags);

// ---- the frame pass (frame.cpp) ----
// Analyses the shown path, lays the frame out and draws it (the drawing only
// reads the engine), then hands the image with its layout, the status texts and
// the statistics to the GUI (callback 101).
void render_frame(Engine& e);
// The same for a visualiser trial: the scratch path pathno drawn like the
// current path with the results the trial left, nothing analysed.
void render_trial(Engine& e, int pathno, int trial_set);

// Sleeps; the engine thread gives up the engine lock meanwhile so the GUI can
// read and change engine tables (any other caller just sleeps).
void idle_sleep(Engine& e, int ms);

// Gives up the engine lock for a scope when the caller is the engine thread
// holding it, e.g. while it waits for an answer from the GUI.
class EngineLockRelease {
 public:
  explicit EngineLockRelease(Engine& e);
  ~EngineLockRelease();
  EngineLockRelease(const EngineLockRelease&) = delete;
  EngineLockRelease& operator=(const EngineLockRelease&) = delete;

 private:
  Engine& e_;
  bool released_;
};


void display_statso(Engine& e, int type);
void display_stats(Engine& e, int type);
// Hands the statistics lines that changed to the GUI (called with each frame).
void publish_stats(Engine& e);

}  // namespace kelvo
