/*
 * Context help. begin_context_help switches a program-wide event filter into picking mode with a
 * question-mark cursor. The next press, menu choice or combo drop-down inside the frame is
 * swallowed and turned into a HelpTopic, and a small HelpPopup frame shows its title, text and
 * links. topic_of_window finds the topic by walking up from the clicked window, and
 * topic_of_menu_item builds a menu path from the menu table. The filter moves from Idle to
 * Picking, Release and Shown, then back to Idle on escape or a click outside the pop-up. Pop-ups
 * are made in a CallAfter so the click's own events finish first.
 */
#include "app/help_context.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

#include "app/help.h"
#include "app/menus.h"

namespace kelvo {

namespace {

// ---- topics ----

struct WindowTopic {
  // An inclusive identifier range, so one entry can cover a row of buttons, such as 7778 to 7786.
  int first_id, last_id;
  const char* title;  // used when the control has no tool tip
  const char* text;
  // A help-book page, possibly with an #anchor, that the pop-up's link opens.
  const char* page;
};

// The buttons and controls of the main window, by window identifier.
constexpr WindowTopic kWindowTopics[] = {
    {7777, 7777, "Filter",
     "Cycles the digit filter: Cell, Hatch, Hide, Truth. The button shows the filter in use; "
     "the filter acts on the digits selected with the digit buttons.",
     "kelvo.html#filters"},
    {7778, 7786, "Digit selector",
     "Selects the digit for the filter; a click on another digit replaces it, a second click "
     "clears it. With Shift (or Ctrl) held the digit is added to or removed from the "
     "selection.",
     "kelvo.html#filters"},
    {119, 122, "Filter buttons",
     "Choose how the selected digits are shown: Cell, Hatch, Hide or Truth.", "kelvo.html#filters"},
    {137, 137, "Hide Candidates and Logic",
     "Hides the candidates and the drawn logic, leaving only the values; a second click shows "
     "them again.",
     "kelvo.html#tools"},
    {242, 242, "Make a New Puzzle",
     "Makes a new puzzle at the level chosen in Settings > Puzzle Maker. The picture shows "
     "that level.",
     "getting_started.html#make"},
    {68, 68, "Solver window", "Opens the solver window (not finished in this version).",
     "menus.html#kelvo"},
    {63, 63, "Mode C",
     "Draw logic as individual candidates: double click candidates to add them to the logic; "
     "Kelvo finds the truths and links through them.",
     "drawing.html#modec"},
    {65, 65, "Mode A",
     "Draw truths with two clicks; Kelvo adds the links that cover them by itself.",
     "drawing.html#modea"},
    {64, 64, "Mode T",
     "Draw truths and links by hand: two clicks on candidates of one house place a set; a "
     "double click switches between placing truths and placing links.",
     "drawing.html#modet"},
    {66, 66, "Apply Visible Assignments and Eliminations",
     "Writes the eliminations and assignments that the shown logic proves into the grid. "
     "Undo (Ctrl+Z) takes them back.",
     "eliminations.html#apply"},
    {247, 247, "Load Puzzle From the Puzzle List",
     "Loads the puzzle selected in the puzzle list. With Shift held it asks for a puzzle "
     "number.",
     "getting_started.html#load"},
    {166, 166, "Open Puzzle File Explorer",
     "Opens the puzzle file explorer: browse the puzzle and library directories, load a "
     "puzzle by double click, and copy, cut, paste, delete and rename files and puzzles.",
     "files.html#sud"},
    {243, 244, "Undo and redo",
     "Undo (Ctrl+Z) takes back the last change of the grid or the logic; redo "
     "(Shift+Ctrl+Z) puts it back.",
     "kelvo.html#tools"},
    {245, 246, "Logic paths",
     "Step to the previous or next logic path of the edit buffer (with Shift: 50 at a time). "
     "The status bar shows which path is current.",
     "drawing.html#paths"},
    {196, 196, "Puzzle list", "", "getting_started.html#load"},
    {77, 77, "Logic Visibility", "", "kelvo.html#stats"},
};

// One page per top menu. The index is the count of Top entries already passed in the menu table,
// so this order must follow the table's top menus.
constexpr const char* kTopPages[NTOPS] = {
    "menus.html#loadsave",    "menus.html#copypaste",  "menus.html#editpuzzle",
    "menus.html#assumptions", "menus.html#setviewing", "menus.html#tools",
    "menus.html#kelvo",       "menus.html#execute",    "menus.html#settings",
    "menus.html#styles",      "menus.html#help"};

// Menu items whose status-bar help says nothing of use.
struct MenuNote {
  int id;
  const char* text;
};
// These texts replace a menu item's own help text in the pop-up.
constexpr MenuNote kMenuNotes[] = {
    {68, "The solver window (not finished in this version)."},
    {57, "The search navigator (not finished in this version)."},
    {71, "The sample library of solving methods, one puzzle loaded per click."},
    {165, "The puzzle file explorer: directories, puzzle files and their puzzles."},
};

const char* menu_note(int id) {
  for (const MenuNote& n : kMenuNotes)
    if (n.id == id) return n.text;
  return nullptr;
}

const WindowTopic* window_topic(int id) {
  // The first entry whose range holds id wins.
  for (const WindowTopic& t : kWindowTopics)
    if (id >= t.first_id && id <= t.last_id) return &t;
  return nullptr;
}

wxString help_text_of(wxWindow* w) {
  wxHelpProvider* p = wxHelpProvider::Get();
  // Empty when no provider is installed or the window has no help text.
  return p ? p->GetHelp(w) : wxString();
}

// A label without its accelerator and padding.
wxString plain_label(const char* label) {
  // Drops the tab and everything after it, then trims both ends, so "Save\tCtrl+S" becomes "Save".
  wxString s = wxString::FromUTF8(label).BeforeFirst('\t');
  s.Trim(true).Trim(false);
  return s;
}

// ---- the pop-up ----

wxString escape_html(const wxString& s) {
  // Makes the title and text show literally inside the HTML page; a newline becomes a line break.
  wxString out;
  for (wxUniChar c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '\n')
      out += "<br>";
    else
      out += c;
  }
  return out;
}

class HelpPopup : public wxFrame {
 public:
  static constexpr int kWidth = 340;
  static constexpr int kMaxHeight = 360;

  HelpPopup(wxWindow* parent, const HelpTopic& t, const wxPoint& at, const std::string& home)
      : wxFrame(
            parent, wxID_ANY, "Kelvo Context Help", wxDefaultPosition, wxDefaultSize,
            wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_SIMPLE),
        home_(home) {
    // The height of 40 is only a start; the real height is measured once the page is laid out.
    auto* html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kWidth, 40),
                                  wxHW_SCROLLBAR_AUTO);
    html->SetBorders(6);
    wxString page = "<html><body bgcolor=\"#FFFFE1\"><b>" + escape_html(t.title) + "</b>";
    if (!t.text.empty()) page += "<p>" + escape_html(t.text) + "</p>";
    page += "<p>";
    if (!t.page.empty())
      page += "<a href=\"" + wxString::FromUTF8(t.page) +
              "\">Read more in the help book</a>"
              "&nbsp;&nbsp;&nbsp;";
    page += "<a href=\"#close\">Close</a></p></body></html>";
    html->SetPage(page);
    // The laid-out height plus 4 pixels, capped at kMaxHeight. A page 500 pixels high gets 360 and
    // scrolls inside the window.
    int h = html->GetInternalRepresentation()->GetHeight() + 4;
    if (h > kMaxHeight) h = kMaxHeight;
    SetClientSize(kWidth, h);
    html->SetSize(0, 0, kWidth, h);
    html->Bind(wxEVT_HTML_LINK_CLICKED, &HelpPopup::OnLink, this);
    place(at);
  }

 private:
  // Just below and right of the click, kept on its screen.
  void place(const wxPoint& at) {
    int d = wxDisplay::GetFromPoint(at);
    const wxRect screen =
        wxDisplay(d == wxNOT_FOUND ? 0u : static_cast<unsigned>(d)).GetClientArea();
    const wxSize size = GetSize();
    // The pop-up starts 12 pixels right of and below the click. If it would cross the right edge,
    // it is moved left to end at that edge, but never left of the screen. If it would cross the
    // bottom, it goes 4 pixels above the click, but never above the screen top. With the right
    // edge at 1919 and a click at x 1700, 1712+340 is too far, so x becomes 1579.
    wxPoint p(at.x + 12, at.y + 12);
    if (p.x + size.x > screen.GetRight()) p.x = std::max(screen.x, screen.GetRight() - size.x);
    if (p.y + size.y > screen.GetBottom()) p.y = std::max(screen.y, at.y - size.y - 4);
    Move(p);
  }

  void OnLink(wxHtmlLinkEvent& ev) {
    const wxString href = ev.GetLinkInfo().GetHref();
    // The parent is read before Destroy. "#close" only closes; any other href is opened as a
    // help-book page.
    wxWindow* parent = GetParent();
    Destroy();
    if (href != "#close") show_help_page(parent, home_, href.utf8_string());
  }

  std::string home_;
};

// ---- picking ----

bool is_press(wxEventType t) {
  // Double clicks count as presses, so a quick second click also picks or closes.
  return t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
         t == wxEVT_LEFT_DCLICK || t == wxEVT_RIGHT_DCLICK || t == wxEVT_MIDDLE_DCLICK;
}

bool is_release(wxEventType t) {
  return t == wxEVT_LEFT_UP || t == wxEVT_RIGHT_UP || t == wxEVT_MIDDLE_UP;
}

bool is_escape(wxEvent& ev) {
  const wxEventType t = ev.GetEventType();
  // Escape is accepted from any of the three key event kinds.
  if (t != wxEVT_CHAR_HOOK && t != wxEVT_KEY_DOWN && t != wxEVT_CHAR) return false;
  return static_cast<wxKeyEvent&>(ev).GetKeyCode() == WXK_ESCAPE;
}

bool inside(wxWindow* w, wxWindow* ancestor) {
  // Walks w's parent chain; a null w never matches.
  for (; w; w = w->GetParent())
    if (w == ancestor) return true;
  return false;
}

bool in_menu_bar(wxWindow* w) {
  for (; w; w = w->GetParent())
    if (wxDynamicCast(w, wxMenuBar)) return true;
  return false;
}

// Sees every event of the program while a pick runs or a pop-up is open.
class ContextHelp : public wxEventFilter {
 public:
  void begin(wxWindow* frame, const std::string& home) {
    // A pop-up from an earlier pick is closed first. listen adds the filter only if it is not
    // already listening.
    close_popup();
    frame_ = frame;
    home_ = home;
    state_ = State::Picking;
    listen(true);
    wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
  }

  // Event_Processed swallows the event so the picked control does not act. Event_Skip lets it do
  // its usual work.
  int FilterEvent(wxEvent& ev) override {
    const wxEventType t = ev.GetEventType();
    wxWindow* w = wxDynamicCast(ev.GetEventObject(), wxWindow);
    switch (state_) {
      case State::Idle:
        return Event_Skip;
      case State::Picking:
        if (is_escape(ev)) {
          finish();
          return Event_Processed;
        }
        // While picking, a menu item shows its topic instead of running its command. Ids not found
        // in the menu table run as usual.
        if (t == wxEVT_MENU) {  // a menu item (or its accelerator) chosen while picking
          HelpTopic topic;
          if (!topic_of_menu_item(static_cast<wxCommandEvent&>(ev).GetId(), topic))
            return Event_Skip;
          end_pick(State::Shown);
          show_later(topic, wxGetMousePosition());
          return Event_Processed;
        }
        // This event comes instead of a press when the combo's own button is clicked. The list is
        // dismissed on the next turn, and the combo's topic is shown.
        if (t == wxEVT_COMBOBOX_DROPDOWN) {  // the list's own button took the press
          if (auto* cb = wxDynamicCast(w, wxComboBox)) {
            cb->CallAfter([cb] { cb->Dismiss(); });
            end_pick(State::Shown);
            show_later(topic_of_window(cb), wxGetMousePosition());
            return Event_Processed;
          }
          return Event_Skip;
        }
        if (is_press(t)) {
          if (in_menu_bar(w)) return Event_Skip;  // opens the menu; the item is the pick
          const wxPoint at = wxGetMousePosition();
          wxWindow* hit = wxFindWindowAtPoint(at);
          // The deepest window under the mouse is preferred. When it lies outside the frame, the
          // window of the event is used instead.
          if (!hit || !inside(hit, frame_)) hit = w;
          if (!inside(hit, frame_)) {  // another window (the help book, a dialog): no pick
            finish();
            return Event_Skip;
          }
          // The state moves to Release so that the button-up of this same click is swallowed too.
          end_pick(State::Release);
          show_later(topic_of_window(hit), at);
          return Event_Processed;
        }
        return Event_Skip;
      case State::Release:  // the release of the picking click does not act either
        if (is_release(t)) {
          state_ = State::Shown;
          return Event_Processed;
        }
        if (is_press(t)) state_ = State::Shown;  // a release went astray; treat as shown
        // A press while in Release moves straight to Shown, and the recursive call handles it as
        // in Shown. Any other event is skipped.
        return state_ == State::Shown ? FilterEvent(ev) : Event_Skip;
      case State::Shown:
        // popup_ is a weak reference, so it becomes null once the pop-up frame is destroyed, for
        // instance by its own links.
        if (!popup_ && !pending_) {  // the pop-up was closed by its link or not made
          if (is_press(t) || is_escape(ev)) finish();
          return Event_Skip;
        }
        if (is_escape(ev)) {
          finish();
          return Event_Processed;
        }
        // A press inside the pop-up is left to it so its links work.
        if (is_press(t) && !inside(w, popup_.get())) {
          finish();
          return Event_Skip;  // the click does its usual work
        }
        return Event_Skip;
    }
    return Event_Skip;
  }

 private:
  enum class State { Idle, Picking, Release, Shown };

  void listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    // The filter is added at once but removed only on a later turn. The listening_ check there
    // keeps a begin that came in between from losing its filter.
    if (on)
      wxEvtHandler::AddFilter(this);
    else
      // Not from inside FilterEvent: that would cut the filter chain short.
      wxTheApp->CallAfter([this] {
        if (!listening_) wxEvtHandler::RemoveFilter(this);
      });
  }

  void end_pick(State next) {
    state_ = next;
    wxSetCursor(wxNullCursor);
  }

  void finish() {
    // end_pick has already reset the cursor in every state after Picking.
    if (state_ == State::Picking) wxSetCursor(wxNullCursor);
    state_ = State::Idle;
    close_popup();
    listen(false);
  }

  void close_popup() {
    if (popup_) popup_->Destroy();
    // Cleared at once so later checks see no pop-up, even though Destroy acts later.
    popup_ = nullptr;
  }

  void show_later(const HelpTopic& topic, const wxPoint& at) {
    // pending_ covers the gap until the queued call makes the pop-up, so Shown does not end itself
    // before the pop-up exists.
    pending_ = true;
    wxTheApp->CallAfter([this, topic, at] {
      // Nothing is shown if finish ran in the meantime or the frame is gone.
      if (state_ == State::Idle || !frame_) {
        pending_ = false;
        return;
      }
      close_popup();
      auto* p = new HelpPopup(frame_, topic, at, home_);
      popup_ = p;
      pending_ = false;
      p->Show();
    });
  }

  State state_ = State::Idle;
  bool listening_ = false;
  bool pending_ = false;  // a pop-up is on its way (shown after the click's events)
  // Weak references, so the picker keeps working after the frame or pop-up is destroyed.
  wxWeakRef<wxWindow> frame_;
  wxWeakRef<wxFrame> popup_;
  std::string home_;
};

}  // namespace

// The first ancestor that matches a rule decides. The rules are checked in order: menu bar, status
// bar, rich-text log, a listed id on a bitmap button, combo box or slider, static text on a panel,
// and a panel with help text. Anything else is the main window.
HelpTopic topic_of_window(wxWindow* w) {
  for (wxWindow* x = w; x; x = x->GetParent()) {
    if (wxDynamicCast(x, wxMenuBar))
      return {"Menu bar",
              "Every command of Kelvo is in these menus. For help on one item, choose "
              "Context Help and then the item.",
              "menus.html"};
    if (wxDynamicCast(x, wxStatusBar))
      return {"Status bar",
              "The current logic path and the number of paths, the rank of the logic with "
              "its permutations, and its truths (T) and links (L).",
              "eliminations.html#status"};
    if (wxDynamicCast(x, wxRichTextCtrl))
      return {"What's going on",
              "The log: what Kelvo did with each command, paste and analysis, and any error "
              "message.",
              "kelvo.html#log"};
    if (const WindowTopic* t = window_topic(x->GetId());
        t && (wxDynamicCast(x, wxBitmapButton) || wxDynamicCast(x, wxComboBox) ||
              wxDynamicCast(x, wxSlider))) {
      const wxString title = wxString::FromUTF8(t->title);
      const wxString tip = x->GetToolTipText();
      wxString text = help_text_of(x);
      if (text.empty()) text = wxString::FromUTF8(t->text);
      // The tool tip is put in front only when it says more than the title; a tip equal to the
      // title is not repeated.
      if (!tip.empty() && tip != title) text = tip + "\n" + text;
      return {title, text, t->page};
    }
    if (wxDynamicCast(x, wxStaticText) && x->GetParent() && wxDynamicCast(x->GetParent(), wxPanel))
      return {"Statistics",
              "The filter and editing mode, the number of solutions, the assigned cells and "
              "candidates, and what the current logic eliminates and assigns.",
              "kelvo.html#stats"};
    // The panel's help text supplies the opening words of the board topic.
    if (wxDynamicCast(x, wxPanel) && !help_text_of(x).empty())
      return {"The board",
              help_text_of(x) +
                  ": the grid with its values and candidates and the logic drawn over them. "
                  "Click two candidates of one house to draw a set; right click for the cell "
                  "menu.",
              "drawing.html"};
  }
  return {"Kelvo", "The main window.", "kelvo.html"};
}

bool topic_of_menu_item(int id, HelpTopic& out) {
  // Walks the menu table in order. It keeps the index of the current top menu and a stack of the
  // open submenus: Top resets the stack, Sub pushes, EndSub pops, and separators are skipped. Only
  // the first item with id counts, and items outside a known top menu are ignored. The title reads
  // like "Top > Sub > Item".
  int n = 0;
  const MenuEntry* t = menu_table(n);
  int top = -1;
  std::vector<const MenuEntry*> subs;
  for (int i = 0; i < n; ++i) {
    const MenuEntry& m = t[i];
    if (m.kind == MenuKind::Top) {
      ++top;
      subs.clear();
      continue;
    }
    if (m.kind == MenuKind::Sub) subs.push_back(&m);
    if (m.kind == MenuKind::EndSub && !subs.empty()) subs.pop_back();
    if (m.kind == MenuKind::Sub || m.kind == MenuKind::EndSub || m.kind == MenuKind::Sep) continue;
    if (m.id != id || top < 0 || top >= NTOPS) continue;
    wxString path = plain_label(kTopNames[top]);
    for (const MenuEntry* s : subs) path += " > " + plain_label(s->label);
    out.title = path + " > " + plain_label(m.label);
    const char* note = menu_note(id);
    // A note from kMenuNotes wins over the item's own help text.
    out.text = wxString::FromUTF8(note ? note : m.help);
    out.page = kTopPages[top];
    return true;
  }
  return false;
}

void begin_context_help(wxWindow* frame, const std::string& home) {
  // One picker is made for the whole run and never freed, so its filter and queued calls never
  // refer to a deleted object.
  static ContextHelp* picker = new ContextHelp;  // lives for the whole run
  picker->begin(frame, home);
}

}  // namespace kelvo
