// The tool buttons: 23 BmpBut buttons in a row above the board (the filter
// cycler, the digit selector, the mode, maker, undo and path buttons) and the
// four filter buttons on the panel. The rules of the filter and the digits
// are in model/filter.h; this class only turns clicks into those calls and
// keeps the pictures in step with the engine's words.
#pragma once

#include <array>
#include <string>

#include "app/bmpbut.h"

namespace kelvo {

struct Engine;
class SimFrame;
class SimPanel;

class ToolBar {
 public:
  static constexpr int kTools = 23;
  static constexpr int kFilters = 4;

  ToolBar(SimFrame* frame, SimPanel* panel, Engine& e, const std::string& bitmaps);

  // Places the right-hand group (the load button and the ones after it)
  // beside the puzzle list, which sits after the digit and mode buttons, and
  // shows the filter buttons only in the normal layout.
  void apply_layout(int list_right, bool compact);
  // Where the right-hand group ends (x of the frame).
  int right_end() const;
  static constexpr int kFirstRight = 17;  // the load button
  // Shows the engine's filter, digits, editing mode, maker level and hidden
  // candidates (engine lock held).
  void sync(const Engine& e);
  // Enables or disables every button (the candidate editor takes them away).
  void enable(bool on);

  // Modifiers of the last mouse press on a tool button (1 Shift, 2 Alt, 4 Ctrl).
  int f_keystat = 0;
  int f_digit = 0;

 private:
  wxBitmap pic(const std::string& name, int w = 24, int h = 22) const;
  void on_tool(int slot);
  void fix_filter_but(int filter);
  void press_digit(int d);
  void toggle_candidates();
  void step(int delta);
  void show_filter(int filter);
  void show_digits(uint32_t g_filter);
  void show_mode(uint32_t a_options);
  void show_maker(int32_t g_playmode);
  void show_hidden(bool hidden);

  SimFrame* frame_;
  SimPanel* panel_;
  Engine& e_;
  std::string dir_;
  std::array<BmpBut*, kTools> tools_{};
  std::array<BmpBut*, kFilters> filters_{};
};

// Identifiers of the buttons (the filter buttons select filters 0..3).
constexpr int ID_FILTER_NEXT = 7777;
constexpr int ID_DIGIT1 = 7778;     // .. 7786 for digit 9
constexpr int ID_FILTER_BUT = 119;  // .. 122

}  // namespace kelvo
