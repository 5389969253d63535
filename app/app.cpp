// MyApp: finds and checks the home directory, loads the defaults, builds the
// main frame and starts the engine thread.
#include <unistd.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/gui_trace.h"
#include "app/help.h"
#include "app/sim_frame.h"
#include "control/engine.h"
#include "io/defaults.h"
#include "io/sudfile.h"
#include "model/cpu_check.h"

namespace kelvo {

namespace {

// Maps a start_error index to its message: 0 for the home directory, 1 to 4 for the subdirectories
// in the order OnInit checks them, and 5 for the default puzzle file. Any other index, such as the
// 7 used when the defaults fail to load, gets the generic startup-file text.
std::string start_error_text(int index, const std::string& home) {
  switch (index) {
    case 0:
      return "Error:Can't find the Kelvo home directory.";
    case 1:
      return "Error:Can't find the Kelvo puzzle directory, [" + home + "/puzzle].";
    case 2:
      return "Error:Can't find the Kelvo library directory, [" + home + "/library].";
    case 3:
      return "Error:Can't find the Kelvo bitmap directory, [" + home + "/bitmaps].";
    case 4:
      return "Error:Can't find the Kelvo font directory, [" + home + "/gfonts].";
    case 5:
      return "Error:Can't find the Kelvo default puzzle file: [" + home + "/puzzle/kelvon.sud].";
    default:
      return "Can't find the startup file\n";
  }
}

// Uses the error_code overload, so a missing or unreadable path gives false instead of throwing.
bool is_dir(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

class MyApp : public wxApp {
 public:
  bool OnInit() override;
  ~MyApp() override;

 private:
  [[noreturn]] void start_error(int index);

  std::unique_ptr<Engine> engine_;
  std::string home_;
  bool started_ = false;
};

// Reports on stdout and in a message box, then ends the process with status 0. It never returns,
// so the checks in OnInit need no else branches.
void MyApp::start_error(int index) {
  const std::string msg = start_error_text(index, home_);
  std::printf("Startup Error: %s\n", msg.c_str());
  std::fflush(stdout);
  wxMessageBox(wxString::FromUTF8(msg), "Startup Error:", wxOK | wxICON_ERROR);
  std::exit(0);
}

bool MyApp::OnInit() {
  const char* missing = "";
  if (!cpu_supports_build(missing)) {
    wxMessageBox(wxString::Format("This build of Kelvo needs a processor with %s.", missing), "Startup Error:",
                 wxOK | wxICON_ERROR);
    return false;
  }
  wxString exe = wxStandardPaths::Get().GetExecutablePath();
  home_ = exe.utf8_string();
  const auto cut = home_.find_last_of('/');
  // Home is the executable's directory: the cut at the last '/' turns "/opt/k/bin/app" into
  // "/opt/k/bin", and a path without any '/' gives ".".
  home_ = cut == std::string::npos ? std::string(".") : home_.substr(0, cut);
  const bool exists = is_dir(home_);
  gui_tracef("=====> simw_init:home = [%s] access=%d\n", home_.c_str(), exists ? 0 : -1);

  // The engine must exist before init_defaults and load_defs fill it. The unique_ptr keeps it
  // alive until the destructor saves the settings.
  engine_ = std::make_unique<Engine>();
  Engine& e = *engine_;
  // The solver's full searches use every core; their results do not depend on it.
  e.solv.search_threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // chdir makes relative paths resolve against home, and a failed chdir is reported as a missing
  // home.
  if (!exists || chdir(home_.c_str()) != 0) start_error(0);
  e.files.suddirname = home_;
  e.files.pathname = home_ + "/puzzle";
  // init_defaults sets the built-in values first, so load_defs only overrides them. A failed load
  // ends startup with the generic message (index 7).
  init_defaults(e);
  if (!load_defs(e)) start_error(7);
  e.files.filename = "kelvon.sud";
  const char* subdirs[4] = {"/puzzle", "/library", "/bitmaps", "/gfonts"};
  // The i + 1 lines up with start_error_text: "/puzzle" gives 1 and "/gfonts" gives 4.
  for (int i = 0; i < 4; ++i)
    if (!is_dir(home_ + subdirs[i])) start_error(i + 1);
  // An absent default puzzle file is created in the puzzle directory and g_fixup is set. Only a
  // failed creation stops startup.
  if (!std::filesystem::exists(home_ + "/puzzle/kelvon.sud")) {
    if (!new_default_file(e, e.files.pathname)) start_error(5);
    e.files.g_fixup = 1;
  }
  // Only the first argument is kept, cut by snprintf to the buffer's size.
  if (argc >= 2)
    std::snprintf(e.loop.sudcmdline, sizeof e.loop.sudcmdline, "%s", argv[1].utf8_string().c_str());

  wxInitAllImageHandlers();
  install_help_provider();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  int x = dfs_i32(e, DFS_FRAME_X), y = dfs_i32(e, DFS_FRAME_Y);
  // The saved position is clamped to the first display, leaving 40 pixels of room: on a 1920-wide
  // screen a saved x of 3000 becomes 1880, and a negative x becomes 0. The max with 0 keeps the
  // upper bound valid on a screen narrower than 40.
  x = std::clamp(x, 0, std::max(0, screen.width - 40));
  y = std::clamp(y, 0, std::max(0, screen.height - 40));
  const int x_level = (dfs_u16(e, DFS_DISPLAY) & DISP_SIMPLE) ? 0 : 3;

  auto* frame = new SimFrame(e, wxPoint(x, y), x_level);
  wxIcon icon;
  if (icon.LoadFile(wxString::FromUTF8(home_ + "/bitmaps/iconx.ico"), wxBITMAP_TYPE_ICO))
    frame->SetIcon(icon);
  frame->Show(true);
  SetTopWindow(frame);
  e.files.case_number = 0;
  // The engine starts only after the frame is shown and set as the top window. started_ is set
  // last, so the destructor saves settings only after a complete startup.
  frame->start_engine();
  started_ = true;
  return true;
}

// Saves the settings through a temporary RecordingHost that echoes its logs. host is reset to
// nullptr before exit_host goes out of scope, so the engine keeps no pointer to it.
MyApp::~MyApp() {
  if (!started_ || !engine_) return;
  // The window is gone by now: a settings file that cannot be written is
  // reported on stderr.
  RecordingHost exit_host;
  exit_host.echo_logs = true;
  engine_->host = &exit_host;
  save_defs(*engine_);
  engine_->host = nullptr;
}

}  // namespace kelvo

wxIMPLEMENT_APP(kelvo::MyApp);
