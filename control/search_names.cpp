// The name of each find the chaotic search stores: the path is analysed as
// the truths it is and classified like any other path, so it carries its
// method id, class text and classified rank.
#include "control/search_names.h"

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "solver/classify.h"

namespace kelvo {

void search_name_find(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount) return;
  SudPath& p = e.ebuf.sudpath[pathno];
  save_linksets_new(e, p, 2);
  if (anal_path(e, pathno, DA_NOVIRTUAL) != 0) return;
  classify_stored_path(e, pathno, 0);
  e.perm.last_path = -1;  // the display analyses the path it shows afresh
}

}  // namespace kelvo
