// nrc, ribbon, Eureka and nice-loop pastes (see paste_chains.h).
#include "io/paste_chains.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "control/engine.h"
#include "logic/perm.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// Longest text accepted between one pair of braces; a longer group is logged and skipped while the
// rest of the paste is still read.
constexpr size_t MAXGROUP = 323;
// Longest run of coordinate characters one Eureka node may have; a longer run ends the read as a
// bad token.
constexpr size_t MAXTOK = 61;

// Appends id only the first time it is seen, so a truth list keeps first-seen order and holds each
// set once however often the text names it.
void add_unique(std::vector<uint16_t>& v, int id) {
  if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(static_cast<uint16_t>(id));
}

// Checks the truths as the set-list paste does, then makes them the buffer's
// only path and fills in its links. false: the user kept nothing.
bool insert_truths(Engine& e, const std::vector<uint16_t>& truths, int whip) {
  // Counts truths whose set has no live candidate; each one is logged with its id and name before
  // the user is asked about them.
  int empty = 0;
  for (uint16_t id : truths) {
    if (set_live(e, id, nullptr) > 0) continue;
    sim_logf(e, LOG_ENGINE | LOG_ERROR, "[%d <%s>]", id, s2xs_out(id));
    ++empty;
  }
  if (empty) {
    sim_log(e, "\n", LOG_ENGINE | LOG_ERROR);
    // Without a host nothing can be asked, so keep is false and the paste is dropped before
    // anything changes.
    const bool keep = e.host && e.host->ask_yes_no("Paste Logic Input",
                                                   "Some sets have no candidates.\nKeep them?");
    if (!keep) {
      sim_log(e, "No Sets \n", LOG_ENGINE | LOG_NOTE);
      return false;
    }
  }
  // The undo step is pushed before the path list is cleared, so undo returns to the logic as it
  // was before the paste.
  ud_push(e);
  // With the count cleared, the inserted path gets index 0, which the following lines select and
  // fill in.
  e.loop.g_pathcount = 0;
  e.cs.a_options = (e.cs.a_options & ~(OPT_CANDS | OPT_COVER | OPT_AUTO)) | OPT_TRUTHS;
  e.cs.g_dispmode &= ~DM_HIDE_VALUES;
  insert_path_busx(e, truths.data(), nullptr, static_cast<int>(truths.size()), 0, 0);
  e.cs.g_pathno = 0;
  select_path(e, 0);
  // Links come from path 0's truths; fix_nrct_whip then gets the caller's whip: 0 for nrc and
  // ribbon truths and for Eureka mode bit 0, 3 for the rest.
  save_linksets_new(e, e.ebuf.sudpath[0], 2);
  fix_nrct_whip(e, 0, whip, 0);
  // fetch_or leaves any other pending command bits set while it asks for analysis.
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
  return true;
}

// ---- nrc and ribbon truths ----

bool is_name_char(char c) { return c && std::strchr("RCNBArcnba123456789", c); }
bool is_d19(char c) { return c >= '1' && c <= '9'; }

// The set named by the characters just before a '{': "5R3", "3N4", "R3C4",
// "N5R3" and their orders. -1: not a name.
int nrc_name(const std::string& t, size_t from, size_t open, bool ribbon) {
  // Scans back from the '{' over name characters but never past from, the end of the previous
  // group, so one group's letters are not read into the next name.
  size_t b = open;
  while (b > from && is_name_char(t[b - 1])) --b;
  std::string s;
  for (size_t i = b; i < open; ++i)
    s += static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
  const size_t k = s.size();
  // The name must end digit, letter, digit, and only its last three or four characters count:
  // "12R3" is read as "2R3".
  if (k < 3 || !is_d19(s[k - 1]) || is_d19(s[k - 2]) || !is_d19(s[k - 3])) return -1;
  const char L2 = s[k - 2];
  const int v2 = s[k - 1] - '0', v1 = s[k - 3] - '0';
  if (k >= 4 && !is_d19(s[k - 4])) {  // two letters: L1 v1 L2 v2
    const char L1 = s[k - 4];
    auto has = [&](char x, char y) { return (L1 == x && L2 == y) || (L1 == y && L2 == x); };
    auto val = [&](char x) { return L1 == x ? v1 : v2; };
    // Example: "R3C4" gives 162 + 9*2 + 3 = 183; "C4R3" gives the same id, because has() accepts
    // either order.
    if (has('R', 'C')) return 162 + 9 * (val('R') - 1) + val('C') - 1;
    // Ribbon pastes accept only row-and-column cell names.
    if (ribbon) return -1;
    // Id blocks of 81: rows by digit from 0, columns by digit from 81, cells from 162, boxes by
    // digit from 243, each laid out as 9*(house-1) + position-1.
    if (has('N', 'R')) return 9 * (val('R') - 1) + val('N') - 1;
    if (has('N', 'C')) return 81 + 9 * (val('C') - 1) + val('N') - 1;
    if (has('N', 'B')) return 243 + 9 * (val('B') - 1) + val('N') - 1;
    return -1;
  }
  if (ribbon) return -1;
  // With one letter, the leading digit is the digit for R, C and B, so "5R3" and "N5R3" both give
  // 22; for N the two digits index the cell block, so "3N4" gives 183, the same id as "R3C4".
  switch (L2) {  // one letter with a leading digit: v1 L2 v2
    case 'R':
      return 9 * (v2 - 1) + v1 - 1;
    case 'C':
      return 81 + 9 * (v2 - 1) + v1 - 1;
    case 'N':
      return 162 + 9 * (v1 - 1) + v2 - 1;
    case 'B':
      return 243 + 9 * (v2 - 1) + v1 - 1;
    default:
      return -1;
  }
}

// The candidates listed in the braces of truth id, by the missing coordinate.
// nullptr, or the message that ends the reading.
const char* nrc_group(const std::string& g, int id) {
  // fam picks the id block (0 row, 1 column, 2 cell, 3 box) and house the house inside it; the
  // braces may name only the coordinate that truth leaves open, such as columns for a row truth.
  const int fam = id / 81, house = id % 81 / 9;
  const char* letters = fam == 0 ? "C" : fam == 1 ? "R" : fam == 2 ? "N" : "RC";
  char at = 0;  // letter the next digits belong to
  bool need_digit = false;
  for (char ch : g) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      // Letters are case-insensitive, and each must be followed by at least one digit before the
      // next letter, a separator or the end.
      if (!std::strchr(letters, u)) return "Bad symbols in {}\n";
      if (need_digit) return "Bad digit\n";
      at = u;
      need_digit = true;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      const int v = ch - '0';
      // Digits are only checked here, never kept: the truth added is id itself.
      if (v == 0) return "Bad digit.\n";
      // For a box truth, row and column digits must fall in that box's band and stack: box 5
      // (house 4) accepts only 4 to 6 for both.
      if (fam == 3 && at == 'R' && (v - 1) / 3 != house / 3) return "Bad digit.\n";
      if (fam == 3 && at == 'C' && (v - 1) / 3 != house % 3) return "Bad digit.\n";
      need_digit = false;
      continue;
    }
    if (need_digit) return "Bad digit\n";
    // Spaces and commas separate coordinates; a digit with no letter before it is still accepted.
    if (!std::isspace(static_cast<unsigned char>(ch)) && ch != ',') return "Bad symbols in {}\n";
  }
  return need_digit ? "Bad digit\n" : nullptr;
}

// ---- Eureka chains ----

struct Node {
  int dm = 0, rm = 0, cm = 0, bm = 0;  // digits, rows, columns, boxes (bit i: value i+1)
  int group = 0;                       // 1 an ALS, 4 an AHS: its truths are its own
  std::vector<uint16_t> truths;        // of a group node
};

struct Chain {
  std::vector<Node> nodes;
  // Between nodes signs.size() is nodes.size() - 1; it equals nodes.size() while a sign waits for
  // its next node, and push_node and push_sign keep to this.
  std::vector<char> signs;  // signs[i] joins nodes[i] and nodes[i+1]
  const char* error = nullptr;
};

struct Keyword {
  const char* word;
  int kind;
};
// Matched by prefix in this order, so krakencolumn must come before krakencol and xwing before xw;
// kind 2 words are skipped and the text after them read as usual, kinds 1 and 3 open an ALS group,
// kind 4 an AHS group.
constexpr Keyword kKeywords[] = {
    {"krakencell", 1}, {"krakenrow", 1}, {"krakenbox", 1},   {"krakencolumn", 1},
    {"krakencol", 1},  {"aals", 1},      {"als", 1},         {"aahs", 4},
    {"ahs", 4},        {"grp", 2},       {"nakedpair", 2},   {"hiddenpair", 2},
    {"np", 2},         {"hp", 2},        {"nakedtriple", 2}, {"hiddentriple", 2},
    {"nt", 2},         {"ht", 2},        {"nakedquad", 2},   {"hiddenquad", 2},
    {"nq", 2},         {"hq", 2},        {"x-wing", 2},      {"xwing", 2},
    {"2xish", 2},      {"loop", 2},      {"2-xish", 2},      {"3fish", 2},
    {"3-fish", 2},     {"4fish", 2},     {"4-fish", 2},      {"5fish", 2},
    {"5-fish", 2},     {"fsf", 2},       {"sw", 2},          {"xw", 2},
    {"sc", 2},         {"'s", 2},        {"sdc", 3},
};

// Blanks every conclusion from "=>" or "->" (with the run of = and - before it) to the end of its
// line, then drops separators and the digit 0 and lowercases: "(5)R3C4=(5)r3c7 => r3c1<>5" becomes
// "(5)r3c4=(5)r3c7".
std::string eureka_clean(const char* raw) {
  std::string t = raw;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i] != '>' || (t[i - 1] != '=' && t[i - 1] != '-')) continue;
    size_t b = i - 1;
    while (b > 0 && (t[b - 1] == '=' || t[b - 1] == '-')) --b;
    for (size_t k = b; k < t.size() && t[k] != '\n'; ++k) t[k] = ' ';
  }
  std::string out;
  for (char c : t)
    if (c && !std::strchr("0,.:; \t\n\r", c))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

// Index of the ')' that closes the '(' at open, counting nesting; npos when the text ends first.
size_t match_paren(const std::string& s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

int mask_of(const std::string& digits) {
  int m = 0;
  for (char c : digits)
    if (is_d19(c)) m |= 1 << (c - '1');
  return m;
}

// One coordinate token ("5r3c45", "r3c4", "n5", "b2"): false when malformed.
bool read_coords(const std::string& tok, Node& n) {
  // Digits set bits in whichever mask the last letter chose, so "5r3c45" gives digit 5, row 3 and
  // columns 4 and 5; 'a' leaves the target as it was.
  int* at = &n.dm;  // leading digits are digits
  bool any_letter = false;
  for (char c : tok) {
    if (is_d19(c)) {
      *at |= 1 << (c - '1');
      continue;
    }
    any_letter = true;
    switch (c) {
      case 'r':
        at = &n.rm;
        break;
      case 'c':
        at = &n.cm;
        break;
      case 'n':
        at = &n.dm;
        break;
      case 'b':
        at = &n.bm;
        break;
      case 'a':
        break;  // almost-locked group marker: the group is its cells
      default:
        return false;
    }
  }
  (void)any_letter;
  return true;
}

bool cell_in(const Node& n, int cell) {
  const int r = cell / 9, c = cell % 9, b = 3 * (r / 3) + c / 3;
  // A zero mask does not restrict its coordinate, so r3 alone covers all nine cells of row 3 and
  // b5 all of box 5.
  return (!n.rm || (n.rm >> r & 1)) && (!n.cm || (n.cm >> c & 1)) && (!n.bm || (n.bm >> b & 1));
}

std::vector<int> node_cands(const Node& n) {
  std::vector<int> out;
  // A node without row, column or box gives no candidates even with digits, and one without digits
  // gives none either.
  if (!n.rm && !n.cm && !n.bm) return out;
  for (int cell = 0; cell < 81; ++cell)
    if (cell_in(n, cell))
      for (int d = 0; d < 9; ++d)
        if (n.dm >> d & 1) out.push_back(9 * cell + d);
  return out;
}

// The house holding every candidate: cell, row, column, box, in that order; -1 none.
int house_of(const std::vector<int>& cands) {
  if (cands.empty()) return -1;
  // Families are tried in order 2, 0, 1, 3 as bu_candset numbers them, so two digits of one cell
  // are named by the cell before its row.
  for (int fam : {2, 0, 1, 3}) {
    const int id = bu_candset(cands[0], fam);
    bool all = true;
    for (int n : cands) all = all && bu_candset(n, fam) == id;
    if (all) return id;
  }
  return -1;
}

// The truths of an ALS (its cells) or an AHS (its digits in their common house).
void group_truths(Node& g) {
  std::vector<int> cells;
  for (int cell = 0; cell < 81; ++cell)
    if ((g.rm || g.cm || g.bm) && cell_in(g, cell)) cells.push_back(cell);
  // The AHS house is found from each cell's first candidate; a group with no common house, or one
  // lying in a single cell, gives no truths.
  if (g.group == 4) {
    std::vector<int> firsts;
    for (int cell : cells) firsts.push_back(9 * cell);
    const int h = house_of(firsts);
    if (h < 0 || h / 81 == 2) return;
    for (int d = 0; d < 9; ++d)
      if (g.dm >> d & 1) add_unique(g.truths, h - h % 9 + d);
  } else {
    for (int cell : cells) add_unique(g.truths, 162 + cell);
  }
}

void parse_chain(const std::string& s, size_t from, size_t to, Chain& ch);

// A keyword group "als(...)": its nodes taken together as one group node.
bool read_group(const std::string& s, size_t& i, size_t to, int kind, Chain& ch) {
  // With no '(' right after it, the keyword is consumed and nothing is added.
  if (i >= to || s[i] != '(') return true;  // a bare word: dropped
  const size_t close = match_paren(s, i);
  if (close == std::string::npos || close >= to) {
    ch.error = "Unmatched brace ( ...\n";
    return false;
  }
  Chain inner;
  parse_chain(s, i + 1, close, inner);
  if (inner.error) {
    ch.error = inner.error;
    return false;
  }
  Node g;
  // Every kind but 4, sdc's kind 3 included, becomes an ALS.
  g.group = kind == 4 ? 4 : 1;
  // Inner masks are merged and inner signs dropped; masks do not pair coordinates, so als(r3c4
  // r4c3) covers all four cells r3c3, r3c4, r4c3 and r4c4.
  for (const Node& n : inner.nodes) {
    g.dm |= n.dm;
    g.rm |= n.rm;
    g.cm |= n.cm;
    g.bm |= n.bm;
  }
  group_truths(g);
  // Nodes written side by side are joined by a weak link.
  if (!ch.nodes.empty() && ch.signs.size() < ch.nodes.size()) ch.signs.push_back('-');
  ch.nodes.push_back(g);
  i = close + 1;
  return true;
}

void push_node(Chain& ch, const Node& n) {
  if (!ch.nodes.empty() && ch.signs.size() < ch.nodes.size()) ch.signs.push_back('-');
  ch.nodes.push_back(n);
}

void push_sign(Chain& ch, char sign) {
  // A sign before the first node is dropped; in a run of signs any '=' makes the link strong, so
  // "-=" and "=-" both give '='.
  if (ch.nodes.empty()) return;
  if (ch.signs.size() == ch.nodes.size())
    ch.signs.back() = sign == '=' ? '=' : ch.signs.back();  // "=-" and "||" runs: strong wins
  else
    ch.signs.push_back(sign);
}

void parse_chain(const std::string& s, size_t from, size_t to, Chain& ch) {
  size_t i = from;
  while (i < to && !ch.error) {
    bool matched = false;
    for (const Keyword& k : kKeywords) {
      const size_t len = std::strlen(k.word);
      // A keyword must lie wholly before to, so a word cannot run past the ')' of the group being
      // read.
      if (s.compare(i, len, k.word) != 0 || i + len > to) continue;
      i += len;
      matched = true;
      // Kind 2 words are skipped; the others read their parenthesised group, and a group error
      // stops the whole chain.
      if (k.kind != 2 && !read_group(s, i, to, k.kind, ch)) return;
      break;
    }
    if (matched) continue;
    const char c = s[i];
    if (c == '=' || c == '-' || c == '|') {
      push_sign(ch, c == '=' ? '=' : '-');
      ++i;
    } else if (c == ')') {
      ch.error = "Unmatched brace ( ...\n";
    } else if (c == '(') {
      const size_t close = match_paren(s, i);
      if (close == std::string::npos || close >= to) {
        ch.error = "Unmatched brace ( ...\n";
        return;
      }
      const std::string in = s.substr(i + 1, close - i - 1);
      size_t j = close + 1;
      // The token written right after ')' picks the form: with one, the parentheses hold digits;
      // without, a sub-chain.
      std::string tok;
      while (j < to && std::strchr("rcnba123456789", s[j]) && s[j]) tok += s[j++];
      // Example: "(5=6)r3c4" gives nodes 5r3c4 = 6r3c4, and "(56)r3c4" gives one node with digits
      // 5 and 6.
      if (in.find_first_not_of("123456789=-|") == std::string::npos && !tok.empty()) {
        // (5=6)r3c4: digit alternatives of one cell set, joined by their signs
        Node base;
        if (tok.size() > MAXTOK || !read_coords(tok, base)) {
          ch.error = "Bad token \n";
          return;
        }
        std::string digits;
        // k runs one past the end so the last run of digits is flushed as a node.
        for (size_t k = 0; k <= in.size(); ++k) {
          if (k < in.size() && is_d19(in[k])) {
            digits += in[k];
            continue;
          }
          if (!digits.empty()) {
            Node n = base;
            n.dm = mask_of(digits);
            push_node(ch, n);
            digits.clear();
          }
          if (k < in.size()) push_sign(ch, in[k] == '=' ? '=' : '-');
        }
      } else if (tok.empty()) {
        // The sub-chain's nodes and signs go straight into this chain, so "(r3c4=r3c7)" reads as
        // if it had no parentheses.
        parse_chain(s, i + 1, close, ch);  // a grouped sub-chain
      } else {
        ch.error = "Bad token \n";
        return;
      }
      i = j;
    } else if (std::strchr("rcnba123456789", c) && c) {
      std::string tok;
      while (i < to && std::strchr("rcnba123456789", s[i]) && s[i]) tok += s[i++];
      Node n;
      if (tok.size() > MAXTOK || !read_coords(tok, n)) {
        ch.error = "Bad token \n";
        return;
      }
      push_node(ch, n);
    } else {
      ch.error = "Bad token \n";
    }
  }
}

// Nodes missing digits or cells take them from their neighbour, the earlier first.
void inherit(Chain& ch) {
  auto cells = [](const Node& n) { return n.rm || n.cm || n.bm; };
  // Pass 0 copies from the previous node left to right, so one coordinate can reach several bare
  // nodes in a row; pass 1 fills what is still empty from the next node: "(5)r3c4=(6)" gives the
  // second node r3c4, "(5)r3c4=r3c7" gives it digit 5.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < ch.nodes.size(); ++i) {
      Node& n = ch.nodes[i];
      if (n.group) continue;
      const Node* nb = pass == 0 ? (i > 0 ? &ch.nodes[i - 1] : nullptr)
                                 : (i + 1 < ch.nodes.size() ? &ch.nodes[i + 1] : nullptr);
      // Group nodes neither take nor give coordinates.
      if (!nb || nb->group) continue;
      if (!n.dm) n.dm = nb->dm;
      // Cells are copied as all three masks at once, and only into a node that has none of them.
      if (!cells(n)) n.rm = nb->rm, n.cm = nb->cm, n.bm = nb->bm;
    }
}

// The truths of a read chain: each strong link's house, each group's own truths.
const char* chain_truths(Chain& ch, std::vector<uint16_t>& truths) {
  inherit(ch);
  for (size_t i = 0; i < ch.nodes.size(); ++i) {
    const Node& n = ch.nodes[i];
    if (n.group) {
      for (uint16_t id : n.truths) add_unique(truths, id);
      continue;
    }
    if (node_cands(n).empty()) return "Bad token \n";
    // Weak links add no truth, and a strong link to or from a group adds none beyond the group's
    // own truths.
    if (i + 1 >= ch.nodes.size() || i >= ch.signs.size() || ch.signs[i] != '=') continue;
    const Node& m = ch.nodes[i + 1];
    if (m.group) continue;
    std::vector<int> u = node_cands(n);
    const std::vector<int> v = node_cands(m);
    u.insert(u.end(), v.begin(), v.end());
    // Example: (5)r3c4=(5)r3c7 share no cell but share row 3, so the row set for digit 5 is added;
    // (5=6)r3c4 share their cell, so the cell set is added.
    const int h = house_of(u);
    if (h < 0) return "Bad token \n";
    add_unique(truths, h);
  }
  return nullptr;
}

// ---- nice loops ----

// "[r1c2]=5=[r1c5]-5-[r3c4]": cells joined by links that carry their digit.
const char* nice_truths(const std::string& raw, std::vector<uint16_t>& truths) {
  // Whitespace and brackets are dropped and letters lowercased, so "[R1C2] = 5 = [r1c5]" reads as
  // "r1c2=5=r1c5".
  std::string s;
  for (char c : raw)
    if (c && !std::strchr(" \t\r\n[]", c))
      s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Link {
    char sign;
    int digit;
  };
  std::vector<int> cells;
  std::vector<Link> links;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == 'r' && i + 3 < s.size() && is_d19(s[i + 1]) && s[i + 2] == 'c' &&
        is_d19(s[i + 3])) {
      // Cells and links must alternate, starting with a cell: a cell is taken only when every
      // earlier cell already has its link after it.
      if (cells.size() != links.size()) return "Bad token \n";
      cells.push_back(9 * (s[i + 1] - '1') + (s[i + 3] - '1'));
      i += 4;
    } else if ((s[i] == '=' || s[i] == '-') && i + 2 < s.size() && is_d19(s[i + 1]) &&
               s[i + 2] == s[i]) {
      // A link is a sign, one digit and the same sign again; "=5-" is a bad token.
      if (cells.size() != links.size() + 1) return "Bad token \n";
      links.push_back({s[i], s[i + 1] - '0'});
      i += 3;
    } else if (s[i] == '=' && s.compare(i, 2, "=>") == 0) {
      // Reading stops at the conclusion, and nothing after "=>" is checked.
      break;  // the conclusion
    } else {
      return "Bad token \n";
    }
  }
  if (links.empty() || cells.size() != links.size() + 1) return "Bad token \n";
  for (size_t k = 0; k < links.size(); ++k) {
    const Link& l = links[k];
    if (l.sign != '=') continue;
    // Candidate index is 9*cell + digit - 1: in the example above, cells 1 and 4 with digit 5 give
    // 13 and 40, whose common house is row 1.
    const int a = 9 * cells[k] + l.digit - 1, b = 9 * cells[k + 1] + l.digit - 1;
    const int h = house_of({a, b});
    // The same cell on both sides of a strong link is refused.
    if (h < 0 || a == b) return "Bad token \n";
    add_unique(truths, h);
  }
  // Weak in, weak out on another digit: the cell itself is the strong link.
  for (size_t k = 1; k < cells.size(); ++k) {
    const Link& in = links[k - 1];
    // When the last cell repeats the first, the loop is closed and that cell leaves by the first
    // link.
    const bool loop = k + 1 == cells.size() && cells.back() == cells.front();
    const Link* out = k < links.size() ? &links[k] : loop ? &links[0] : nullptr;
    // Example: r1c5 entered by -5- and left by -7- adds the cell set 162 + 4; in the sample above
    // the last cell has no outgoing link, so only the row truth is found.
    if (out && in.sign == '-' && out->sign == '-' && in.digit != out->digit)
      add_unique(truths, 162 + cells[k]);
  }
  return nullptr;
}

}  // namespace

int ascii_nrct_text(Engine& e, const char* raw, bool ribbon) {
  const std::string t = raw ? raw : "";
  // Texts shorter than four characters are refused before any reading.
  if (t.size() < 4) {
    sim_log(e, "No truths to paste\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  std::vector<uint16_t> truths;
  size_t pos = 0;
  for (;;) {
    const size_t open = t.find('{', pos);
    if (open == std::string::npos) break;
    const size_t close = t.find('}', open + 1);
    // A group with no '}' ends the paste with nothing changed, even after good groups.
    if (close == std::string::npos) {
      sim_log(e, "No end of truth: [ } ] \n", LOG_ENGINE | LOG_ERROR);
      return 0;
    }
    if (close - open - 1 > MAXGROUP) {
      sim_log(e, "Too many truths in {..}\n", LOG_ENGINE | LOG_ERROR);
      pos = close + 1;
      continue;
    }
    const int id = nrc_name(t, pos, open, ribbon);
    // A bad name or bad braces ends the reading, but the truths read before it are still pasted.
    if (id < 0) {
      sim_log(e, "Bad syntax\n", LOG_ENGINE | LOG_NOTE);
      break;
    }
    if (const char* bad = nrc_group(t.substr(open + 1, close - open - 1), id)) {
      sim_log(e, bad, LOG_ENGINE | LOG_NOTE);
      break;
    }
    add_unique(truths, id);
    pos = close + 1;
  }
  if (truths.empty()) {
    sim_log(e, "No truths \n", LOG_ENGINE | LOG_NOTE);
    return 0;
  }
  if (!insert_truths(e, truths, 0)) return 0;
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, ribbon ? "Paste ribbon[%d]\n" : "Paste nrctz[%d]\n",
           static_cast<int>(truths.size()));
  return 1;
}

void ascii_nrct(Engine& e) { ascii_nrct_text(e, e.paste.pastebuf.c_str(), false); }
void ascii_ribbon(Engine& e) { ascii_nrct_text(e, e.paste.pastebuf.c_str(), true); }

int ascii_eurk_text(Engine& e, const char* raw, int mode) {
  if (!raw || std::strlen(raw) < 4) {
    sim_log(e, "No chain to paste\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  const std::string s = eureka_clean(raw);
  Chain ch;
  parse_chain(s, 0, s.size(), ch);
  std::vector<uint16_t> found;
  if (!ch.error) ch.error = chain_truths(ch, found);
  if (ch.error) {
    // Only unmatched-parenthesis errors are logged as errors; bad tokens are logged as notes.
    sim_log(e, ch.error, std::strncmp(ch.error, "Unmatched", 9) ? LOG_ENGINE | LOG_NOTE : LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  if (found.empty()) {
    sim_log(e, "No truths \n", LOG_ENGINE | LOG_NOTE);
    return 0;
  }
  std::vector<uint16_t> truths;
  const int cur = e.cs.g_pathno;
  // Mode bit 1 puts the current path's truths first, when g_pathno names an existing path; the
  // chain's truths follow, and any already present are dropped.
  if ((mode & 2) && e.loop.g_pathcount > 0 && cur >= 0 && cur < e.loop.g_pathcount) {
    sim_log(e, "adding\n", LOG_ENGINE | LOG_NOTE);
    const uint8_t* bm = path_truths(e.ebuf, cur);
    for (int id = 0; id < NSETID; ++id)
      if (bu_test(bm, id)) add_unique(truths, id);
  }
  for (uint16_t id : found) add_unique(truths, id);
  if (!insert_truths(e, truths, (mode & 1) ? 0 : 3)) return 0;
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "Eureka chain, %d truths\n", static_cast<int>(truths.size()));
  return 1;
}

void ascii_eurk(Engine& e, int mode) { ascii_eurk_text(e, e.paste.pastebuf.c_str(), mode); }

int ascii_nice_text(Engine& e, const char* raw) {
  if (!raw || std::strlen(raw) < 4) {
    sim_log(e, "No chain to paste\n", LOG_ENGINE | LOG_ERROR);
    return 0;
  }
  std::vector<uint16_t> truths;
  if (const char* bad = nice_truths(raw, truths)) {
    sim_log(e, bad, LOG_ENGINE | LOG_NOTE);
    return 0;
  }
  if (truths.empty()) {
    sim_log(e, "No truths \n", LOG_ENGINE | LOG_NOTE);
    return 0;
  }
  if (!insert_truths(e, truths, 3)) return 0;
  sim_logf(e, LOG_ENGINE | LOG_SUCCESS, "Nice loop, %d truths\n", static_cast<int>(truths.size()));
  return 1;
}

// Each engine version reads the paste buffer and drops the result; the log is all the user sees.
void ascii_nice(Engine& e) { ascii_nice_text(e, e.paste.pastebuf.c_str()); }

}  // namespace kelvo
