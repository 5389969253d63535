// "Paste Logic Input": truth and link set lists in brace groups, for example
// {5R3 12c45}, and groups of AUR points, for example {AUR 5r3c4 5r3c6}.
//
// The whole text is read and checked before anything changes: any syntax
// error, and a refused keep question, leave the puzzle and the logic exactly
// as they were.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

constexpr size_t MAXGROUP = 323;

struct SetRead {
  uint16_t id;
  bool link;
};

struct PasteRead {
  std::vector<SetRead> sets;  // in the order read, each set once
  uint8_t truth[BUSIZE] = {}, link[BUSIZE] = {};
  uint8_t grid[NCAND];  // the working grid: AUR marks cleared, then the new points
  bool aur = false;     // an AUR group was read
  int groups = 0;       // set groups read and logged
};

bool contains_aur(const std::string& g) {
  for (size_t i = 0; i + 2 < g.size(); ++i)
    if (std::toupper(g[i]) == 'A' && std::toupper(g[i + 1]) == 'U' && std::toupper(g[i + 2]) == 'R')
      return true;
  return false;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Set id of family letter L (upper case) for first-list value a and second-list value b (1..9).
int set_id(char L, int a, int b) {
  switch (L) {
    case 'R':
      return 9 * (b - 1) + (a - 1);
    case 'C':
      return 81 + 9 * (b - 1) + (a - 1);
    case 'N':
      return 162 + 9 * (a - 1) + (b - 1);
    default:
      return 243 + 9 * (b - 1) + (a - 1);
  }
}

void add_set(PasteRead& r, int id, bool link, std::string& names) {
  const bool dup = bu_test(r.truth, id) || bu_test(r.link, id);
  if (!dup) {
    r.sets.push_back({static_cast<uint16_t>(id), link});
    bu_set(link ? r.link : r.truth, id);
  } else if (!link && bu_test(r.link, id)) {
    // Given as a link and as a truth: the truth wins, as in the bitmaps.
    bu_clr(r.link, id);
    bu_set(r.truth, id);
    for (SetRead& s : r.sets)
      if (s.id == id) s.link = false;
  }
  names += link ? s2xsl_out(id) : s2xs_out(id);
  names += ' ';
}

// One set group; false after logging the error. A group read whole is logged
// as one line, "add { 5R3 1c4 2c4 }".
bool read_sets_group(Engine& e, const std::string& g, PasteRead& r) {
  std::string names;
  size_t i = 0;
  while (i < g.size()) {
    if (is_space(g[i])) {
      ++i;
      continue;
    }
    int first[10], second[10];
    int nf = 0, ns = 0;
    while (i < g.size() && g[i] >= '1' && g[i] <= '9') {
      if (nf == 9) {
        sim_log(e, "Too many digits for set\n", LOG_ENGINE | LOG_ERROR);
        return false;
      }
      first[nf++] = g[i++] - '0';
    }
    const char letter = i < g.size() ? g[i] : ' ';
    if (nf == 0 || !std::strchr("RCNBrcnb", letter) || letter == '\0') {
      sim_logf(e, LOG_ENGINE | LOG_ERROR, "Bad token (%c)\n", letter);
      return false;
    }
    ++i;
    while (i < g.size() && g[i] >= '1' && g[i] <= '9') {
      if (ns == 9) {
        sim_log(e, "Too many digits for set\n", LOG_ENGINE | LOG_ERROR);
        return false;
      }
      second[ns++] = g[i++] - '0';
    }
    if (ns == 0 || (i < g.size() && !is_space(g[i]))) {
      sim_logf(e, LOG_ENGINE | LOG_ERROR, "Bad token (%c)\n", i < g.size() ? g[i] : letter);
      return false;
    }
    const bool link = std::islower(static_cast<unsigned char>(letter));
    const char L = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (int a = 0; a < nf; ++a)
      for (int b = 0; b < ns; ++b) add_set(r, set_id(L, first[a], second[b]), link, names);
  }
  const std::string line = (r.groups++ ? "\nadd { " : "add { ") + names + "}";
  sim_log(e, line.c_str(), LOG_ENGINE | LOG_PLAIN);
  return true;
}

// One AUR group; false after logging the error.
bool read_aur_group(Engine& e, const std::string& group, PasteRead& r) {
  std::string g;
  for (size_t i = 0; i < group.size(); ++i) {
    if (i + 2 < group.size() && std::toupper(group[i]) == 'A' &&
        std::toupper(group[i + 1]) == 'U' && std::toupper(group[i + 2]) == 'R') {
      i += 2;  // the word itself, its R included
      continue;
    }
    if (std::strchr("RCrc ,123456789\n", group[i]) && group[i] != '\0') g += group[i];
  }
  int good = 0, bad = 0;
  size_t i = 0;
  while (i < g.size()) {
    if (g[i] == ' ' || g[i] == ',' || g[i] == '\n') {
      ++i;
      continue;
    }
    // digit, 'r' row, 'c' column: each part exactly once, one digit each.
    int part[3] = {}, count[3] = {}, letters[2] = {};
    int at = 0;
    for (; i < g.size() && g[i] != ' ' && g[i] != ',' && g[i] != '\n'; ++i) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(g[i])));
      if (c == 'r') {
        ++letters[0];
        at = 1;
      } else if (c == 'c') {
        ++letters[1];
        at = 2;
      } else {
        part[at] = c - '0';
        ++count[at];
      }
    }
    if (letters[0] > 1 || letters[1] > 1 || count[0] > 1 || count[1] > 1 || count[2] > 1) {
      sim_log(e, "bad aur point\n", LOG_ENGINE | LOG_ERROR);
      return false;
    }
    if (!count[0] || !count[1] || !count[2] || !letters[0] || !letters[1]) {
      sim_log(e, "bad UR\n", LOG_ENGINE | LOG_ERROR);
      return false;
    }
    const int n = 81 * (part[1] - 1) + 9 * (part[2] - 1) + (part[0] - 1);
    if (r.grid[n] & CUBE_LIVE) {
      r.grid[n] |= CUBE_AUR;
      ++good;
    } else {
      ++bad;
    }
  }
  r.aur = true;
  if (good + bad == 0)
    sim_log(e, "no points \n", LOG_ENGINE | LOG_NOTE);
  else if (bad)
    sim_logf(e, LOG_ENGINE | LOG_NOTE, "%d UR points, %d bad\n", good, bad);
  else
    sim_logf(e, LOG_ENGINE | LOG_NOTE, "%d UR points\n", good);
  return true;
}

// Reads every group; false after logging the error.
bool read_text(Engine& e, const std::string& text, PasteRead& r) {
  const size_t first = text.find('{');
  if (first == std::string::npos) {
    sim_log(e, contains_aur(text) ? "bad syntax \n" : "Bad set syntax \n", LOG_ENGINE | LOG_ERROR);
    return false;
  }
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find('{', pos);
    const size_t stray = text.find('}', pos);
    if (open == std::string::npos) {
      if (stray != std::string::npos) {  // a group closed without being opened
        sim_log(e, contains_aur(text.substr(pos)) ? "bad syntax \n" : "Bad set syntax \n",
                LOG_ENGINE | LOG_ERROR);
        return false;
      }
      return true;
    }
    if (stray < open) {
      sim_log(e, contains_aur(text.substr(pos, open - pos)) ? "bad syntax \n" : "Bad set syntax \n",
              LOG_ENGINE | LOG_ERROR);
      return false;
    }
    const size_t close = text.find('}', open + 1);
    if (close == std::string::npos) {
      sim_log(e, "No end of set: [ } ] \n", LOG_ENGINE | LOG_ERROR);
      return false;
    }
    if (close - open - 1 > MAXGROUP) {
      sim_log(e, "Too many sets in {..}\n", LOG_ENGINE | LOG_ERROR);
      return false;
    }
    const std::string group = text.substr(open + 1, close - open - 1);
    if (group.find('{') != std::string::npos) {
      sim_log(e, "No end of set: [ } ] \n", LOG_ENGINE | LOG_ERROR);
      return false;
    }
    const bool ok =
        contains_aur(group) ? read_aur_group(e, group, r) : read_sets_group(e, group, r);
    if (!ok) return false;
    pos = close + 1;
  }
}

}  // namespace

int ascii_sets_text(Engine& e, const char* raw) {
  const std::string text = raw ? raw : "";
  if (text.size() < 4) {
    sim_log(e, "No sets to paste\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  PasteRead r;
  for (int n = 0; n < NCAND; ++n) r.grid[n] = e.cube.G99[n] & static_cast<uint8_t>(~CUBE_AUR);
  if (!read_text(e, text, r)) return 0;

  if (r.sets.empty()) {
    if (!r.aur) {
      sim_log(e, "No Sets \n", LOG_ENGINE | LOG_NOTE);
      return 0;
    }
    ud_push(e);  // AUR points alone: the logic stays, the marks change
    std::memcpy(e.cube.G99, r.grid, NCAND);
    e.loop.o_command.fetch_or(O_ANALYSE);
    e.loop.g_redraw = 1;
    return 1;
  }
  int empty = 0;
  for (const SetRead& s : r.sets) {
    if (set_live(e, s.id, nullptr) > 0) continue;
    sim_logf(e, LOG_ENGINE | LOG_ERROR, "[%d <%s>]", s.id, s.link ? s2xsl_out(s.id) : s2xs_out(s.id));
    ++empty;
  }
  if (empty) {
    sim_log(e, "\n", LOG_ENGINE | LOG_ERROR);
    const bool keep = e.host && e.host->ask_yes_no("Paste Logic Input",
                                                   "Some sets have no candidates.\nKeep them?");
    if (!keep) {
      sim_log(e, "No Sets \n", LOG_ENGINE | LOG_NOTE);
      return 0;
    }
  }
  std::vector<uint16_t> truths, links;
  for (const SetRead& s : r.sets) (s.link ? links : truths).push_back(s.id);

  ud_push(e);
  e.loop.g_pathcount = 0;
  e.cs.a_options = (e.cs.a_options & ~(OPT_CANDS | OPT_COVER | OPT_AUTO)) | OPT_TRUTHS;
  e.cs.g_dispmode &= ~DM_HIDE_VALUES;
  std::memcpy(e.cube.G99, r.grid, NCAND);
  insert_path_busx(e, truths.data(), links.data(), static_cast<int>(truths.size()),
                   static_cast<int>(links.size()), 0);
  EditBuffer& b = e.ebuf;
  e.cs.g_pathno = 0;
  select_path(e, 0);
  SudPath& p = b.sudpath[0];
  save_linksets_new(e, p, 2);
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
  sim_logf(e, LOG_ENGINE | LOG_NOTE, "\nTruths %d, Links %d\n", static_cast<int>(truths.size()),
           static_cast<int>(links.size()));
  return 1;
}

void ascii_sets(Engine& e, int) {
  const std::string& buf = e.paste.pastebuf;
  ascii_sets_text(e, buf.c_str());  // read up to the first NUL
}

}  // namespace kelvo
