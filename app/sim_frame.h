// SimFrame: the main window with its status bar, puzzle list, menu bar and panel.
#pragma once

#include <wx/combobox.h>
#include <wx/frame.h>

#include "display/layout.h"

#include <memory>
#include <mutex>
#include <string>

namespace kelvo {

struct Engine;

// Where the defaults record keeps the frame position (two int32).
constexpr int DFS_FRAME_X = 704;
constexpr int DFS_FRAME_Y = 708;
class SimPanel;
class GuiHost;
class ToolBar;

class SimFrame : public wxFrame {
 public:
  SimFrame(Engine& e, const wxPoint& pos, int x_level);
  ~SimFrame() override;

  // Starts the engine thread on this frame's panel.
  void start_engine();
  // Marks the close as confirmed and closes (the exit command and the engine's exit request).
  void close_confirmed();
  void set_front_panel(int state);
  // Stores a key for the engine unless input is paused.
  void store_key(int key, int stat);
  void load_puzzle_list();
  // Lays the panel and the list out for the layout; with resize_frame the frame
  // also takes the layout's size (unless maximised).
  void scale_box(bool resize_frame);

  // Menu and tool-button commands (app/commands.cpp).
  void run_command(int id);
  void run_setup(int id, bool checked);
  // Shows the engine's settings on the menus and buttons when the engine lets go of its tables.
  void refresh_menus();
  // Lays the window out again after a change of grid size or layout; the frame
  // takes the layout's size unless resize_frame is false (a size the user chose).
  void relayout(bool resize_frame = true);
  // Before a load replaces the puzzle: true when nothing is unsaved or the
  // user agrees to abandon the changes ("Abandon Changes?").
  bool may_replace_work();
  // Before a new puzzle replaces a loaded case: true unless the case has
  // unsaved changes and the user keeps them.
  bool may_replace_loaded_case();

 private:
  void build_menu_bar();
  bool confirm_abandon(const char* title);
  void OnClose(wxCloseEvent& ev);
  void OnSize(wxSizeEvent& ev);
  void check_window_size();
  void fit_panel();
  // The menu names and the tool buttons for the layout.
  void show_layout(bool compact);
  void OnExit(wxCommandEvent& ev);
  void OnCasefile(wxCommandEvent& ev);
  void OnIdle(wxIdleEvent& ev);
  void OnActivate(wxActivateEvent& ev);
  // The board takes the keyboard (the list keeps it while the user works it).
  void focus_board();
  void OnExecute(wxCommandEvent& ev);
  void OnMenuState(wxThreadEvent& ev);
  void OnMenuOpen(wxMenuEvent& ev);
  void gui_command(int id);
  void paste_clipboard(int id);
  void set_grid_colour();  // "Set Custom Grid Color"
  void load_selected();
  void goto_url();

  Engine& e_;
  const std::string home_;  // the home directory (e.files.suddirname)
  SimPanel* m_panel = nullptr;
  wxComboBox* m_list = nullptr;
  std::unique_ptr<GuiHost> m_host;
  std::unique_ptr<ToolBar> m_tools;
  int x_level_;
  bool close_ok_ = false;
  bool laying_out_ = false;
  bool size_pending_ = false;
  bool small_window_ = false;  // smaller than the full layout: the compact one
  kelvo::Layout m_layout;      // the window's layout, from the last scale_box
  // A frame this much smaller than the full layout still counts as fitting it
  // (a window manager's border).
  static constexpr int kSizeSlack = 8;
  static constexpr int kToolMargin = 8;  // right of the last tool button
  bool wait_cursor_ = false;
  bool engine_started_ = false;
  std::string shown_file_;
  int shown_case_ = -2;
};

// Sets the frame title for a puzzle file and case index (-1: the puzzle is only in the buffer).
wxString version_title(const char* file, int index);

}  // namespace kelvo
