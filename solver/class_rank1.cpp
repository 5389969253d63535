// Multi-digit rank-1 logic: wings, discontinuous loops, chains, XY- and
// XYZ-Wings, and the kraken tests shared with rank 2.
#include "control/engine.h"
#include "model/cube.h"
#include "solver/class_internal.h"

namespace kelvo {

namespace {

// The link count must equal the truth count plus rank plus two, with at least two eliminations and
// no rank-0 links; for example, four truths at rank 1 need seven links.
bool dual_end(const ClassState& c) {
  return c.nlet == c.nset + c.rank + 2 && c.nkill >= 2 && c.nlsat == 0;
}
void dual(Engine& e) {
  if (dual_end(e.solv.cls)) class_append(e, ", Dual End");
}
int line_links(const ClassState& c) { return c.lr + c.lc; }

// 5. The wing test; 0 when nothing matched.
int wing_test(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "wing_test");
  // Needs at least one box link and two row or column links. The two wing forms return 1, and
  // anything else returns 0 so that callers go on testing.
  if (c.lb >= 1 && line_links(c) >= 2) {
    // Three digits over three truths: two bivalue cells, one three-candidate cell and exactly two
    // box links.
    if (c.nset == 3 && c.ndigs == 3 && c.bi_val == 2 && c.Ps_n[3] == 1 && c.lb == 2) {
      class_set(e, 42, "XYZ-Wing");
      c.CF |= CF_XYWING;
      return 1;
    }
    if (c.nset == 4 && c.ndigs == 4 && c.bi_val >= 1 && oneshoot(e)) {
      // The reduced form is checked first: rank-0 links exist, some truth candidate lies in two
      // links, and some elimination lies in only one link.
      if (c.nlsat > 0 && c.triplets && c.min_killet == 1)
        class_set(e, 45, "WXYZ-Wing, Reduced");
      else if (c.bi_val == 3 && c.Ps_n[4] == 1)
        class_set(e, 43, "WXYZ-Wing");
      else if (c.Ps_n[4] == 1)
        class_set(e, 43, "WXYZ-Wing+");
      else
        class_set(e, 44, "Extended WXYZ-Wing");
      return 1;
    }
  }
  return 0;
}

// What the M-Wing and S-Wing types are told apart by.
struct WingShape {
  int boxes;       // boxes of the truth candidates
  bool span3;      // rows over all three bands or columns over all three stacks
  bool kbox;       // the first eliminated candidate's box holds truth candidates
  bool grouped;    // a link groups two candidates of one truth
  bool two_lines;  // two row or two column truths
  bool row_col;    // one row and one column truth
};

// The shape is built from ClassState and the first eliminated candidate, then read by m_wing and
// s_wing to tell the wing types apart.
WingShape wing_shape(Engine& e) {
  const ClassState& c = e.solv.cls;
  const int k = e.perm.killlist[0];
  // Candidates are numbered row*81 + column*9 + digit, so the box is 3*(row/3) + column/3. For
  // example, 389 is row 4, column 7, digit 2, which is box 5.
  const int kb = 3 * (k / 81 / 3) + k % 81 / 9 / 3;
  // Counts how many of the three 3-bit groups of a nine-bit row or column mask are set, that is,
  // how many bands or stacks are touched.
  auto thirds = [](int bits) {
    return ((bits & 0x007) != 0) + ((bits & 0x038) != 0) + ((bits & 0x1C0) != 0);
  };
  WingShape w;
  w.boxes = c.o_b;
  w.span3 = thirds(c.r_bits) == 3 || thirds(c.c_bits) == 3;
  w.kbox = (c.b_bits >> kb) & 1;
  w.grouped = c.blink[0] != c.nset;
  w.two_lines = c.nr == 2 || c.nc == 2;
  w.row_col = c.nr == 1 && c.nc == 1;
  return w;
}

// Always returns 1, so callers can return its value directly; the unknown flag marks classes that
// passed every rule without a match.
int wing_result(Engine& e, int id, const char* text, bool unknown) {
  class_set(e, id, "%s", text);
  if (unknown) e.solv.cls.CF |= CF_WINGUNKNOWN;
  return 1;
}

// M-Wing types. The first group of the list (two boxes, more than three, three)
// is read as the candidates lying in one band or stack (s non-zero): the
// later groups name four boxes and three boxes again, so they are the shapes
// over several bands and stacks (s = 0).
int m_wing(Engine& e, int s, int unseen) {
  const ClassState& c = e.solv.cls;
  const WingShape w = wing_shape(e);
  auto unknown = [&] { return wing_result(e, 73, "M-Wing, Unknown", true); };
  // s is the getshoots mask. With two boxes, type 6A needs row truths with rows in one band or
  // column truths with columns in one stack; otherwise the type is 6B.
  if (s) {
    if (w.boxes == 2) {
      const bool a = (c.nr > 0 && (s & 1)) || (c.nc > 0 && (s & 2));
      return a ? wing_result(e, 69, "M-Wing type 6A", false)
               : wing_result(e, 70, "M-Wing type 6B", false);
    }
    if (w.boxes != 3) return unknown();
    if (w.two_lines) return wing_result(e, 71, "M-Wing type 7A", false);
    if (c.nr <= 1 && c.nc <= 1 && c.nb <= 1) return wing_result(e, 72, "M-Wing type 7B", false);
    return unknown();
  }
  // When rows cover all three bands or columns cover all three stacks, the type depends on whether
  // there are two truths of one line kind.
  if (w.span3)
    return w.two_lines ? wing_result(e, 58, "M-Wing type 1A", false)
                       : wing_result(e, 59, "M-Wing type 1B", false);
  if (w.boxes == 4)
    return w.grouped ? wing_result(e, 63, "M-Wing type 3A", false)
                     : wing_result(e, 65, "M-Wing type 4A", false);
  if (w.kbox) {
    if (w.boxes != 3) return unknown();
    if (!w.two_lines) return wing_result(e, 61, "M-Wing type 2B", false);
    return w.grouped ? wing_result(e, 64, "M-Wing type 3B", false)
                     : wing_result(e, 66, "M-Wing type 4B", false);
  }
  // The cell truth against the first cell link: a common band or stack.
  int cell = -1, link = -1;
  // cell and link become row*9 + column indices, the form the band (cell/9/3) and stack (cell%9/3)
  // comparison below reads. Either one stays -1 when no cell truth or cell link exists, and then
  // the test fails.
  for (int i = 0; i < c.nset && cell < 0; ++i)
    if (set_family(c.ssp[i]) == 2) cell = c.ssp[i] - 162;
  for (int j = 0; j < c.nlet && link < 0; ++j)
    if (set_family(c.lsp[j]) == 2) link = c.lsp[j] - 162;
  const bool unseen_box = set_family(c.ssp[unseen]) == 3;
  if (cell >= 0 && link >= 0 &&
      (cell / 9 / 3 == link / 9 / 3 || cell % 9 / 3 == link % 9 / 3)) {
    if (w.row_col) return wing_result(e, 67, "M-Wing type 5A", false);
    if (unseen_box || w.two_lines) return wing_result(e, 68, "M-Wing type 5B", false);
  } else if (unseen_box) {
    return unknown();
  }
  // More than four links or more than one elimination give type 2C; otherwise the type is 2A.
  return c.nlet > 4 || c.nkill > 1 ? wing_result(e, 62, "M-Wing type 2C", false)
                                   : wing_result(e, 60, "M-Wing type 2A", false);
}

int s_wing(Engine& e, int s) {
  const ClassState& c = e.solv.cls;
  const WingShape w = wing_shape(e);
  // see counts the truth candidates the first elimination sees beyond two, so any nonzero value
  // means it sees at least three.
  const int see = see3pp_nodes(e);
  const bool one_line = c.nr + c.nc == 1;
  if (s && w.boxes == 2) {
    if (one_line || w.row_col) return wing_result(e, 89, "S-Wing type 6", false);
    if (w.two_lines)
      return c.nkill == 1 && see ? wing_result(e, 86, "S-Wing type 4C", false)
                                 : wing_result(e, 85, "S-Wing type 4B", false);
  } else if (s && w.boxes == 3) {
    if (c.nb == 2)
      return see ? wing_result(e, 82, "S-Wing type 3A", false)
                 : wing_result(e, 81, "S-Wing type 3", false);
    if ((c.nb == 1 && one_line) || w.row_col) return wing_result(e, 90, "S-Wing type 6A", false);
  } else if (!s && w.boxes == 3) {
    if (w.two_lines)
      return w.grouped ? wing_result(e, 79, "S-Wing type 2A", false)
                       : wing_result(e, 78, "S-Wing type 2", false);
    if (c.nb == 1) return wing_result(e, 88, "S-Wing type 5", false);
    if (w.row_col) return wing_result(e, 83, "S-Wing type 4", false);
  } else if (w.boxes == 4) {
    if (c.nb == 1)
      return c.nkill == 1 && see && !(see == 1 && c.triplets)
                 ? wing_result(e, 87, "S-Wing type 5A", false)
                 : wing_result(e, 91, "S-Wing type 6B", false);
    if (c.nb == 0 && w.row_col)
      return w.grouped ? wing_result(e, 76, "S-Wing type 1A", false)
                       : wing_result(e, 75, "S-Wing type 1", false);
    if (c.nb == 0 && w.two_lines) return wing_result(e, 84, "S-Wing type 4A", false);
  } else if (w.boxes == 5 && c.nb == 0) {
    if (w.row_col) return wing_result(e, 77, "S-Wing type 1B", false);
    if (w.two_lines) return wing_result(e, 80, "S-Wing type 2B", false);
  }
  return wing_result(e, 92, "S-Wing, Type Unknown", true);
}

int rank1_other(Engine& e) {
  ClassState& c = e.solv.cls;
  const int u1 = c.ulink[1], u2 = c.ulink[2], u3 = c.ulink[3], u4 = c.ulink[4];
  const bool reduced = c.nlsat > 0 && c.triplets;
  if (class_kraken_set(e)) return 1;
  class_trace(e, "class_r1vector");
  // Only the low 24 bits of make_vector's code are compared, so the triplets field above them has
  // no effect on these matches.
  const uint32_t v24 = c.vector & 0xFFFFFF;
  if (v24 == 0x488120 || v24 == 0x488298) {
    class_set(e, 199, "Branched Loop");
    dual(e);
    return 1;
  }
  if (kraken_end(e) && (v24 == 0x488048 || v24 == 0x488009)) {
    class_set(e, 173, "Kraken Loop");
    dual(e);
    return 1;
  }
  class_trace(e, "class_r1chain_branch");
  // looped means two truths have three neighbours and the rest have two. The other branch shape is
  // one truth with four neighbours and the rest with two. u1 == 0 rules out any truth with a
  // single neighbour.
  const bool looped = c.nset == u2 + 2 && u3 == 2;
  if (u1 == 0 && (looped || (c.nset == u2 + 1 && u3 == 0 && u4 == 1))) {
    if (c.nset == 3 && c.nn == 3)
      class_set(e, 42, "XYZ-Wing");
    else if (looped && reduced)
      class_set(e, 200, "Looped Chain, reduced");
    else if (reduced)
      class_set(e, 200, "Branched Chain, reduced");
    else
      class_set(e, 199, "Branched Chain");
    return 1;
  }
  if (class_r1_kraken(e)) return 1;
  // The reduced form applies when the rank reaches the smallest link count of any elimination and
  // some truth candidate lies in two or more links.
  if (c.rank >= c.min_killet && c.triplets)
    class_set(e, 248, "Rank 1 Logic, reduced");
  else
    class_set(e, 251, "Rank 1 Logic,");
  return 1;
}

}  // namespace

// Returns 0 when the rank is not 1. Otherwise the sections are tried in order (wings, loops and
// chains, then the ALS forms and rank1_other), and the first match returns.
int class_rank1(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.rank != 1) return 0;
  class_trace(e, "class_rank1");
  const int u2 = c.ulink[2], u3 = c.ulink[3];

  // 1. Wings.
  if (c.nset == 3 && c.nn <= 2 && !c.overlap && c.min_killet >= 2) {
    // The enclosing test needs three non-overlapping truths, at most two of them cells, with every
    // eliminated candidate in two or more links. Two cell truths with no cell link and two digits
    // then make a W-Wing.
    if (c.nn == 2 && c.ln == 0 && c.ndigs == 2) {
      class_set(e, 56, "W-Wing");
      return 1;
    }
    const int s = getshoots(e);
    // Skipping drops straight to the loop and chain tests. It happens when both band and stack
    // shapes apply, or when candidates share links with several eliminations and the link count is
    // neither four nor six.
    const bool skip = s == 3 || (c.triplets && c.nkill >= 2 && c.nlet != 4 && c.nlet != 6);
    if (!skip) {
      if (s == 0 && c.ndigs == 2 && c.ln == 2 && (c.nr == 3 || c.nc == 3)) {
        class_set(e, c.nr == 3 ? 97 : 98, c.nr == 3 ? "Purple Cow, Rows" : "Purple Cow, Columns");
        return 1;
      }
      if (s == 0 && c.ndigs == 3 && c.nb == 0) {
        static const char* const hy[3] = {"Hybrid-Wing type 3", "Hybrid-Wing type 2",
                                          "Hybrid-Wing type 1"};
        // The id and name follow the cell-truth count: no cells give 96 and type 3, and two cells
        // give 94 and type 1.
        if (c.nn <= 2) {
          class_set(e, 96 - c.nn, "%s", hy[c.nn]);
          return 1;
        }
      }
      if (c.nn == 1 && c.ndigs == 2) {
        class_trace(e, "class_m_wing");
        // The first truth the first eliminated candidate does not see.
        const PermState& ps = e.perm;
        // k is a full candidate number, and r_index turns each compact truth-candidate index into
        // the same form for the comparison.
        const int k = ps.killlist[0];
        int unseen = -1;
        for (int i = 0; i < c.nset && unseen < 0; ++i) {
          bool sees = false;
          m_foreach(c.T[i], [&](int n) {
            const int cand = ps.r_index[n];
            const int r = cand / 81, col = cand % 81 / 9, d = cand % 9;
            const int kr = k / 81, kc = k % 81 / 9, kd = k % 9;
            // A truth candidate sees k when it shares k's cell, or when it holds k's digit in k's
            // row, column or box.
            if ((r == kr && col == kc) ||
                (d == kd && (r == kr || col == kc || (r / 3 == kr / 3 && col / 3 == kc / 3))))
              sees = true;
          });
          if (!sees) unseen = i;
        }
        // If every truth is seen, an error is logged and control falls on to the loop tests. The
        // same happens for a non-cell unseen truth when the cell-link count is not one.
        if (unseen < 0) {
          sim_log(e, "OT=-1\n", LOG_ERROR);
        } else if (set_family(c.ssp[unseen]) != 2) {
          if (c.ln == 1) return m_wing(e, s, unseen);
        } else {
          return s_wing(e, s);
        }
      }
    }
  }

  // 2. Loops and chains.
  class_trace(e, "class_r1chain");
  // One truth has three neighbours, the rest have two, and every truth has exactly two links that
  // meet another truth: a loop with one link hanging off as a fin.
  if (c.nset == u2 + 1 && u3 == 1 && c.nset == c.qlink[2]) {
    if (c.nset >= 2 && c.nset <= 6 && get_fins(e)) {
      class_set(e, 183, "Finned Loop");
      dual(e);
      return 1;
    }
    // This only logs; control then passes the chain branches and goes on to the later tests.
    if (c.Pl[1] == 0) sim_log(e, "Pl[1]==0\n", LOG_ERROR);
  } else if (c.nset == u2 && c.nn != c.nset) {
    // This branch covers shapes where every truth has two neighbours, an end link counting as one,
    // and not every truth is a cell.
    if (class_r1_kraken(e)) return 1;
    if (c.Pl[1] == 0 && c.min_killet == 2 && c.triplets) {
      class_set(e, 194, "Finned Chain");
      c.CF |= CF_FINNED;
      dual(e);
    } else if (c.nset == 3) {
      class_set(e, 191, "D.N.Loop, L3");
      // With three truths, rank + 5 equals dual_end's nset + rank + 2.
      if (c.nlet == c.rank + 5 && c.nkill >= 2 && c.nlsat == 0) class_append(e, ", Dual End");
    } else {
      if (c.blink[0] == c.nset)
        class_set(e, 190, "D.N.Loop");
      else
        class_set(e, 192, "D.N.Loop, Grouped");
      dual(e);
    }
    c.CF |= CF_CHAIN;
    return 1;
  } else if (c.nset == u2 && c.nn == c.nset) {
    if (c.nset == 3) {
      if (c.bi_val == 3) {
        class_set(e, 41, "XY-Wing");
        c.CF |= CF_XYWING;
        return 1;
      }
      if (c.bi_val == 2 && c.Ps_n[3] == 1 && c.lb >= 1 && line_links(c) >= 2) {
        class_set(e, 42, "XYZ-Wing");
        c.CF |= CF_XYWING;
        return 1;
      }
      if (wing_test(e)) return 1;
    } else if (u2 == c.rlink[2] + 2) {
      // rlink[2] counts the truths with two links that each meet one other truth, which are the
      // inner truths of a chain; the two extra truths in ulink[2] are its ends.
      if (dual_end(c))
        class_set(e, 189, "XY-Chain, Dual End");
      else
        class_set(e, 188, "XY-Chain");
      c.CF |= CF_CHAIN;
      return 1;
    } else if (wing_test(e)) {
      return 1;
    }
  }
  // All-cell paths that the earlier branches left unclassified get another wing test before the
  // ALS form.
  if (c.nn == c.nset) {
    if (wing_test(e)) return 1;
    return class_rank1_als_nn(e);
  }
  if (class_rank1_als_rcnb(e)) return 1;
  return rank1_other(e);
}

// Needs one truth with three neighbours while the rest have two. The first three-candidate truth
// fixes the family that picks the row, column, cell or box name.
int class_kraken_set(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_kraken_set");
  if (!(c.nset == c.ulink[2] + 1 && c.ulink[3] == 1)) return 0;
  int ks = -1;
  for (int i = 0; i < c.nset && ks < 0; ++i)
    if (c.tsize[i] == 3) ks = i;
  if (ks < 0) return 0;
  const int fam = set_family(c.ssp[ks]);
  // Fins are counted only for two to six truths, and the finned chain needs both fins and
  // overlapping truths.
  if (c.rank == 1 && c.max_killet == 2) {
    const bool fins = c.nset >= 2 && c.nset <= 6 && get_fins(e) > 0;
    if (c.overlap && fins) {
      if (c.ndigs == 1)
        class_set(e, 195, "Finned 1-Digit Chain");
      else
        class_set(e, 194, "Finned Chain");
      return 1;
    }
    static const char* const loops[4] = {"Kraken Row, Loop", "Kraken Column, Loop",
                                          "Kraken Cell, Loop", "Kraken Box, Loop"};
    static const int ids[4] = {169, 170, 172, 171};
    class_set(e, ids[fam], "%s", loops[fam]);
    return 1;
  }
  // At rank 2, an elimination lying in three links gives the 3-way overlap form.
  if (c.rank == 2 && c.max_killet == 3) {
    static const char* const over[4] = {"Kraken Row, 3-Way Overlap", "Kraken Column, 3-Way Overlap",
                                         "Kraken Cell, 3-Way Overlap", "Kraken Box, 3-Way Overlap"};
    static const int ids[4] = {169, 170, 172, 171};
    class_set(e, ids[fam], "%s", over[fam]);
    return 1;
  }
  return 0;
}

int class_r1_kraken(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_r1_kraken");
  // Needs no single-neighbour truth, one truth with three neighbours, at least one link holding a
  // single truth candidate, and every elimination a kraken end.
  if (c.ulink[1] == 0 && c.nset == c.ulink[2] + 1 && c.ulink[3] == 1 && c.Pl[1] > 0 &&
      kraken_end(e)) {
    class_set(e, 173, "Kraken Loop");
    return 1;
  }
  return 0;
}

int class_r2_kraken(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_r2_kraken");
  // Any max_killet other than 2 or 3, or a failed reduced test, returns 0 so that the caller keeps
  // looking.
  if (!kraken_end(e)) return 0;
  if (c.max_killet == 3) {
    class_set(e, 196, "Kraken End Chain, 3-Way Overlap");
    return 1;
  }
  if (c.max_killet == 2 && c.rank >= c.min_killet && c.triplets) {
    class_set(e, 173, "Kraken End Chain, reduced");
    return 1;
  }
  return 0;
}

}  // namespace kelvo
