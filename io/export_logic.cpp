// Logic as text: the report of a path ("Truth/Link Solution" and its llong
// form), the compact eliminations text and the logic diagram.
//
// Set lists are written in brace groups of set names, the form "Paste Logic
// Input" reads, so a copied report pastes back to the same truths, links and
// AUR points. The diagram is drawn from the path's own sets, in the row and
// column order of the diagram on show when it is this path's, with its letters
// for candidates shared by several cells.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/engine.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

constexpr size_t kGroupMax = 300;  // the set reader refuses groups over 323 characters

std::string fmt(const char* f, int a, int b = 0, int c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

std::string digits_of(int mask) {
  std::string s;
  for (int i = 0; i < 9; ++i)
    if (mask & (1 << i)) s += static_cast<char>('1' + i);
  return s;
}

std::vector<int> path_sets(Engine& e, int pathno, bool links) {
  const uint8_t* bm = links ? path_links(e.ebuf, pathno) : path_truths(e.ebuf, pathno);
  std::vector<int> out;
  for (int id = 0; id < NREAL; ++id)
    if (bu_test(bm, id)) out.push_back(id);
  return out;
}

}  // namespace

// Set tokens: each set alone ("5R3"), or joined where sets share their
// digits or houses ("12c45" = digits 1 and 2 in columns 4 and 5).
std::vector<std::string> set_tokens(const std::vector<int>& ids, bool link, bool llong) {
  std::vector<std::string> out;
  if (llong) {
    for (int id : ids) out.push_back(link ? s2xsl_out(id) : s2xs_out(id));
    return out;
  }
  for (int fam = 0; fam < 4; ++fam) {
    // first list: digits (rows for cells); second: houses (columns for cells)
    int second[9] = {};
    for (int id : ids) {
      if (id / 81 != fam) continue;
      const int a = id % 81 / 9, b = id % 9;
      if (fam == 2)
        second[a] |= 1 << b;
      else
        second[b] |= 1 << a;
    }
    bool done[9] = {};
    for (int f = 0; f < 9; ++f) {
      if (!second[f] || done[f]) continue;
      int firsts = 0;
      for (int g = f; g < 9; ++g)
        if (second[g] == second[f]) {
          firsts |= 1 << g;
          done[g] = true;
        }
      const char letter = __stype[fam + (link ? 5 : 0)];
      out.push_back(digits_of(firsts) + letter + digits_of(second[f]));
    }
  }
  return out;
}

namespace {

// Brace groups of tokens, a new group on a new line before a group grows too long.
std::string set_groups(const std::vector<std::string>& tokens) {
  std::string out = "{", group;
  for (const std::string& t : tokens) {
    if (!group.empty() && group.size() + t.size() + 1 > kGroupMax) {
      out += group + "}\n     {";
      group.clear();
    }
    if (!group.empty()) group += ' ';
    group += t;
  }
  return out + group + "}";
}

int live_union(Engine& e, const std::vector<int>& ids) {
  bool seen[NCAND] = {};
  int n = 0, buf[81];
  for (int id : ids) {
    const int k = set_live(e, id, buf);
    for (int i = 0; i < k; ++i)
      if (!seen[buf[i]]) {
        seen[buf[i]] = true;
        ++n;
      }
  }
  return n;
}

// The kill map of a path in KZ_ bits: the current path's fresh analysis, else its stored map.
const uint8_t* path_kill(Engine& e, int pathno, uint8_t* scratch) {
  if (pathno == e.cs.g_pathno) return export_kill_map(e);
  const SudPath& p = e.ebuf.sudpath[pathno];
  for (int n = 0; n < NCAND; ++n)
    scratch[n] = p.kill[n] == 1 ? KZ_ELIM : p.kill[n] == 4 ? KZ_ASSIGN : 0;
  return scratch;
}

std::string aur_text(Engine& e) {
  std::string out;
  const PermState& s = e.perm;
  if (s.nsudur > 0) {
    out += fmt("\n     %d AURs = ", s.nsudur);
    for (int u = 0; u < s.nsudur && u < MAXUR; ++u) {
      int dm = 0, rm = 0, cm = 0;
      m_foreach(s.UR[u], [&](int i) {
        if (i >= s.g_inode) return;
        const int n = s.r_index[i];
        dm |= 1 << (n % 9);
        rm |= 1 << (n / 81);
        cm |= 1 << (n % 81 / 9);
      });
      const std::string d = digits_of(dm), r = digits_of(rm), c = digits_of(cm);
      if (d.size() != 2 || r.size() != 2 || c.size() != 2) continue;
      char buf[40];
      std::snprintf(buf, sizeof buf, "(%c%c)R%c%cC%c%c%c ", d[0], d[1], r[0], r[1], c[0], c[1],
                    u + 1 < s.nsudur ? ',' : ' ');
      if (u && u % 6 == 0) out += "\n     ";
      out += buf;
    }
  }
  int points = 0;
  std::string list;
  for (int n = 0; n < NCAND; ++n) {
    if (!(e.cube.G99[n] & CUBE_AUR) || !(e.cube.G99[n] & CUBE_LIVE)) continue;
    if (points && points % 10 == 0) list += "\n     ";
    list += fmt("%dr%dc%d ", n % 9 + 1, n / 81 + 1, n % 81 / 9 + 1);
    ++points;
  }
  if (points) out += "\n     AUR points {aur " + list + "}";
  return out;
}

}  // namespace

const uint8_t* export_kill_map(Engine& e) {
  const int n = e.cs.g_pathno;
  if (e.loop.g_pathcount <= 0 || n < 0 || n >= e.loop.g_pathcount || n >= NPATHSLOT) return nullptr;
  e.perm.last_path = -1;  // the path may have changed since its last analysis
  perm_display_path(e);
  uint8_t* k = e.xport.kill;
  for (int c = 0; c < NCAND; ++c) {
    const uint8_t z = e.perm.kzbit[c];
    k[c] = 0;
    if (!(e.cube.G99[c] & CUBE_LIVE)) continue;
    if (z & KZ_ASSIGN)
      k[c] = KZ_ASSIGN;
    else if ((z & KZ_ELIM) && !(z & KZ_ZONEELIM))
      k[c] = KZ_ELIM;
  }
  return k;
}

std::string print_kill(const uint8_t* kill, int flags) {
  std::string out, line;
  auto put = [&](const std::string& item) {
    line += item + ", ";
    if ((flags & 4) && line.size() > 65) {
      out += line + "\r\n";
      line.clear();
    }
  };
  if (flags & 1) {
    bool E[NCAND];
    int left = 0;
    for (int n = 0; n < NCAND; ++n) left += E[n] = (kill[n] & KZ_ELIM) && !(kill[n] & KZ_ASSIGN);
    while (left > 0) {
      // get_mostdead: the row, column or cell holding most eliminations; ties in that order.
      int best = 0, kind = 0, x = 0, y = 0;
      for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 9; ++a)
          for (int b = 0; b < 9; ++b) {
            int cnt = 0;
            for (int i = 0; i < 9; ++i) {
              const int n = k == 0   ? 81 * a + 9 * i + b
                            : k == 1 ? 81 * i + 9 * a + b
                                     : 81 * a + 9 * b + i;
              cnt += E[n];
            }
            if (cnt > best) best = cnt, kind = k, x = a, y = b;
          }
      int mask = 0;
      for (int i = 0; i < 9; ++i) {
        const int n = kind == 0   ? 81 * x + 9 * i + y
                      : kind == 1 ? 81 * i + 9 * x + y
                                  : 81 * x + 9 * y + i;
        if (E[n]) {
          mask |= 1 << i;
          E[n] = false;
          --left;
        }
      }
      if (kind == 0)
        put("r" + std::to_string(x + 1) + "c" + digits_of(mask) + "<>" + std::to_string(y + 1));
      else if (kind == 1)
        put("r" + digits_of(mask) + "c" + std::to_string(x + 1) + "<>" + std::to_string(y + 1));
      else
        put("r" + std::to_string(x + 1) + "c" + std::to_string(y + 1) + "<>" + digits_of(mask));
    }
  }
  if (flags & 2)
    for (int n = 0; n < NCAND; ++n)
      if (kill[n] & KZ_ASSIGN) put(fmt("r%dc%d=%d", n / 81 + 1, n % 81 / 9 + 1, n % 9 + 1));
  return out + line;
}

std::string print_solution(Engine& e, int pathno, bool llong) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount || pathno >= NPATHSLOT) return "";
  const std::vector<int> truths = path_sets(e, pathno, false), links = path_sets(e, pathno, true);
  const int nt = static_cast<int>(truths.size()), nl = static_cast<int>(links.size());

  char head[160];
  std::snprintf(head, sizeof head, "E    [%d,%d] %d Candidates%s\n     %d Truths = ", pathno + 1,
                e.loop.g_pathcount, live_union(e, truths), nl < nt ? ", " : " ", nt);
  std::string out = head;
  const char* name = e.files.last_case_name;
  const size_t len = strnlen(name, 4);
  for (size_t i = 0; i < 4; ++i) out[i] = i < len ? name[i] : '.';
  out += set_groups(set_tokens(truths, false, llong));
  out += fmt("\n     %d Links = ", nl) + set_groups(set_tokens(links, true, llong));
  out += aur_text(e);

  uint8_t scratch[NCAND];
  const uint8_t* kill = path_kill(e, pathno, scratch);
  std::vector<std::string> items;
  int nkill = 0, nlive = 0;
  if (kill) {
    for (int n = 0; n < NCAND; ++n)
      if (kill[n] & KZ_ASSIGN) {
        ++nlive;
        items.push_back(
            fmt(items.size() % 6 || items.empty() ? "r%dc%d=%d, " : "\n     r%dc%d=%d,   ",
                n / 81 + 1, n % 81 / 9 + 1, n % 9 + 1));
      }
    for (int n = 0; n < NCAND; ++n)
      if ((kill[n] & KZ_ELIM) && !(kill[n] & KZ_ASSIGN)) {
        ++nkill;
        items.push_back(
            fmt(items.size() % 6 || items.empty() ? "r%dc%d<>%d, " : "\n     r%dc%d<>%d,    ",
                n / 81 + 1, n % 81 / 9 + 1, n % 9 + 1));
      }
  }
  if (nkill || !nlive) out += fmt("\n     %d Elimination", nkill) + (nkill > 1 ? "s" : "");
  if (nlive)
    out += fmt(nkill ? ", %d Assignment" : "\n     %d Assignment", nlive) + (nlive > 1 ? "s" : "");
  if (!items.empty()) {
    out += " --> ";
    for (const std::string& s : items) out += s;
  }
  return out + "\n";
}

std::string print_matrix(Engine& e, int pathno, int form) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount || pathno >= NPATHSLOT) return "";
  std::vector<int> truths = path_sets(e, pathno, false), links = path_sets(e, pathno, true);
  // The diagram on show gives its row and column order and its shared-candidate letters.
  const bool shown = diagram_orders(e, pathno, truths, links);
  const char* title = form == 5   ? "Logic Diagram, nrc=3r1c2"
                      : form == 6 ? "Logic Diagram, rcn=123"
                                  : "Logic Diagram, Symbols";
  auto cand_name = [&](int n) -> std::string {
    if (form == 5) return p2xp_out(e, n, 0);
    if (form == 6) return p2xp(e, n, P2XP_DIGITS);
    const char letter = shown ? diagram_letter(e, n) : 0;
    return std::string(1, letter ? letter : 'X');
  };
  // Cell texts first, for the column widths.
  std::vector<std::vector<std::string>> cell(truths.size(), std::vector<std::string>(links.size()));
  std::vector<size_t> width(links.size(), 3);
  int tb[81], lb[81];
  for (size_t t = 0; t < truths.size(); ++t) {
    const int nt = set_live(e, truths[t], tb);
    for (size_t l = 0; l < links.size(); ++l) {
      const int nl = set_live(e, links[l], lb);
      std::string s;
      for (int i = 0; i < nt; ++i)
        if (std::find(lb, lb + nl, tb[i]) != lb + nl) {
          if (!s.empty() && form != 7) s += ',';
          s += cand_name(tb[i]);
        }
      if (s.empty()) s = ".";
      width[l] = std::max(width[l], s.size());
      cell[t][l] = s;
    }
  }
  std::string out = std::string(title) + "\n      ";
  for (size_t l = 0; l < links.size(); ++l) {
    const char* h = s2xsl(links[l]);
    char head[8];
    std::snprintf(head, sizeof head, "%c%c%c ", h[0], h[1], h[2]);
    std::string col = head;
    col.resize(width[l] + 1, ' ');
    out += col;
  }
  while (out.back() == ' ') out.pop_back();
  std::string last;
  for (size_t t = 0; t < truths.size(); ++t) {
    out += "\n";
    char label[16];
    std::snprintf(label, sizeof label, "%s: ", s2xs_out(truths[t]));
    std::string row = label;
    row.resize(6, ' ');
    for (size_t l = 0; l < links.size(); ++l) {
      std::string c = cell[t][l];
      c.resize(width[l] + 1, ' ');
      row += c;
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (t + 1 < truths.size())
      out += row;
    else
      last = row;
  }
  return out + last + "\n\n";
}

}  // namespace kelvo
