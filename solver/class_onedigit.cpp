// Single-digit logic: every truth and link is a row, column or box set of one
// digit. Fish by size, Franken and Mutant fish, fins, Sashimi, Endofins,
// kites, turbot fish, empty rectangles, X-chains and X-cycles.
#include <cstring>

#include "control/engine.h"
#include "solver/class_internal.h"

namespace kelvo {

namespace {

// Sets the class flags the text's words name.
void scan_text(ClassState& c) {
  // Scans the name in c.classic and turns on a class flag for each family word found. Only word
  // starts are tested, and each test matches a prefix: "Sashim" covers "Sashimi" and "Frank"
  // covers "Franken". So "X-Wing, Sashimi, Rows" sets CF_SASHIMI, and "Complex Swordfish, Mutant"
  // sets CF_MUTANT.
  const char* t = c.classic;
  for (const char* w = t; *w; ++w) {
    // A word starts at the beginning of the text or right after a space or a comma. Every other
    // position is skipped, so a prefix found inside a longer word sets no flag.
    if (w != t && w[-1] != ' ' && w[-1] != ',') continue;
    if (!std::strncmp(w, "Mutant", 6)) c.CF |= CF_MUTANT;
    if (!std::strncmp(w, "Sashim", 6)) c.CF |= CF_SASHIMI;
    if (!std::strncmp(w, "Finned", 6)) c.CF |= CF_FINNED;
    if (!std::strncmp(w, "Frank", 5)) c.CF |= CF_FRANKEN;
  }
}

// True when llink[2] is one less than the truth count and llink[3] is exactly 1. Callers also
// require c.overlap before naming a finned X-Cycle.
bool fin_loop(const ClassState& c) { return c.nset - 1 == c.llink[2] && c.llink[3] == 1; }

// Names the pattern by testing a fixed sequence of cases: overlapping truths first, then rank 0,
// 1, 2 and higher. Inside each case the first matching test wins, so the order of the branches
// decides between names that could both fit.
int onedigit(Engine& e) {
  ClassState& c = e.solv.cls;
  // The size index clamps nset - 2 into 0..6, which keeps it inside the seven fish_name entries.
  // For example, 2 truths give 0, 4 give 2, and 1 or 12 give 0 and 6.
  const int s = std::min(std::max(c.nset - 2, 0), 6);
  const char* size = fish_name[s];
  const char* rcb = c.RCB;
  // Complex means a single elimination from a pattern whose rank plus truth count is below its
  // link count.
  const bool complex = c.nkill == 1 && c.rank + c.nset < c.nlet;
  // get_fins is only called when the truths overlap, because && stops early otherwise.
  auto finned = [&] { return c.overlap && get_fins(e) > 0; };

  // 1. Overlapping truths.
  if (c.tripsets > 0) {
    class_trace(e, "class_1d_groupturbo");
    // Three truths of rows and columns only, two box links, and blink[0] below 3.
    if (c.nset == 3 && c.nr + c.nc == 3 && c.lb == 2 && c.blink[0] < 3) {
      class_set(e, 193, "Grouped Turbot Chain");
    } else if (c.nset >= 7) {
      class_set(e, 39, "Single Digit Pattern, Endofins");
    } else {
      class_set(e, fish_id(FR_ENDO, s), "%s, Endofins  %s", size, rcb);
    }
    return 1;
  }

  // 3. Rank 0.
  if (c.rank == 0) {
    class_trace(e, "class_onedigit_r0");
    if (c.nset >= 7) {
      class_set(e, 115, "Rank 0 One-Digit Layer");
      return 1;
    }
    // Loop needs at least three truths, and both ulink[2] and llink[2] must equal the truth count.
    const bool loop = c.nset >= 3 && c.nset == c.ulink[2] && c.nset == c.llink[2];
    if (c.sameset && c.samelet) {
      class_trace(e, "fix_sameset");
      if (loop) {
        class_set(e, 35, "X-Cycle (loop)");
        // When ulink[2] differs from blink[0], the loop is named but marked grouped.
        if (c.ulink[2] != c.blink[0]) class_append(e, ", grouped");
      } else if (c.nr == c.nset && c.nlet == c.lc) {
        class_set(e, fish_id(FR_BASIC, s), "%s, Rows %s", size, rcb);
      } else if (c.nr == c.nset && c.nlet == c.lb) {
        class_set(e, fish_id(FR_FRANKEN, s), "%s, Franken, Rows %s", size, rcb);
      } else if (c.nc == c.nset && c.nlet == c.lr) {
        class_set(e, fish_id(FR_BASIC, s), "%s, Columns %s", size, rcb);
      } else if (c.nc == c.nset && c.nlet == c.lb) {
        class_set(e, fish_id(FR_FRANKEN, s), "%s, Franken, Columns %s", size, rcb);
      } else if (c.nb == c.nset && (c.nlet == c.lr || c.nlet == c.lc)) {
        class_set(e, fish_id(FR_FRANKEN, s), "%s, Franken, Boxes %s", size, rcb);
      } else if (complex) {
        class_set(e, fish_id(FR_COMPLEX, s), "%s, Franken %s, Complex", size, rcb);
      } else {
        class_set(e, fish_id(FR_FRANKEN, s), "%s, Franken %s", size, rcb);
      }
      return 1;
    }
    // Tested before the loop case, so three truths with two boxes and blink[0] below 3 are always
    // a Double Empty Rectangle.
    if (c.nset == 3 && c.nb == 2 && c.blink[0] < 3) {
      class_set(e, 29, "Double Empty Rectangle");
    } else if (loop) {
      if (c.blink[0] == c.nset) {
        class_set(e, 186, "X-Cycle (loop)");
      } else {
        class_set(e, 187, "X-Cycle, Grouped");
        c.CF |= CF_GROUPED;
      }
    } else if ((c.nr == c.nset && c.lr == 0) || (c.nc == c.nset && c.lc == 0) ||
               (c.nr + c.nb == c.nset && c.nr && c.nlet == c.lc) ||
               (c.nc + c.nb == c.nset && c.nc && c.nlet == c.lr)) {
      class_set(e, fish_id(FR_FRANKEN, s), "%s, Franken, Boxes %s", size, rcb);
    } else {
      if (complex)
        class_set(e, fish_id(FR_COMPLEX, s), "Complex %s, Mutant %s", size, rcb);
      else
        class_set(e, fish_id(FR_FRANKEN, s), "%s, Mutant %s", size, rcb);
      // Appended after either Mutant name when nlsat exceeds nspan.
      if (c.nlsat > c.nspan) class_append(e, ", Locked");
    }
    return 1;
  }

  // 4. Rank 1, two truths.
  if (c.rank == 1 && c.nset == 2) {
    // Dual-end Skyscraper needs exactly 5 links, at least two eliminations and nlsat equal to 0.
    const bool dual = c.nlet == 5 && c.nkill >= 2 && c.nlsat == 0;
    if (c.nr == 2 || c.nc == 2) {
      const bool rows = c.nr == 2;
      // When bi_loc is 2 the pattern is a Skyscraper. Otherwise it is Finned when triplets and
      // fins are found, and Sashimi in every other case.
      if (c.bi_loc == 2) {
        class_set(e, 34, rows ? "Skyscraper, Rows" : "Skyscraper, Columns");
        if (dual) class_append(e, ", Dual End");
      } else if (c.triplets && finned()) {
        class_set(e, 135, rows ? "X-Wing, Finned, Rows" : " X-Wing, Finned, Columns");
      } else {
        class_set(e, 130, rows ? "X-Wing, Sashimi, Rows" : "X-Wing, Sashimi, Columns");
      }
    } else if (c.nb == 2) {
      class_set(e, 249, "X-Wing, Double Locked");
    } else if (c.nr == 1 && c.nc == 1) {
      if (c.blink[0] == 2)
        class_set(e, 26, "Two String Kite");
      else
        class_set(e, 27, "Two String Kite,Grouped");
    } else if (c.nb != 1) {
      class_set(e, 252, "Locked 2 Set Pattern!");
    } else {
      // With exactly one box truth, the loop stops at the first set whose id / 81 is 3. For
      // example, id 250 gives 250 / 81 = 3. A box truth of size 2 gives a Turbot Fish, and any
      // other size gives an Empty Rectangle.
      int box = 0;
      while (box < c.nset && set_family(c.ssp[box]) != 3) ++box;
      if (c.tsize[box] == 2)
        class_set(e, c.blink[0] == 2 ? 31 : 33,
                  c.blink[0] == 2 ? "Turbot Fish" : "Turbot Fish,Grouped");
      else
        class_set(e, 28, c.triplets == 1 ? "Empty Rectangle, Filled" : "Empty Rectangle");
    }
    return 1;
  }

  // 5. Rank 1, more truths.
  if (c.rank == 1) {
    // get_fins is called up to 8 truths, and its result is dropped here. The kraken test and
    // finned() below follow it.
    if (c.nset <= 8) get_fins(e);
    // 5.1 Kraken fish.
    if (!c.triplets && kraken_end(e)) {
      class_trace(e, "class_1d_kraken");
      if (c.nset == 4 && c.nr == 3 && c.bi_loc < 4) {
        class_set(e, 164, "Kraken Swordfish, Rows");
        return 1;
      }
      if (c.nset == 4 && c.nc == 3 && c.bi_loc < 4) {
        class_set(e, 164, "Kraken Swordfish, Columns");
        return 1;
      }
      if (c.nset == 3 && c.nr == 2 && c.bi_loc < 3) {
        class_set(e, 163, "Kraken X-Wing, Rows");
        return 1;
      }
      if (c.nset == 3 && c.nc == 2 && c.bi_loc < 3) {
        class_set(e, 163, "Kraken X-Wing, Columns");
        return 1;
      }
      if (c.nset == 3 && c.nb == 2 && c.bi_loc < 3) {
        class_set(e, 163, "Mutant Kraken X-Wing, Boxes");
        return 1;
      }
      if (c.nset == 5 && c.bi_loc < 5) {
        class_set(e, 167, "Kraken Fish");
        return 1;
      }
    }
    // 5.2 Chains.
    if (c.nset == c.ulink[2]) {
      class_trace(e, "class_1d_xchain");
      bool all2 = c.Ps[2] == c.nset;
      if (c.nb == 3 && c.nset == 3) {
        if (c.Ps[1] + c.Ps[2] > 0)
          class_set(e, 32, "Turbot Fish, Triple Box");
        else
          class_set(e, 30, "Triple Empty Rectangle");
        return 1;
      }
      // Ungrouped, but not every Ps[2] counts the whole path. In that case nothing is named here,
      // and the family tests below decide.
      if (c.blink[0] == c.nset) {
        if (all2) {
          class_set(e, 186, "X-Chain");
          return 1;
        }
      } else if (all2 || c.Ps[2] == c.blink[0]) {
        class_set(e, 187, "X-Chain, Grouped");
        c.CF |= CF_GROUPED;
        return 1;
      }
    }
    // The same reduced test as reduced_form in the ALS file.
    const bool reduced = c.nlsat > 0 && c.triplets && c.min_killet == 1;
    const bool fin = finned();
    // 5.3 Several families.
    if (!complex && !c.sameset) {
      if (fin_loop(c) && c.overlap) {
        class_set(e, 36, "X-Cycle, Finned, Boxes");
      } else if ((c.nr + c.nb == c.nset && c.nlet == c.lc && c.lc >= c.nset) ||
                 (c.nc + c.nb == c.nset && c.nlet == c.lr && c.lr >= c.nset)) {
        if (fin)
          class_set(e, fish_id(FR_FINNED, s), "%s, Franken Finned, Boxes %s", size, rcb);
        else
          class_set(e, fish_id(FR_SASHIMI, s), "%s, Franken Sashimi, Boxes %s", size, rcb);
      } else if (fin) {
        class_set(e, fish_id(FR_FINNED, s), "%s, Mutant Finned, Boxes %s", size, rcb);
      } else {
        class_set(e, fish_id(FR_SASHIMI, s), "%s, Mutant Sashimi, Boxes %s", size, rcb);
      }
      return 1;
    }
    // 5.4 / 5.5 One family.
    if (!complex && c.sameset) {
      // Finned X-Cycle ids: 37 for the reduced form, 36 otherwise.
      const int cyc = reduced ? 37 : 36;
      // Picks the id row: FR_REDUCED when reduced, where fin only chooses the text, otherwise
      // FR_FINNED or FR_SASHIMI by fin.
      auto fishy = [&](const char* f_fmt, const char* s_fmt) {
        if (reduced)
          class_set(e, fish_id(FR_REDUCED, s), fin ? f_fmt : s_fmt, size, rcb);
        else if (fin)
          class_set(e, fish_id(FR_FINNED, s), f_fmt, size, rcb);
        else
          class_set(e, fish_id(FR_SASHIMI, s), s_fmt, size, rcb);
      };
      const bool floop = fin_loop(c) && c.overlap;
      if (c.nr == c.nset) {
        const int other = c.lc + c.lb;
        // Links of the other families decide the name. For 3 row truths, 4 other links give plain
        // Finned or Sashimi, 6 give dual-ends, and any other count falls to 5.6.
        if (other == c.nset + 1) {
          if (floop)
            class_set(e, cyc, "X-Cycle, Finned, Rows");
          else if (reduced)
            fishy("%s, Reduced F, Rows %s", "%s, Reduced S, Rows %s");
          else
            fishy("%s, Finned, Rows %s", "%s, Sashimi, Rows %s");
          return 1;
        }
        if (other == c.nset + 3) {
          if (floop)
            class_set(e, cyc, "X-Cycle, Finned, Rows");
          else if (reduced)
            fishy("%s, Reduced F, Rows, dual-ends %s", "%s, Reduced S, Rows, dual-ends %s");
          else
            fishy("%s, Finned, Rows, dual-ends %s", "%s, Sashimi, Rows, dual-ends %s");
          return 1;
        }
      } else if (c.nc == c.nset) {
        const int other = c.lr + c.lb;
        if (other == c.nset + 1) {
          if (floop)
            class_set(e, cyc, "X-Cycle, Finned, Columns");
          else if (reduced)
            fishy("%s, Reduced F,Columns %s", "%s, Reduced S Columns %s");
          else
            fishy("%s, Finned,Columns %s", "%s, Sashimi Columns %s");
          return 1;
        }
        if (other == c.nset + 3) {
          if (floop)
            class_set(e, cyc, "X-Cycle, Finned Columns");
          else if (reduced)
            fishy("%s, Reduced F, Columns, dual-ends %s", "%s, Reduced S, Columns, dual-ends %s");
          else
            fishy("%s, Finned, Columns, dual-ends %s", "%s, Sashimi, Columns, dual-ends %s");
          return 1;
        }
      } else if (c.nb == c.nset && c.lb == c.nset && c.lr + c.lc == c.nset + 1) {
        if (floop)
          class_set(e, cyc, "X-Cycle, Finned, Boxes");
        else if (reduced)
          fishy("%s, Reduced F, Boxes %s", "%s, Reduced S, Boxes %s");
        else
          fishy("%s, Finned, Boxes %s", "%s, Sashimi, Boxes %s");
        return 1;
      }
    }
    // 5.6 Anything else.
    c.CF |= CF_COMPLEX;
    if (!c.sameset) {
      if (c.nset <= 6)
        class_set(e, fish_id(FR_COMPLEX, s), "Complex %s, %s", size, rcb);
      else
        class_set(e, 38, "Complex 1 Digit Pattern");
    } else {
      // With a single family, 0 is rows and 1 is columns. Anything else, including boxes, uses
      // index 2.
      const int fam = c.nr == c.nset ? 0 : c.nc == c.nset ? 1 : 2;
      static const char* const big[3] = {"Complex 1 Digit Pattern, Rows",
                                         "Complex 1 Digit Pattern, Columns",
                                         "Complex 1 Digit Pattern, Boxes"};
      static const char* const small[3] = {"Complex %s, Rows %s", "Complex %s, Columns %s",
                                           "Complex %s, Boxes %s"};
      if (c.nset >= 7)
        class_set(e, 38, "%s", big[fam]);
      else
        class_set(e, fish_id(FR_COMPLEX, s), small[fam], size, rcb);
    }
    return 1;
  }

  // 6. Rank 2.
  if (c.rank == 2) {
    if (c.nset >= 3 && c.nset <= 6) {
      if (c.max_killet == 3) {
        // With a 3-way overlap, kraken sets are tried first unless fins exist. A successful kraken
        // name ends classification, and a failed one falls back to the 3-Way Overlap name.
        if (!(c.triplets && c.overlap && get_fins(e)) && class_kraken_set(e)) return 1;
        class_set(e, fish_id(FR_COMPLEX, s), "%s, 3-Way Overlap %s", size, rcb);
      } else if (c.min_killet <= 2 && c.triplets) {
        class_set(e, fish_id(FR_REDUCED, s), "%s, %s, reduced", size, rcb);
      } else {
        class_set(e, fish_id(FR_COMPLEX, s), "Complex %s %s", size, rcb);
      }
    } else if (c.min_killet < 3 && c.triplets) {
      class_set(e, 154, "Large Fish, reduced");
    } else {
      class_set(e, 161, "Large Complex Fish ");
    }
    return 1;
  }

  // 7. Rank 3 or more, or unknown.
  if (c.rank < 0) {
    class_set(e, 252, "Odd Complex Fish");
    return 1;
  }
  // Reduced when the rank is at least min_killet and triplets exist. For example, rank 3 with
  // min_killet 2 is reduced.
  const bool red = c.rank >= c.min_killet && c.triplets;
  if (c.nset < 7) {
    if (red)
      class_set(e, fish_id(FR_REDUCED, s), "%s, %s, reduced", size, rcb);
    else
      class_set(e, fish_id(FR_COMPLEX, s), "Complex %s %s", size, rcb);
  } else {
    class_set(e, red ? 154 : 161, red ? "Large Fish, reduced" : "Large Complex Fish ");
  }
  return 1;
}

}  // namespace

// Entry point for single-digit paths: it always returns 1 and always sets CF_ONEDIGIT.
int class_onedigit(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_onedigit");
  // RCB is cleared first, so from 8 truths on, where rcb_type is skipped, the names' %s for it
  // prints empty.
  c.RCB[0] = 0;
  if (c.nset < 8) rcb_type(e, 0);
  onedigit(e);
  c.CF |= CF_ONEDIGIT;
  // scan_text runs after onedigit so the flags come from the final name, including appended words.
  scan_text(c);
  return 1;
}

}  // namespace kelvo
