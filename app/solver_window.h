// D_POP, the solver window "Darezoda Zovav Izided": the solver mode and its
// settings, "Find in Grid", "Apply Path" and "Solve Puzzle ...", the solution
// list with its score, the step and path buttons, and the methods library
// pane with its three arrangement trees.
//
// The window lives on the GUI thread. It writes the settings record
// (e.solv.set) and the engine's command words; it reads the engine's step
// stack and paths under the engine lock when the engine is idle, polling with
// a timer, so a running search is never waited for.
#pragma once

#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxStaticBitmap;
class wxButton;

namespace kelvo {

struct Engine;
class PTree;

class D_POP : public wxFrame {
 public:
  D_POP(wxWindow* parent, Engine& e, const std::string& home, int x_level);
  ~D_POP() override;

  // The open solver window, or nullptr.
  static D_POP* navigate;
  // The engine reported: the list is redrawn at the next chance.
  void request_refresh() { shown_tops_ = -1; }

 private:
  // ---- building (solver_window.cpp) ----
  void build_menu();
  void build_settings();
  void build_run_row();
  void build_pane();
  wxBitmap pic(const std::string& name, int w, int h) const;

  // ---- settings (solver_window_settings.cpp) ----
  void load_values();   // record -> controls
  void save_values();   // controls -> record, then the defaults record
  void set_nrcmode(int mode);
  void set_automode();
  void on_check(wxCommandEvent& ev);
  void on_mode(wxCommandEvent& ev);
  void on_truth_type(wxCommandEvent& ev);
  void on_field_done(wxFocusEvent& ev);
  void on_menu(wxCommandEvent& ev);
  void show_pane(bool on);
  void select_tree(int arr);
  void on_tree_button(wxCommandEvent& ev);

  // ---- running (solver_window_run.cpp) ----
  void on_find(wxCommandEvent& ev);
  void on_solve(wxCommandEvent& ev);
  void on_apply(wxCommandEvent& ev);
  void on_step(wxCommandEvent& ev);
  void on_exit(wxCommandEvent& ev);
  void on_close(wxCloseEvent& ev);
  void on_timer(wxTimerEvent& ev);
  void on_key(wxKeyEvent& ev);
  void on_list_click(wxMouseEvent& ev);
  // Shows the step or path of a line of the list (engine lock taken here).
  void select_line(long line);
  void on_idle(wxIdleEvent& ev);
  // Once shown: moves the window until its client area sits where it was
  // saved (a window manager's frame shifts what Move sets).
  void place();
  void start_run(int32_t word);
  void set_running(bool on);
  // While a solve runs: the steps recorded since the last tick go under the
  // list, and the time shown grows.
  void show_live_steps();
  // The run is over: the hook is taken off and a solve's end is shown.
  void end_run();
  // pop_search_update: the solution list, counters and score (engine lock held).
  void pop_search_update();
  void print_solution();

  Engine& e_;
  std::string home_;
  int x_level_;
  // Settings controls.
  wxCheckBox* auto_ = nullptr;
  std::array<wxRadioButton*, 4> mode_{};       // in window order: modes 0, 3, 2, 1
  std::array<wxCheckBox*, 6> modebox_{};      // option bits 2..7
  std::array<wxStaticText*, 6> modelabel_{};
  wxCheckBox* rank0_ = nullptr;
  std::array<wxRadioButton*, 4> truthtype_{};
  std::array<wxCheckBox*, 4> truthbox_{};     // Rows, Columns, Cells, Boxes
  std::array<wxCheckBox*, 8> candbox_{};      // 1..8 candidate truths
  wxTextCtrl* minimum_ = nullptr;
  wxTextCtrl* maximum_ = nullptr;
  wxTextCtrl* big_ = nullptr;
  wxTextCtrl* pathn_ = nullptr;
  wxTextCtrl* pmin_ = nullptr;
  wxTextCtrl* pmax_ = nullptr;
  wxTextCtrl* linkmax_ = nullptr;
  wxTextCtrl* forward_ = nullptr;
  // Run controls.
  wxTextCtrl* score_ = nullptr;
  wxStaticBitmap* smile_ = nullptr;
  std::array<wxBitmap, 6> smiles_;
  wxButton* find_ = nullptr;
  wxButton* apply_ = nullptr;
  wxButton* solve_ = nullptr;
  wxTextCtrl* list_ = nullptr;
  wxStaticText* stepcount_ = nullptr;
  wxStaticText* pathcount_ = nullptr;
  wxStaticText* time_ = nullptr;
  wxStaticText* found_ = nullptr;
  wxStaticText* linking_ = nullptr;
  // Method pane.
  std::array<PTree*, 3> trees_{};
  std::array<wxButton*, 3> selectors_{};
  wxButton* save_ = nullptr;
  wxButton* restore_ = nullptr;
  wxButton* expand_ = nullptr;
  wxButton* collapse_ = nullptr;
  wxButton* toggle_ = nullptr;

  wxTimer timer_;
  wxStopWatch watch_;
  bool running_ = false;   // a find or solve was posted and has not ended
  bool ran_ = false;       // the solver ran while the window was open
  bool escape_ = false;    // Escape pressed: ask at the next idle time
  bool loading_ = false;   // controls are being filled: no saving
  int shown_tops_ = -1, shown_head_ = -1, shown_paths_ = -1, shown_path_ = -1;
  // What each line of the list shows: a step's slot (>= 0), a path of the
  // current step (-2 - path), or nothing (-1).
  std::vector<int> line_slot_;
  // Step lines the engine thread hands over during a solve (its step hook),
  // taken by the timer. Shared with the hook, so it outlives the window.
  struct LiveSteps {
    std::mutex mutex;
    std::vector<std::string> lines;
    int number = 0;  // the last step number given out
  };
  std::shared_ptr<LiveSteps> live_;
  int32_t run_word_ = 0;
  long solving_at_ = -1;  // where the list's " -- Solving" line starts
  // The saved place of the client area on the screen, and what Move was given.
  wxPoint want_ = wxDefaultPosition, moved_to_ = wxDefaultPosition;
  bool placed_ = false;
  int place_tries_ = 0;
  // The grid the steps start from: another one means a new puzzle.
  uint8_t shown_grid_[729] = {};
};

// The settings record's place in the defaults record: stored on every change,
// fetched when the window opens (false when none was ever stored).
struct SolverSettings;
void solver_settings_store(Engine& e, const SolverSettings& s, bool test, int x, int y);
bool solver_settings_fetch(const Engine& e, SolverSettings& s, bool& test, int& x, int& y);

// Callbacks 105 (a step), 107 (running state) and 108 from the engine thread:
// the open window refreshes on the GUI thread.
void solver_window_callback(int code, int value);

// Menu and tool-button commands of the solver window: 68 opens it. True when
// the id was handled.
class SimFrame;
bool solver_window_command(SimFrame& frame, Engine& e, int id);

}  // namespace kelvo
