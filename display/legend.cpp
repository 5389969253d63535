// The symbols legend beside the grid and the status texts of the current path.
//
// The legend lists the candidate states the board shows (taken from hbg) and the
// set kinds of the path. The status texts go to the status bar through
// publish_status and take_status.
#include <cstdio>
#include <string>
#include <cstring>

#include "display/grid.h"
#include "control/engine.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// Vertical pixels between legend lines.
constexpr int kLineStep = 16;
constexpr int kHeading = 0x707073;

// Colours of the bar samples by set family: row, column, box, cell.
constexpr int kTruthColour[4] = {0x0381FF, 0x03B5D3, 0x7F57E3, 0xE08003};
constexpr int kLinkColour[3] = {0xFF5703, 0xC03093, 0x30A043};

// Each flag is 1 << an hbg state value, the same index that _spotb colours use; for example, state
// 2 (the 0xFF5703 spot) is HAS_ELIM.
enum : int {
  HAS_TRUTH = 1 << 1,
  HAS_ELIM = 1 << 2,
  HAS_CANNIBAL = 1 << 3,
  HAS_ASSIGN = 1 << 4,
  HAS_AUR = 1 << 6,
  HAS_FIN = 1 << 7,
  HAS_TRUE = 1 << 10,
  HAS_LINKED = 1 << 12,
  HAS_ZONE = 1 << 13,
};

// Sets bit hbg[n] for each candidate whose state bits in G99 are nonzero and whose hbg is below
// 14, so the shift stays inside an int. One eliminated candidate with hbg 2 gives 0x4.
int states_shown(const Engine& e) {
  int s = 0;
  for (int n = 0; n < NCAND; ++n)
    if (e.cube.hbg[n] < 14 && (e.cube.G99[n] & CUBE_STATE)) s |= 1 << e.cube.hbg[n];
  return s;
}

struct LegendRow {
  int flag;
  int colour;
  const char* text;
};

constexpr LegendRow kRows[] = {
    {HAS_ELIM, 0xFF5703, "Eliminate"},    {HAS_CANNIBAL, 0xFF0303, "Cannibal"},
    {HAS_ASSIGN, 0x03D503, "Assignment"}, {HAS_ZONE, 0xEE9943, "Elim. Zone"},
    {HAS_AUR, 0x575757, "AUR Cand."},     {HAS_TRUE, 0x10DFDF03, "True Cand."},
    {HAS_FIN, 0x10C060F3, "Fish Fin"},
};

// Draws a sample glyph followed by the row's name.
void legend_line(const Engine& e, Canvas& cv, int y, int colour, const char* text) {
  const GridState& G = e.grid;
  const int x = G.LEDGX;
  const int fill = colour & 0xFFFFFF;
  // A colour carrying the 0x10000000 shaded-spot bit gets a box sample and any other colour a
  // circle, with the smaller circle below CHX 13. The fill drops that bit.
  if (colour & 0x10000000)
    GxChrBoxP(cv, '8', x, y, 0xFFFFFF, fill, 0, 2);
  else if (e.gx.CHX < 13)
    GxChrCirSip(cv, '8', x, y, 0xFFFFFF, fill, 0, 2);
  else
    GxChrCirS(cv, '8', x, y, 0xFFFFFF, fill, 0, 2);
  // The name sits 15 pixels right of the sample, one pixel lower at the smaller widths.
  GxString(cv, x + 15, y + (e.gx.CHX < 14 ? 3 : 2), text, 3, GX_TRANSPARENT, 0);
}

// A short bar sample with its name; returns the next line's y.
int bar_sample(const Engine& e, Canvas& cv, int y, int colour, const char* text) {
  const int x = e.grid.LEDGX;
  // The bar spans 13 by 6 pixels, 3 pixels left of the sample column.
  GxFilledBox(cv, x - 3, y + 4, x + 9, y + 9, colour);
  GxString(cv, x + 15, y + 3, text, 3, GX_TRANSPARENT, 0);
  return y + kLineStep;
}

// Truncates to STATUS_LEN - 1 characters and always terminates; "%s" keeps src from being read as
// a format.
void set_text(char* dst, const char* src) { std::snprintf(dst, STATUS_LEN, "%s", src); }

}  // namespace

void legend(const Engine& e, Canvas& cv) {
  const GridState& G = e.grid;
  // Drawn only when the legend option is on and the flat board is shown.
  if (!(dfs_u16(e, DFS_DISPLAY) & DISP_LEGEND) || !e.gx.g_board_2d) return;
  // A compact layout at CHX 12 or 14 has no room for the legend.
  if (e.lay.compact && e.gx.CHX > 11) return;
  const int shown = states_shown(e);
  const bool truths = (shown & (HAS_TRUTH | HAS_LINKED)) != 0;
  // Nothing to explain when no path is shown and no truths are marked.
  if (e.grid.shown_path.count <= 0 && !truths) return;

  int y = G.LEDGY + 22;
  if (truths) {
    // Once linked candidates appear, plain candidates are sampled grey and linked ones blue.
    if (shown & HAS_LINKED) {
      legend_line(e, cv, y, 0x666666, "Candidate");
      y += kLineStep;
      legend_line(e, cv, y, 0x0381FF, "Linked Can");
    } else {
      legend_line(e, cv, y, 0x0381FF, "Candidate");
    }
    y += kLineStep;
  }
  for (const LegendRow& row : kRows) {
    if (!(shown & row.flag)) continue;
    legend_line(e, cv, y, row.colour, row.text);
    y += kLineStep;
  }
  // Set kinds among the path's bars: truths Row, Col, Box, Cell; links R/C, Box, Cell.
  int truth_kinds = 0, link_kinds = 0;
  // Collects one bit per set kind, so each kind is listed once however many bars use it; row and
  // column links share the R/C bit.
  for (int i = 0; i < e.scene.bars.n; ++i) {
    const Bar& b = e.scene.bars.bar[i];
    static constexpr int kTruthBit[4] = {1, 2, 8, 4}, kLinkBit[4] = {1, 1, 4, 2};
    if (b.link)
      link_kinds |= kLinkBit[bar_family(b.set)];
    else
      truth_kinds |= kTruthBit[bar_family(b.set)];
  }
  static constexpr const char* kTruthNames[4] = {"Row", "Col", "Box", "Cell"};
  static constexpr const char* kLinkNames[3] = {"R/C", "Box", "Cell"};
  if (truth_kinds) {
    GxString(cv, G.LEDGX, y + 4, "Truths", kHeading, GX_TRANSPARENT, 2);
    // Headings take 4 extra pixels above their samples.
    y += kLineStep + 4;
    for (int k = 0; k < 4; ++k)
      if (truth_kinds >> k & 1) y = bar_sample(e, cv, y, kTruthColour[k], kTruthNames[k]);
  }
  if (link_kinds) {
    GxString(cv, G.LEDGX, y + 4, "Links", kHeading, GX_TRANSPARENT, 2);
    y += kLineStep + 4;
    for (int k = 0; k < 3; ++k)
      if (link_kinds >> k & 1) y = bar_sample(e, cv, y, kLinkColour[k], kLinkNames[k]);
  }
}

void write_nof_paths(Engine& e) {
  GridState& G = e.grid;
  const bool bare = e.lay.compact;
  // The compact layout shows the bare count.
  std::snprintf(G.status_text[0], STATUS_LEN, bare ? "%d" : "Paths %d", e.loop.g_pathcount);
  G.status_text[1][0] = 0;
  G.status_text[2][0] = 0;
}

namespace {

// The sets of one bitmap in exported notation ("5R3 5C4"), at most `room` characters.
std::string set_names(const uint8_t* bits, bool links, size_t room) {
  // Walks the set ids in order and stops at the first name that would overflow room, separator
  // included, so every later set is dropped too.
  std::string out;
  for (int id = 0; id < NSETS; ++id) {
    if (!bu_test(bits, id)) continue;
    const char* name = links ? s2xsl_out(id) : s2xs_out(id);
    if (out.size() + std::strlen(name) + 1 > room) break;
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

}  // namespace

void write_path_to_screen(Engine& e, int a) { write_path_to_screen(e, a, e.loop.g_pathcount); }

void write_path_to_screen(Engine& e, int a, int count) {
  GridState& G = e.grid;
  const LoopState& L = e.loop;
  const bool bare = e.lay.compact;
  std::snprintf(G.status_text[0], STATUS_LEN, bare ? "%d/%d" : "Path %d/%d", a + 1, count);
  // A negative index, or one at or beyond count or MAXPATHS, gives no path: the rank shows '?' and
  // both set lists are empty.
  const bool have_path = a >= 0 && a < count && a < MAXPATHS;
  const SudPath* p = have_path ? &e.ebuf.sudpath[a] : nullptr;
  // The rank digit is known once the path holds sets; '!' marks illegal logic.
  char rank[32];
  // The rank digit is shown only for 0 through 9 on a path with sets; otherwise '?' appears.
  const bool known =
      p && p->nsets > 0 && p->rank != RANK_UNKNOWN && p->rank >= 0 && p->rank <= 9;
  std::snprintf(rank, sizeof rank, "rank %c%s", known ? '0' + p->rank : '?',
                p && (p->flags & PF_ILLEGAL) ? "!" : "");
  if (L.g_nperm > 0) {
    // A million or more permutations are shown in thousands: 2500000 prints as 2500K.
    const bool thousands = L.g_nperm >= 1000000;
    const int count = thousands ? L.g_nperm / 1000 : L.g_nperm;
    char tail[2] = {thousands ? 'K' : '\0', 0};
    std::snprintf(G.status_text[1], STATUS_LEN, "%s p%d/%d%s", rank, L.g_permno + 1, count, tail);
  } else {
    set_text(G.status_text[1], rank);
  }
  if (!p) {
    std::snprintf(G.status_text[2], STATUS_LEN, "T%d = %s  L%d = %s", 0, "", 0, "");
    return;
  }
  EditBuffer& b = e.ebuf;
  // Each list gets under half the line, leaving room for the T and L counts.
  const size_t half = STATUS_LEN / 2 - 12;
  const std::string truths = set_names(path_truths(b, a), false, half);
  const std::string links = set_names(path_links(b, a), true, half);
  std::snprintf(G.status_text[2], STATUS_LEN, "T%d = %s  L%d = %s", p->nsets, truths.c_str(),
                p->nlsets, links.c_str());
}

void publish_status(Engine& e) {
  GridState& G = e.grid;
  StatusTexts& s = G.shown;
  std::lock_guard<std::mutex> lk(s.mutex);
  // Identical texts already published are skipped, so the GUI is not flagged again for them.
  if (s.published && std::memcmp(s.text, G.status_text, sizeof s.text) == 0) return;
  std::memcpy(s.text, G.status_text, sizeof s.text);
  s.published = true;
  s.fresh = true;
  // Bit 4 of newstato tells the loop the status changed.
  e.loop.newstato |= 1 << 4;
}

// Hands out each published text once; false leaves out untouched.
bool take_status(Engine& e, char out[3][STATUS_LEN]) {
  StatusTexts& s = e.grid.shown;
  std::lock_guard<std::mutex> lk(s.mutex);
  if (!s.fresh) return false;
  std::memcpy(out, s.text, sizeof s.text);
  s.fresh = false;
  return true;
}

}  // namespace kelvo
