// Exact cover by dancing links (Knuth's Algorithm X), as a self-contained
// object: allocate with the largest row and column ids, declare rows, columns
// and entries, then call exact_solve repeatedly to enumerate every solution.
//
// Columns carry a required count: a column declared with value k >= 1 must
// be covered by exactly k rows of a solution; value 0 makes it optional (at
// most one row). Rows are chosen through required columns, so every row of a
// solution covers at least one of them. A row's value is kept for the caller and does not take part
// in solving. Rows pushed with exact_push form a fixed prefix of every
// solution. The search branches on the required column with the fewest
// remaining rows (the first declared one on ties) and tries its rows in the
// order they were declared; a column of count k picks its rows in that order
// too, so every set of rows comes out once.
//
// Declaration calls return 0 or an error code: EXACT_EBUSY (16) not allowed
// now, EXACT_EINVAL (22) index out of range or not declared, EXACT_EEXIST (17)
// already declared, EXACT_ENOMEM (12) more entries than allocated,
// EXACT_ENOENT (2) nothing to push or pop.
#pragma once

#include <cstdint>

namespace kelvo {

enum : int {
  EXACT_ENOENT = 2,
  EXACT_ENOMEM = 12,
  EXACT_EBUSY = 16,
  EXACT_EEXIST = 17,
  EXACT_EINVAL = 22,
};

struct ExactProblem;

// Prefix check: false rejects the partial solution rows[0..n) and everything below it.
using ExactPrefixFn = bool (*)(const int* rows, int n, void* data);
// Called after a row joins the partial solution; it may hide further columns
// with exact_filter_hide, which removes them and every row through them.
using ExactFilterFn = void (*)(ExactProblem* p, int row, void* data);

// Room for row ids 0..rows-1, column ids 0..cols-1 and max_entries entries
// (0: rows x cols). Returns nullptr for sizes below 1.
ExactProblem* exact_alloc(int rows, int cols, int max_entries = 0);
void exact_free(ExactProblem* p);
// Clears every declaration, the prefix, the callbacks and the limit.
void exact_reset(ExactProblem* p);

int exact_num_rows(const ExactProblem* p);  // rows declared
int exact_num_cols(const ExactProblem* p);  // columns declared
bool exact_can_declare(const ExactProblem* p);
int exact_declare_row(ExactProblem* p, int id, int value);
int exact_declare_col(ExactProblem* p, int id, int value);
int exact_declare_entry(ExactProblem* p, int row, int col);

// Batch declaration: kind 'r' (a = id, b = value), 'c' (a = id, b = value) or
// 'e' (a = row, b = column). Stops at the first error and returns it.
struct ExactDecl {
  char kind;
  int a, b;
};
int exact_declare(ExactProblem* p, int count, const ExactDecl* list);

bool exact_is_row(const ExactProblem* p, int id);
bool exact_is_col(const ExactProblem* p, int id);
bool exact_is_entry(const ExactProblem* p, int row, int col);
int exact_row_value(const ExactProblem* p, int id);  // -1 when not declared
int exact_col_value(const ExactProblem* p, int id);
// Declared ids in declaration order; the pointer lives until the next declaration or reset.
const int* exact_get_rows(const ExactProblem* p, int* count);
const int* exact_get_cols(const ExactProblem* p, int* count);

// The fixed prefix. Pushing ends declarations.
bool exact_can_push(const ExactProblem* p, int id);
int exact_push(ExactProblem* p, int id);
int exact_pop(ExactProblem* p);
int exact_num_push(const ExactProblem* p);
const int* exact_get_push(const ExactProblem* p, int* count);
// Rows in the current partial solution (prefix included).
int exact_level(const ExactProblem* p);

void exact_filter(ExactProblem* p, ExactFilterFn fn, void* data);
void exact_prefix(ExactProblem* p, ExactPrefixFn fn, void* data);
// Only inside a filter callback: hides a column that is still open.
int exact_filter_hide(ExactProblem* p, int col);
// Solutions with more rows than this are cut off; 0 means no limit.
void exact_set_maxcover(ExactProblem* p, int maxcover);

// Stop poll of a long search: asked every EXACT_POLL nodes; true ends the
// enumeration there. exact_solve then returns nullptr, exact_stopped says
// why, and the solver stays stopped until exact_reset_solve or exact_reset.
using ExactStopFn = bool (*)(void* data);
constexpr int EXACT_POLL = 1024;
void exact_stop(ExactProblem* p, ExactStopFn fn, void* data);
bool exact_stopped(const ExactProblem* p);

// The next solution (row ids, prefix first) and its length, or nullptr when
// every solution has been returned. The list lives until the next call.
const int* exact_solve(ExactProblem* p, int* count);
// Back to the pushed prefix; the next exact_solve starts the enumeration again.
void exact_reset_solve(ExactProblem* p);

}  // namespace kelvo
