/*
 * Builds, reads and writes the defaults record kept in the byte buffer dfss, and the four method
 * tables kept in "xlogic.set". init_defaults fills dfss from the engine globals and resets the
 * tables. load_defs reads "kelvo.dfs" (or the backup) over dfss, copies out the fields that also
 * live in globals, clears some option bits, then reads the tables. save_defs first copies those
 * globals back into dfss, then writes each file through its own scratch file, so one failing does
 * not stop the other. The tables file is an 8-byte header followed by the four tables of 256 int16
 * entries each.
 */
#include "io/defaults.h"

#include <cstring>

#include "control/engine.h"
#include "io/binio.h"
#include "io/scratch.h"
#include "io/xlogic_file.h"

namespace kelvo {


namespace {

constexpr int MOR_SIZE = 256;
// The 8-byte header plus four tables of 256 two-byte entries: 8 + 2048 = 2056 bytes.
constexpr int XLOGIC_SIZE = 8 + 4 * 2 * MOR_SIZE;

// t must be 0..3: 0 default, 1 set, 2 and 3 the user tables.
int16_t* mor_table(DefaultsState& d, int t) {
  int16_t* tables[4] = {d.mor_def, d.mor_set, d.mor_usr1, d.mor_usr2};
  return tables[t];
}

void default_mor_tables(DefaultsState& d) {
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < MOR_SIZE; ++i) mor_table(d, t)[i] = static_cast<int16_t>(64 * i + 1);
}

void load_xlogic(Engine& e) {
  DefaultsState& d = e.defs;
  int16_t* const tables[4] = {d.mor_def, d.mor_set, d.mor_usr1, d.mor_usr2};
  const std::string path = e.files.suddirname + "/xlogic.set";
  // Entry 23 of each user table is set to 1234 for the read and is put back only when the read
  // does not succeed.
  const int16_t keep[2] = {d.mor_usr1[23], d.mor_usr2[23]};
  d.mor_usr1[23] = 1234;
  d.mor_usr2[23] = 1234;
  const XlogicRead r = read_xlogic_file(path, tables);
  // On success the tables keep whatever the file gave them.
  if (r == XlogicRead::ok) return;
  d.mor_usr1[23] = keep[0];
  d.mor_usr2[23] = keep[1];
  // Entries the file does not hold keep their values; a missing or broken file
  // gives the default tables, written over it at the next save.
  if (r == XlogicRead::not_settings)
    sim_logf(e, LOG_NOTE, "%s; default arrangements used\n", xlogic_refusal(path).c_str());
  default_mor_tables(d);
}

}  // namespace

void init_defaults(Engine& e) {
  DefaultsState& d = e.defs;
  // Zeroed first, so every field not set below reads as 0.
  std::memset(d.dfss, 0, DFS_SIZE);
  dfs_set_u16(e, DFS_DISPLAY, DISP_GRID_STEP | DISP_LEGEND);
  dfs_set_i32(e, DFS_BOARD_BG, e.gx.g_board_bg);
  put_text(d.dfss, DFS_IMAGEDIR, 200, 199, d.imagedir);
  dfs_set_i32(e, DFS_PLAYMODE, d.g_playmode);
  dfs_set_i32(e, DFS_SEMI_TRANS, e.gx.semi_trans);
  dfs_set_u16(e, DFS_OPTIONS2, 1);
  d.dfss[DFS_IMAGE_BG] = 0;
  default_mor_tables(d);
}

int load_defs(Engine& e) {
  DefaultsState& d = e.defs;
  const std::string& home = e.files.suddirname;
  BinFile f(home + "/kelvo.dfs", "rb");
  // Tries the main file and then the backup; when neither opens, dfss and the globals are left as
  // they were.
  if (!f && !f.open(home + "/kelvobak.dfs", "rb")) return 0;
  // A short file replaces only the bytes it holds; the rest keep their built-in values.
  uint8_t buf[DFS_SIZE];
  // got may be less than DFS_SIZE, or even 0, for a short file.
  size_t got = f.read(buf, sizeof buf);
  f.close();
  std::memcpy(d.dfss, buf, got);
  // Globals whose field the file does not reach keep their values too.
  auto covers = [got](int off, size_t n) { return static_cast<size_t>(off) + n <= got; };
  // A dirlen of 200 means the field has no terminator, and then imagedir is kept. The copy also
  // needs the name and its terminator to lie within the bytes read.
  size_t dirlen = strnlen(reinterpret_cast<const char*>(d.dfss + DFS_IMAGEDIR), 200);
  if (dirlen <= 199 && covers(DFS_IMAGEDIR, dirlen + 1))
    std::memcpy(d.imagedir, d.dfss + DFS_IMAGEDIR, dirlen + 1);
  if (covers(DFS_BOARD_BG, 4)) e.gx.g_board_bg = dfs_i32(e, DFS_BOARD_BG);
  // The adjustments from here on are made on every load, whatever got was.
  dfs_set_u16(e, DFS_OPTIONS2, dfs_u16(e, DFS_OPTIONS2) | 1);
  dfs_set_u16(e, DFS_DISPLAY,
              dfs_u16(e, DFS_DISPLAY) & ~(DISP_NO_ASSIGN_SINGLES | DISP_VISUALIZER));
  if (covers(DFS_PLAYMODE, 4)) d.g_playmode = dfs_i32(e, DFS_PLAYMODE);
  // Bits 4..7 of the third option word are cleared.
  dfs_set_u16(e, DFS_OPTIONS3, dfs_u16(e, DFS_OPTIONS3) & ~0x00F0);
  if (covers(DFS_SEMI_TRANS, 4)) e.gx.semi_trans = dfs_i32(e, DFS_SEMI_TRANS);
  load_xlogic(e);
  return 1;
}

int save_defs(Engine& e) {
  DefaultsState& d = e.defs;
  const std::string& home = e.files.suddirname;
  put_text(d.dfss, DFS_IMAGEDIR, 200, 199, d.imagedir);
  dfs_set_i32(e, DFS_MARKER, DFS_MARKER_VALUE);
  dfs_set_i32(e, DFS_BOARD_BG, e.gx.g_board_bg);
  dfs_set_i32(e, DFS_PLAYMODE, d.g_playmode);
  dfs_set_i32(e, DFS_SEMI_TRANS, e.gx.semi_trans);
  // Every byte from DFS_ZEROED to the end is written as zero on each save.
  std::memset(d.dfss + DFS_ZEROED, 0, DFS_SIZE - DFS_ZEROED);
  // Each file is replaced whole or not at all; a failure keeps the old one.
  bool saved = true;
  {
    ScratchFile out(home + "/kelvo.dfs");
    if (!out || !out.file().write(d.dfss, DFS_SIZE) || !out.commit()) {
      sim_log(e, "Can't save defs file\n", LOG_ERROR);
      saved = false;
    }
  }
  uint8_t buf[XLOGIC_SIZE] = {};
  // Bytes 4..7 of the header stay zero. Table t entry i goes at 8 + 2 * (t * 256 + i): for t = 1
  // and i = 0 that is offset 520.
  put_i32(buf, 0, d.meth_total);
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < MOR_SIZE; ++i) put_i16(buf, 8 + 2 * (t * MOR_SIZE + i), mor_table(d, t)[i]);
  ScratchFile out(home + "/xlogic.set");
  if (!out || !out.file().write(buf, sizeof buf) || !out.commit()) {
    sim_log(e, "can't save settings file\n", LOG_ERROR);
    saved = false;
  }
  return saved ? 1 : 0;
}

}  // namespace kelvo
