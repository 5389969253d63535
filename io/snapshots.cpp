// The last-load and original-load snapshots: where the loaded case came from,
// so that it can be found again after the file was reorganised.
#include "control/engine.h"
#include "io/case_record.h"
#include "io/scratch.h"

namespace kelvo {

namespace {

constexpr int RESTORED = 14;     // a case is loaded again
constexpr int BUFFER_ONLY = 13;  // the puzzle stays only in the buffer

// Checks that the restored numbers still point at the snapshot's case and
// mends them when the file changed. file_gone_text is logged when the file is missing.
int relocate_case(Engine& e, const char* file_gone_text) {
  FileState& fs = e.files;
  int at = current_test_case(e, nullptr, fs.case_number);
  if (at == -2) {
    sim_log(e, file_gone_text, LOG_SUCCESS);
    fs.pathname = fs.suddirname + "/puzzle";
    fs.filename = "kelvon.sud";
    fs.case_number = -1;
    fs.csel_number = 0;
  } else if (at == -1) {
    int found = find_test_case(e, nullptr, fs.puzzleid);
    if (found >= 0) {
      sim_log(e, "Puzzle number reassigned\n", LOG_SUCCESS);
      fs.case_number = fs.csel_number = found;
    } else {
      fs.case_number = -1;
      fs.csel_number = 0;
    }
  }
  return fs.case_number != -1 ? RESTORED : BUFFER_ONLY;
}

}  // namespace

void save_orgiload(Engine& e) {
  FileState& fs = e.files;
  fs.haveorgiload = false;
  ScratchFile out(fs.suddirname + "/puzzle.bak");
  bool ok = static_cast<bool>(out) && out.file().write(e.cube.G99, GRID_BYTES) &&
            save_case_data(e, out.file()) && out.commit();
  if (!ok) {
    sim_log(e, "Can't open backup file\n", LOG_ERROR);
    return;
  }
  fs.orgi_loadpath = fs.pathname;
  fs.orgi_loadfile = fs.filename;
  fs.orgi_cnumber = fs.case_number;
  fs.orgi_snumber = fs.csel_number;
  fs.orgi_puzzleid = fs.puzzleid;
  fs.haveorgiload = true;
}

int restore_orgiload(Engine& e) {
  FileState& fs = e.files;
  if (!fs.haveorgiload) {
    sim_log(e, "haveorgiload(0)\n", LOG_NOTE);
    return 0;
  }
  fs.pathname = fs.orgi_loadpath;
  fs.filename = fs.orgi_loadfile;
  fs.case_number = fs.orgi_cnumber;
  fs.csel_number = fs.orgi_snumber;
  fs.puzzleid = fs.orgi_puzzleid;
  fs.haveorgiload = false;
  return relocate_case(e, "Puzzle file is kelvon.sud\n");
}

int save_lastload(Engine& e, int full) {
  FileState& fs = e.files;
  if (full) {
    fs.last_loadpath = fs.pathname;
    fs.last_loadfile = fs.filename;
    fs.last_puzzleid = fs.puzzleid;
    fs.havelastload = true;
  } else if (!fs.havelastload) {
    sim_log(e, "Save last:can't do that\n", LOG_ERROR);
    return 0;
  }
  fs.last_cnumber = fs.case_number;
  fs.last_snumber = fs.csel_number;
  // The window title shows the file and case; the GUI refreshes it after a save or load.
  return 1;
}

int restore_lastload(Engine& e) {
  FileState& fs = e.files;
  if (!fs.havelastload) {
    sim_log(e, "havelastload(0)\n", LOG_NOTE);
    return 0;
  }
  fs.pathname = fs.last_loadpath;
  fs.filename = fs.last_loadfile;
  fs.case_number = fs.last_cnumber;
  fs.csel_number = fs.last_snumber;
  fs.puzzleid = fs.last_puzzleid;
  int result = relocate_case(e, "Puzzle file set to kelvon.sud\n");
  if (result == BUFFER_ONLY) fs.havelastload = false;
  return result;
}

}  // namespace kelvo
