// What an undo slot keeps of the logic: the current path's flag word, its
// truth and link bitmaps and its saved truth list. Restoring rebuilds the
// drawing from the grid's node marks (restored with the cube) and asks for a
// new analysis, since the restored logic is not what was analysed last.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

void save_path(Engine& e, int pathno, UdLogic& out) {
  out = UdLogic{};
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  EditBuffer& b = e.ebuf;
  const SudPath& p = b.sudpath[pathno];
  out.pflag = p.flags;
  std::memcpy(out.UDL, path_truths(b, pathno), UD_SETREC);
  const int k = std::clamp<int>(p.nsaved, 0, MAXSAVED);
  out.udnt = static_cast<uint16_t>(k);
  for (int i = 0; i < k; ++i) out.UDT[i] = static_cast<uint16_t>(p.saved[i]);
}

void restore_path(Engine& e, int pathno, const UdLogic& in) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];
  p.flags = in.pflag & ~PF_ANALYSED;
  p.bset = BUPAIR * pathno;
  p.bseto = p.bset + BUSIZE;
  std::memcpy(path_truths(b, pathno), in.UDL, UD_SETREC);
  const int k = std::min<int>(in.udnt, MAXSAVED);
  p.nsaved = static_cast<int16_t>(k);
  for (int i = 0; i < k; ++i) p.saved[i] = static_cast<int16_t>(in.UDT[i]);
  b.path_code[pathno] = path_signature(path_truths(b, pathno));
  cube_to_cand(e, pathno);
  if (pathno == e.cs.g_pathno) {
    select_path(e, pathno);
    b.g_can = p.can;
  }
}

}  // namespace

void ud_save_logic(Engine& e, UdLogic& out) { save_path(e, e.cs.g_pathno, out); }

void ud_restore_logic(Engine& e, const UdLogic& in) { restore_path(e, e.cs.g_pathno, in); }

void mud_save_logic(Engine& e, UdLogic& out) { save_path(e, 0, out); }

void mud_restore_logic(Engine& e, const UdLogic& in) {
  e.loop.g_pathcount = 1;
  e.cs.g_pathno = 0;
  e.ebuf.busp = BUPAIR;
  restore_path(e, 0, in);
}

}  // namespace kelvo
