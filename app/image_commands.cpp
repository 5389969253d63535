/*
 * Routes the Save Images menu ids to the engine. Ids 168 to 171 go to image_command under the
 * engine lock once idle_or_stop lets them through. Ids 201 and 202 open a directory or number
 * dialog. Each dialog helper reads the current value under the lock, releases it while the modal
 * dialog runs, and takes it again to store the answer. The engine is therefore not held while the
 * user decides. Any other id returns false.
 */
#include "app/image_commands.h"

#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "app/sim_frame.h"
#include "control/engine.h"
#include "control/image_save.h"
#include "control/menu_commands.h"

namespace kelvo {

namespace {

void set_image_directory(SimFrame& frame, Engine& e) {
  std::string dir;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    dir = image_directory(e);
  }
  wxDirDialog dlg(&frame, "Set Image Directory", wxString::FromUTF8(dir));
  if (dlg.ShowModal() != wxID_OK) return;
  // A separator is appended, so the stored directory always ends in "/" and file names can be
  // added to it directly.
  const std::string chosen = dlg.GetPath().utf8_string() + "/";
  std::lock_guard<std::mutex> hold(e.lock);
  // The check uses >= because snprintf needs one byte for the terminating NUL; a name exactly as
  // long as the buffer would otherwise be cut short silently.
  if (chosen.size() >= sizeof e.defs.imagedir) {
    sim_log(e, "Image directory name too long\n", LOG_ERROR);
    return;
  }
  std::snprintf(e.defs.imagedir, sizeof e.defs.imagedir, "%s", chosen.c_str());
  sim_logf(e, LOG_SUCCESS, "Images go to %s\n", chosen.c_str());
}

void set_image_index(SimFrame& frame, Engine& e) {
  int index;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    index = e.scene.image_index;
  }
  const long n = wxGetNumberFromUser("Number of the next image file", "", "Set Image File Index",
                                     index, 0, 999, &frame);
  // wxGetNumberFromUser returns -1 when the dialog is cancelled, so a negative result leaves the
  // index unchanged; accepted values lie in 0..999.
  if (n < 0) return;
  std::lock_guard<std::mutex> hold(e.lock);
  e.scene.image_index = int(n);
}

}  // namespace

bool image_gui_command(SimFrame& frame, Engine& e, int id) {
  switch (id) {
    case 168:
    case 169:
    case 170:
    case 171: {
      // When idle_or_stop refuses, the id is still one of these commands, so true is returned and
      // the caller treats it as handled.
      if (!idle_or_stop(e)) return true;
      std::lock_guard<std::mutex> hold(e.lock);
      image_command(e, id);
      return true;
    }
    case 201:
      set_image_directory(frame, e);
      return true;
    case 202:
      set_image_index(frame, e);
      return true;
    default:
      return false;
  }
}

}  // namespace kelvo
