// Multi-digit rank-0 logic: almost locked candidates and M-Rings, subsets,
// W- and XY-Rings, Sue de Coq, box/line subsets, continuous and double loops.
#include "control/engine.h"
#include "solver/catalogue.h"
#include "solver/class_internal.h"

namespace kelvo {

namespace {

// The ALC-2 / M-Ring pair: the ALC name unless the user ranks the M-Ring higher.
void alc_pair(Engine& e, int alc, int ring, const char* alc_text, const char* ring_text) {
  // The M-Ring id and text are recorded only when the ALC's method_state is lower than the
  // M-Ring's; equal states give the ALC name.
  if (method_state(e, alc) < method_state(e, ring))
    class_set(e, ring, "%s", ring_text);
  else
    class_set(e, alc, "%s", alc_text);
}

// o_r, o_c and o_b are the numbers of rows, columns and boxes that hold truth candidates, so a
// count of one means every truth candidate shares that house.
bool one_house(const ClassState& c) { return c.o_r == 1 || c.o_c == 1 || c.o_b == 1; }

}  // namespace

// Tests run in a fixed order and the first matching shape records the class; every path returns 1,
// the last one with a generic rank-0 class. The get_gstats statistics must already describe this
// path, since every test reads them.
int class_rank0(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank0");
  // 1. Two-digit ALC or M-Ring.
  if (c.nset == 3 && c.llink[2] == 3 && c.nn == 1 && c.ln == 1) {
    class_trace(e, "alc_test");
    // The flag is set before the four shapes are tried, so it stays set when none matches and
    // control falls through to the M-Ring test.
    c.CF |= CF_MRING;
    if (c.nb == 2 && c.lr == 2) {
      alc_pair(e, 16, 54, "ALC2 Box-Row (M-Ring D)", "M-Ring D (ALC2 Box-Row)");
      return 1;
    }
    if (c.nb == 2 && c.lc == 2) {
      alc_pair(e, 17, 54, "ALC2 Box-Column (M-Ring D)", "M-Ring D (ALC2 Box-Column)");
      return 1;
    }
    if (c.lb == 2 && c.nr == 2) {
      alc_pair(e, 18, 53, "ALC2 Row-Box (M-Ring C)", "M-Ring C (ALC2 Row-Box)");
      return 1;
    }
    if (c.lb == 2 && c.nc == 2) {
      alc_pair(e, 19, 53, "ALC2 Column-Box (M-Ring C)", "M-Ring C (ALC2 Column-Box)");
      return 1;
    }
  }
  // 2. M-Rings.
  if (c.nset == 3 && !c.overlap && c.nn == 1 && c.ndigs == 2 && c.ln >= 1) {
    class_trace(e, "class_m_ring");
    // Bit 1 means all candidate rows lie in one band and bit 2 means all columns lie in one stack;
    // a result of 3 records nothing here, and control moves on to section 3.
    const int s = getshoots(e);
    if (s != 3) {
      c.CF |= CF_MRING;
      if (s == 0) {
        if (c.nb)
          class_set(e, 252, "M-Ring type ?");
        else
          class_set(e, 51, "Loop, M-Ring type A");
      } else if ((c.nr == 2 && (s & 1)) || (c.nc == 2 && (s & 2) && c.nr == 2)) {
        alc_pair(e, 18, 53, "ALC2 Row-Box (M-Ring C)", "M-Ring C (ALC2 Row-Box)");
      } else if (c.nc == 2 && (s & 2)) {
        alc_pair(e, 19, 53, "ALC2 Column-Box (M-Ring C)", "M-Ring C (ALC2 Column-Box)");
      } else if ((c.nr && (s & 1)) || (c.nc && (s & 2))) {
        class_set(e, 52, "Loop, M-Ring type B");
      } else if (c.lr == 2) {
        alc_pair(e, 16, 54, "ALC2 Box-Row (M-Ring D)", "M-Ring D (ALC2 Box-Row)");
      } else if (c.lc == 2) {
        alc_pair(e, 17, 54, "ALC2 Box-Column (M-Ring D)", "M-Ring D (ALC2 Box-Column)");
      } else {
        class_set(e, 54, "Loop, M-Ring type D");
      }
      // blink[0] counts the truths that have no two candidates in one link; a count below nset
      // means some truth has candidates grouped in a link.
      if (c.blink[0] != c.nset) {
        class_append(e, ", grouped");
        c.CF |= CF_GROUPED;
      }
      return 1;
    }
  }
  // 3. Three-digit ALC.
  if (c.nset == 5 && c.llink[2] != 5 && c.nn == 2 && c.ln == 2) {
    class_trace(e, "alc_test");
    int id = 0;
    const char* text = nullptr;
    if (c.nb == 3 && c.lr == 3) id = 21, text = "ALC3 Box-Row";
    if (c.nb == 3 && c.lc == 3) id = 22, text = "ALC3 Box-Column";
    if (c.lb == 3 && c.nr == 3) id = 23, text = "ALC3 Row-Box";
    if (c.lb == 3 && c.nc == 3) id = 24, text = "ALC3 Column-Box";
    if (text) {
      class_set(e, id, "%s", text);
      c.CF |= CF_ALC3;
      return 1;
    }
  }
  // 4. The ALS covers of the truths.
  als_cover_search(e, 0);
  // 5. All truths of one family.
  const int k = std::min(std::max(c.nset - 2, 0), 4);
  const bool loop = c.ulink[2] == c.nset;
  if (c.sameset) {
    if (c.nr == c.nset) {
      // A hidden subset needs at most six truths with all candidates in one row; more truths or
      // more rows make it a continuous loop.
      if (c.nset <= 6 && c.o_r == 1)
        class_set(e, hidden_id[k], "Hidden %s, Row", subset_name[k]);
      else
        class_set(e, 181, "Continuous All Row Loop");
      return 1;
    }
    if (c.nc == c.nset) {
      if (c.nset <= 6 && c.o_c == 1)
        class_set(e, hidden_id[k], "Hidden %s, Column", subset_name[k]);
      else
        class_set(e, 182, "Continuous All Column Loop");
      return 1;
    }
    if (c.nb == c.nset) {
      if (c.nset <= 6 && c.o_b == 1)
        class_set(e, hidden_id[k], "Hidden %s, Box", subset_name[k]);
      else
        class_set(e, 180, "Continuous All Box Loop");
      return 1;
    }
    // Cells.
    class_trace(e, "class_rank0_cells");
    // Only cell truths reach this point. ids is indexed by nset - 2, so six truths share id 106
    // with five.
    if (one_house(c) && c.nset >= 2 && c.nset <= 6) {
      static const char* const naked[5] = {"Naked Pair", "Naked Triple ", "Naked Quad ",
                                           "Naked Penta ", "Naked Hexa "};
      static const int ids[5] = {100, 102, 104, 106, 106};
      class_set(e, ids[c.nset - 2], "%s", naked[c.nset - 2]);
      class_append(e, c.o_r == 1 ? ", Row" : c.o_c == 1 ? ", Column" : ", Box");
      if (c.lock) class_append(e, ", Locked");
      return 1;
    }
    if (c.bi_val == c.nset && loop) {
      if (c.nset == 4) {
        class_set(e, 49, "XY-Ring, continuous");
        c.CF |= CF_XYRING;
      } else {
        class_set(e, 175, "XY-Loop, continuous");
      }
      return 1;
    }
    class_trace(e, "check_sdq");
    if (oneshoot(e)) {
      // triplets is the highest link count of any truth candidate minus one, so a nonzero value
      // marks the locked form.
      class_set(e, c.triplets ? 203 : 202, c.triplets ? "Sue De Coq, Locked" : "Sue De Coq");
      return 1;
    }
    class_rank0_als(e);
    return 1;
  }
  // 6. Several families.
  if (c.nset == 4 && c.bi_val == 2 && c.ln == 0) {
    class_set(e, c.nlet == 4 ? 47 : 48,
              c.nlet == 4 ? "W-Ring, continuous" : "W-Ring, continuous, locked");
    if (c.blink[0] != 4) class_append(e, ", grouped");
    c.CF |= CF_WRING;
    return 1;
  }
  if (c.nset <= 6 && one_house(c)) {
    const char* fmt = c.o_r == 1   ? "Box/Line %s, Row"
                      : c.o_c == 1 ? "Box/Line  %s, Column"
                                   : "Box/Line  %s, Box";
    class_set(e, 108, fmt, subset_name[k]);
    c.CF |= CF_COMPLEX;
    return 1;
  }
  if (loop) {
    if (c.blink[0] == c.nset)
      class_set(e, 176, "Continuous Loop");
    else
      class_set(e, 177, "Continuous Loop, Grouped");
    return 1;
  }
  // Needs one more truth than bivalue cells, one three-candidate truth and no truth with a single
  // neighbour. nset-3 truths have two neighbours, two have three and one has four: six truths give
  // 3, 2 and 1.
  if (c.nset == c.bi_val + 1 && c.Ps[3] == 1 && c.ulink[1] == 0 &&
      c.nset == c.ulink[2] + 3 && c.ulink[3] == 2 && c.ulink[4] == 1) {
    if (c.blink[0] == c.nset)
      class_set(e, 178, "Continuous Double Loop");
    else
      class_set(e, 179, "Continuous Double Loop, Grouped");
    return 1;
  }
  if (class_rank0_als_rcnb(e)) return 1;
  class_set(e, 247, "Other Rank 0 Logic");
  return 1;
}

}  // namespace kelvo
