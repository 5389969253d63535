// Exact cover by dancing links (see exact.h).
//
// Layout: node 0..ncols-1 are the column headers, node ncols the root of the
// list of required columns still open, entries follow. Every change the
// search makes is logged on a trail and undone in reverse order, which is
// what lets a solve stop after each solution and resume on the next call.
#include "model/exact.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace kelvo {

namespace {

// Headers have col equal to their own index and row -1; entries carry their column and row, with
// up/down linking a column and left/right linking a row in circular lists.
struct Node {
  int up, down, left, right, col, row;
};

// Each trail entry names the change so undo_to can reverse it exactly.
enum OpKind : uint8_t {
  OP_NEED,   // a row's columns each lost one from their count
  OP_HIDE,   // a row left every column
  OP_COVER,  // a column was closed with every row through it
  OP_FHIDE,  // a column hidden by the filter
  OP_SOL,    // a row joined the partial solution
};

struct Op {
  OpKind kind;
  int arg;
};

// One frame per branching level: rewinding to base removes everything the level did, rewinding to
// inc only the current row's inclusion.
struct Frame {
  int col;           // the column branched on
  int row;           // the row being tried
  std::size_t base;  // trail size when the frame began
  std::size_t inc;   // trail size before the row was included
};

}  // namespace

// Passes through three stages: declaring, built (with an optional pushed prefix of rows), and
// enumerating.
struct ExactProblem {
  int nrows = 0, ncols = 0, maxent = 0;
  std::vector<int> row_value, col_value;  // -1: not declared
  std::vector<int> row_order, col_order;
  // One bit per (row, column) pair, so a duplicate entry is rejected without searching the entry
  // list.
  std::vector<uint64_t> bits;  // declared entries, row-major
  std::vector<std::pair<int, int>> entries;

  bool declaring = true;  // declarations allowed (nothing built yet)
  bool solving = false;   // an enumeration has started
  bool inside = false;    // inside exact_solve (callbacks run)
  bool exhausted = false;

  std::vector<Node> nodes;
  // len counts live rows per column, need how many more rows a column still wants, and hid how
  // many reasons keep a row out, so nested hides reveal a row only when the count returns to zero.
  std::vector<int> len, need, row_first, hid;
  // primary marks columns declared with value 1 or more; only these are linked into the root list
  // and must be satisfied.
  std::vector<char> primary, covered;
  // Counts required columns whose need is above zero; the cover is complete at zero.
  int open_primary = 0;

  std::vector<Op> trail;
  std::vector<int> sol;
  std::vector<std::size_t> push_marks;  // trail size before each pushed row
  std::size_t prefix_end = 0;           // trail size after the last pushed row
  std::vector<Frame> frames;
  std::vector<int> out;

  ExactPrefixFn prefix_fn = nullptr;
  void* prefix_data = nullptr;
  ExactFilterFn filter_fn = nullptr;
  void* filter_data = nullptr;
  int maxcover = 0;
  ExactStopFn stop_fn = nullptr;
  void* stop_data = nullptr;
  int poll_left = EXACT_POLL;  // nodes until the next stop poll
  bool stopped = false;        // the stop poll ended the enumeration

  int root() const { return ncols; }
  std::size_t bit_index(int r, int c) const { return static_cast<std::size_t>(r) * ncols + c; }
};

namespace {

// Only the vertical links change; the node keeps its own up/down so relink_v can put it back,
// which needs undoing in reverse order.
void unlink_v(ExactProblem& p, int x) {
  Node& n = p.nodes[x];
  p.nodes[n.up].down = n.down;
  p.nodes[n.down].up = n.up;
  p.len[n.col]--;
}

void relink_v(ExactProblem& p, int x) {
  Node& n = p.nodes[x];
  p.nodes[n.up].down = x;
  p.nodes[n.down].up = x;
  p.len[n.col]++;
}

// A row with no entries is still counted as hidden.
void hide_row(ExactProblem& p, int r) {
  int first = p.row_first[r];
  if (first >= 0) {
    int x = first;
    do {
      unlink_v(p, x);
      x = p.nodes[x].right;
    } while (x != first);
  }
  p.hid[r]++;
}

// Relinks from the last node back to the first, the reverse of hide_row, so each node sees the
// neighbours it was unlinked from.
void unhide_row(ExactProblem& p, int r) {
  p.hid[r]--;
  int first = p.row_first[r];
  if (first < 0) return;
  int x = p.nodes[first].left;
  for (;;) {
    relink_v(p, x);
    if (x == first) break;
    x = p.nodes[x].left;
  }
}

// The rows through c stay linked in column c, so uncover can walk them; their other nodes leave
// their columns and each such row's hide count rises.
void cover(ExactProblem& p, int c) {
  p.covered[c] = 1;
  if (p.primary[c]) {
    Node& h = p.nodes[c];
    p.nodes[h.left].right = h.right;
    p.nodes[h.right].left = h.left;
  }
  for (int i = p.nodes[c].down; i != c; i = p.nodes[i].down) {
    for (int j = p.nodes[i].right; j != i; j = p.nodes[j].right) unlink_v(p, j);
    p.hid[p.nodes[i].row]++;
  }
}

// Walks upward and leftward, the exact reverse of cover.
void uncover(ExactProblem& p, int c) {
  for (int i = p.nodes[c].up; i != c; i = p.nodes[i].up) {
    p.hid[p.nodes[i].row]--;
    for (int j = p.nodes[i].left; j != i; j = p.nodes[j].left) relink_v(p, j);
  }
  if (p.primary[c]) {
    Node& h = p.nodes[c];
    p.nodes[h.left].right = c;
    p.nodes[h.right].left = c;
  }
  p.covered[c] = 0;
}

// open_primary changes only when a required column's need crosses zero: a column of value 2 goes
// 2, 1, 0 over two included rows and closes on the second.
void change_need(ExactProblem& p, int r, int delta) {
  int first = p.row_first[r];
  if (first < 0) return;
  int x = first;
  do {
    int c = p.nodes[x].col;
    int before = p.need[c];
    p.need[c] += delta;
    if (p.primary[c]) {
      if (before > 0 && p.need[c] == 0) p.open_primary--;
      if (before == 0 && p.need[c] > 0) p.open_primary++;
    }
    x = p.nodes[x].right;
  } while (x != first);
}

// Row r joins the partial solution.
void include_row(ExactProblem& p, int r) {
  change_need(p, r, -1);
  p.trail.push_back({OP_NEED, r});
  // The row is hidden before its columns are covered; otherwise cover would unlink the row's
  // already unlinked nodes a second time and corrupt len.
  hide_row(p, r);
  p.trail.push_back({OP_HIDE, r});
  int first = p.row_first[r];
  if (first >= 0) {
    int x = first;
    do {
      int c = p.nodes[x].col;
      // A column is closed only once its need reaches zero, and closing it hides every other row
      // through it.
      if (p.need[c] == 0 && !p.covered[c]) {
        cover(p, c);
        p.trail.push_back({OP_COVER, c});
      }
      x = p.nodes[x].right;
    } while (x != first);
  }
  p.sol.push_back(r);
  p.trail.push_back({OP_SOL, r});
}

// Pops changes newest first until the trail is back to mark.
void undo_to(ExactProblem& p, std::size_t mark) {
  while (p.trail.size() > mark) {
    Op op = p.trail.back();
    p.trail.pop_back();
    switch (op.kind) {
      case OP_NEED:
        change_need(p, op.arg, +1);
        break;
      case OP_HIDE:
        unhide_row(p, op.arg);
        break;
      case OP_COVER:
        uncover(p, op.arg);
        break;
      case OP_FHIDE:
        uncover(p, op.arg);
        // Also restores the open_primary count that exact_filter_hide took away.
        if (p.primary[op.arg] && p.need[op.arg] > 0) p.open_primary++;
        break;
      case OP_SOL:
        p.sol.pop_back();
        break;
    }
  }
}

// Freezes the declarations into the linked structure.
void build(ExactProblem& p) {
  p.declaring = false;
  const int nc = p.ncols;
  p.nodes.assign(nc + 1, Node{});
  p.len.assign(nc + 1, 0);
  p.need.assign(nc + 1, 0);
  p.primary.assign(nc + 1, 0);
  p.covered.assign(nc + 1, 0);
  p.row_first.assign(p.nrows, -1);
  p.hid.assign(p.nrows, 0);
  for (int c = 0; c <= nc; c++) p.nodes[c] = Node{c, c, c, c, c, -1};
  int last = p.root();
  p.open_primary = 0;
  for (int c : p.col_order) {
    int v = p.col_value[c];
    // Required columns need their value; other columns need 1, so once one row covers them every
    // other row through them is hidden and they are used at most once.
    p.need[c] = v >= 1 ? v : 1;
    // Required headers join the root list in column declaration order, which decides ties in
    // choose_column.
    if (v >= 1) {
      p.primary[c] = 1;
      p.open_primary++;
      p.nodes[c].left = last;
      p.nodes[c].right = p.root();
      p.nodes[last].right = c;
      p.nodes[p.root()].left = c;
      last = c;
    }
  }
  // Rows in declaration order; within a row, entries in declaration order.
  std::vector<std::vector<int>> cols_of(p.nrows);
  for (auto [r, c] : p.entries) cols_of[r].push_back(c);
  p.nodes.reserve(nc + 1 + p.entries.size());
  for (int r : p.row_order) {
    int first = -1;
    for (int c : cols_of[r]) {
      int x = static_cast<int>(p.nodes.size());
      // The new node goes to the bottom of column c and starts self-linked in its row.
      Node n{p.nodes[c].up, c, x, x, c, r};
      if (first >= 0) {
        // Placed before the row's first node, which in the circular list is the row's end.
        n.left = p.nodes[first].left;
        n.right = first;
      }
      p.nodes.push_back(n);
      p.nodes[p.nodes[c].up].down = x;
      p.nodes[c].up = x;
      p.len[c]++;
      if (first >= 0) {
        p.nodes[p.nodes[first].left].right = x;
        p.nodes[first].left = x;
      } else {
        first = x;
      }
    }
    // -1 marks a declared row with no entries.
    p.row_first[r] = first;
  }
}

bool row_ok(const ExactProblem* p, int id) {
  return p && id >= 0 && id < p->nrows && p->row_value[id] >= 0;
}

// The required column with the fewest rows, first declared on ties; -1 when none is open.
int choose_column(const ExactProblem& p) {
  int best = -1, bestlen = 0;
  for (int c = p.nodes[p.root()].right; c != p.root(); c = p.nodes[c].right) {
    // The strict comparison keeps the first declared column on ties; a length of 0 cannot be
    // beaten, so the scan stops.
    if (best < 0 || p.len[c] < bestlen) {
      best = c;
      bestlen = p.len[c];
      if (!bestlen) break;
    }
  }
  return best;
}

}  // namespace

ExactProblem* exact_alloc(int rows, int cols, int max_entries) {
  if (rows < 1 || cols < 1 || max_entries < 0) return nullptr;
  auto* p = new ExactProblem;
  p->nrows = rows;
  p->ncols = cols;
  const int64_t all = static_cast<int64_t>(rows) * cols;
  // max_entries 0 means rows * cols, capped at INT32_MAX.
  p->maxent = max_entries ? max_entries : static_cast<int>(all > INT32_MAX ? INT32_MAX : all);
  exact_reset(p);
  return p;
}

void exact_free(ExactProblem* p) { delete p; }

void exact_reset(ExactProblem* p) {
  if (!p) return;
  p->row_value.assign(p->nrows, -1);
  p->col_value.assign(p->ncols, -1);
  p->row_order.clear();
  p->col_order.clear();
  p->bits.assign((static_cast<std::size_t>(p->nrows) * p->ncols + 63) / 64, 0);
  p->entries.clear();
  p->declaring = true;
  p->solving = p->inside = p->exhausted = false;
  p->nodes.clear();
  p->trail.clear();
  p->sol.clear();
  p->push_marks.clear();
  p->prefix_end = 0;
  p->frames.clear();
  p->prefix_fn = nullptr;
  p->filter_fn = nullptr;
  p->prefix_data = p->filter_data = nullptr;
  p->maxcover = 0;
  p->stop_fn = nullptr;
  p->stop_data = nullptr;
  p->poll_left = EXACT_POLL;
  p->stopped = false;
}

int exact_num_rows(const ExactProblem* p) { return static_cast<int>(p->row_order.size()); }
int exact_num_cols(const ExactProblem* p) { return static_cast<int>(p->col_order.size()); }
// Declarations stop once the structure is built and are never allowed inside a solve.
bool exact_can_declare(const ExactProblem* p) { return p->declaring && !p->inside; }

int exact_declare_row(ExactProblem* p, int id, int value) {
  if (!exact_can_declare(p)) return EXACT_EBUSY;
  if (id < 0 || id >= p->nrows || value < 0) return EXACT_EINVAL;
  if (p->row_value[id] >= 0) return EXACT_EEXIST;
  p->row_value[id] = value;
  p->row_order.push_back(id);
  return 0;
}

int exact_declare_col(ExactProblem* p, int id, int value) {
  if (!exact_can_declare(p)) return EXACT_EBUSY;
  if (id < 0 || id >= p->ncols || value < 0) return EXACT_EINVAL;
  if (p->col_value[id] >= 0) return EXACT_EEXIST;
  p->col_value[id] = value;
  p->col_order.push_back(id);
  return 0;
}

int exact_declare_entry(ExactProblem* p, int row, int col) {
  if (!exact_can_declare(p)) return EXACT_EBUSY;
  if (!row_ok(p, row) || !exact_is_col(p, col)) return EXACT_EINVAL;
  std::size_t k = p->bit_index(row, col);
  // A duplicate pair is reported before the capacity check, so it never uses up an entry slot.
  if (p->bits[k / 64] >> (k % 64) & 1) return EXACT_EEXIST;
  if (static_cast<int64_t>(p->entries.size()) >= p->maxent) return EXACT_ENOMEM;
  p->bits[k / 64] |= uint64_t{1} << (k % 64);
  p->entries.emplace_back(row, col);
  return 0;
}

int exact_declare(ExactProblem* p, int count, const ExactDecl* list) {
  for (int i = 0; i < count; i++) {
    const ExactDecl& d = list[i];
    int err = d.kind == 'r'   ? exact_declare_row(p, d.a, d.b)
              : d.kind == 'c' ? exact_declare_col(p, d.a, d.b)
              : d.kind == 'e' ? exact_declare_entry(p, d.a, d.b)
                              : EXACT_EINVAL;
    if (err) return err;
  }
  return 0;
}

bool exact_is_row(const ExactProblem* p, int id) { return row_ok(p, id); }
bool exact_is_col(const ExactProblem* p, int id) {
  return p && id >= 0 && id < p->ncols && p->col_value[id] >= 0;
}
bool exact_is_entry(const ExactProblem* p, int row, int col) {
  if (!row_ok(p, row) || !exact_is_col(p, col)) return false;
  std::size_t k = p->bit_index(row, col);
  return p->bits[k / 64] >> (k % 64) & 1;
}
int exact_row_value(const ExactProblem* p, int id) { return row_ok(p, id) ? p->row_value[id] : -1; }
int exact_col_value(const ExactProblem* p, int id) {
  return exact_is_col(p, id) ? p->col_value[id] : -1;
}

const int* exact_get_rows(const ExactProblem* p, int* count) {
  if (count) *count = static_cast<int>(p->row_order.size());
  return p->row_order.data();
}
const int* exact_get_cols(const ExactProblem* p, int* count) {
  if (count) *count = static_cast<int>(p->col_order.size());
  return p->col_order.data();
}

bool exact_can_push(const ExactProblem* p, int id) {
  if (!row_ok(p, id) || p->inside || p->solving) return false;
  // Before the build any declared row may be pushed; afterwards only rows not hidden by earlier
  // pushes.
  return p->declaring || p->hid[id] == 0;
}

int exact_push(ExactProblem* p, int id) {
  if (p->inside || p->solving) return EXACT_EBUSY;
  if (!row_ok(p, id)) return EXACT_EINVAL;
  // The first push freezes the declarations.
  if (p->declaring) build(*p);
  // A hidden row returns ENOENT with nothing recorded on the trail.
  if (p->hid[id]) return EXACT_ENOENT;
  p->push_marks.push_back(p->trail.size());
  include_row(*p, id);
  p->prefix_end = p->trail.size();
  p->exhausted = false;
  return 0;
}

int exact_pop(ExactProblem* p) {
  if (p->inside || p->solving) return EXACT_EBUSY;
  if (p->push_marks.empty()) return EXACT_ENOENT;
  // Rewinds to the trail size before the last pushed row, dropping it and everything after it.
  p->prefix_end = p->push_marks.back();
  undo_to(*p, p->prefix_end);
  p->push_marks.pop_back();
  p->exhausted = false;
  return 0;
}

int exact_num_push(const ExactProblem* p) { return static_cast<int>(p->push_marks.size()); }

const int* exact_get_push(const ExactProblem* p, int* count) {
  if (count) *count = static_cast<int>(p->push_marks.size());
  // Returns the start of sol, where the pushed rows come first because pushing is refused once
  // solving has started; count is the number of pushes.
  return p->sol.data();
}

int exact_level(const ExactProblem* p) { return static_cast<int>(p->sol.size()); }

void exact_filter(ExactProblem* p, ExactFilterFn fn, void* data) {
  p->filter_fn = fn;
  p->filter_data = data;
}

void exact_prefix(ExactProblem* p, ExactPrefixFn fn, void* data) {
  p->prefix_fn = fn;
  p->prefix_data = data;
}

int exact_filter_hide(ExactProblem* p, int col) {
  if (!p->inside) return EXACT_EBUSY;
  if (!exact_is_col(p, col)) return EXACT_EINVAL;
  // An already closed column cannot be hidden again; the hide goes on the trail and is undone with
  // the row being tried.
  if (p->covered[col]) return EXACT_EEXIST;
  cover(*p, col);
  if (p->primary[col] && p->need[col] > 0) p->open_primary--;
  p->trail.push_back({OP_FHIDE, col});
  return 0;
}

void exact_set_maxcover(ExactProblem* p, int maxcover) {
  // Zero or a negative value turns the limit off.
  p->maxcover = maxcover > 0 ? maxcover : 0;
}

void exact_stop(ExactProblem* p, ExactStopFn fn, void* data) {
  p->stop_fn = fn;
  p->stop_data = data;
  p->poll_left = EXACT_POLL;
}

bool exact_stopped(const ExactProblem* p) { return p->stopped; }

const int* exact_solve(ExactProblem* p, int* count) {
  if (count) *count = 0;
  // After exhaustion or a stop every call returns null until exact_reset_solve.
  if (!p || p->inside || p->exhausted || p->stopped) return nullptr;
  if (p->declaring) build(*p);
  p->inside = true;
  // A fresh solve descends from the current state; a later call skips the descent and resumes by
  // backtracking from the last solution returned.
  bool descend = !p->solving;
  p->solving = true;
  for (;;) {
    if (descend) {
      descend = false;
      // The stop callback is polled once every EXACT_POLL descent steps.
      if (p->stop_fn && --p->poll_left == 0) {
        p->poll_left = EXACT_POLL;
        if (p->stop_fn(p->stop_data)) {
          p->stopped = true;
          p->inside = false;
          return nullptr;
        }
      }
      const int n = static_cast<int>(p->sol.size());
      // A partial solution longer than maxcover, or one the prefix callback refuses, is not
      // extended.
      bool reject = (p->maxcover && n > p->maxcover) ||
                    (p->prefix_fn && !p->prefix_fn(p->sol.data(), n, p->prefix_data));
      if (!reject) {
        // Only required columns must be closed; secondary columns may stay uncovered.
        if (p->open_primary == 0) {
          p->out = p->sol;
          p->out.push_back(-1);  // keeps the list non-null when the cover is empty
          if (count) *count = static_cast<int>(p->sol.size());
          p->inside = false;
          return p->out.data();
        }
        int c = choose_column(*p);
        // When the chosen column has fewer live rows than it still needs, the branch is dead: a
        // column of value 2 with one row left fails here.
        if (c >= 0 && p->len[c] >= p->need[c]) {
          p->frames.push_back(Frame{c, -1, p->trail.size(), 0});
          goto try_row;
        }
      }
    }
    // Backtrack: drop the row tried at the innermost frame and rule it out there.
    if (p->frames.empty()) {
      p->exhausted = true;
      p->solving = false;
      p->inside = false;
      return nullptr;
    }
    {
      Frame& f = p->frames.back();
      // The tried row is undone and then hidden in this frame, so the next try takes the next row
      // of the column; the hide stays until the frame is popped.
      undo_to(*p, f.inc);
      hide_row(*p, f.row);
      p->trail.push_back({OP_HIDE, f.row});
    }
  try_row : {
    Frame& f = p->frames.back();
    int c = f.col;
    // With too few rows left for the column, the frame is dropped and all its hides are undone.
    if (p->len[c] < p->need[c]) {
      undo_to(*p, f.base);
      p->frames.pop_back();
      continue;
    }
    // The top row of the column is tried; rows tried earlier in this frame are hidden, so it is
    // always a new one.
    f.row = p->nodes[p->nodes[c].down].row;
    f.inc = p->trail.size();
    include_row(*p, f.row);
    // Columns the filter hides are logged after inc, so they are undone together with this row.
    if (p->filter_fn) p->filter_fn(p, f.row, p->filter_data);
    descend = true;
  }
  }
}

void exact_reset_solve(ExactProblem* p) {
  if (!p || p->inside) return;
  // Rewinds to the end of the pushed prefix, so pushed rows survive while the enumeration starts
  // over.
  if (!p->declaring) undo_to(*p, p->prefix_end);
  p->frames.clear();
  p->solving = false;
  p->exhausted = false;
  p->stopped = false;
}

}  // namespace kelvo
