// The explorer's puzzle operations: copy, cut, paste and delete of the cases
// inside a puzzle file, loading one, and the lines of a puzzle list.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "control/engine.h"
#include "io/binio.h"
#include "io/case_record.h"
#include "io/explorer.h"
#include "io/explorer_internal.h"
#include "io/file_commands.h"
#include "io/sudfile.h"

namespace kelvo {

namespace {

constexpr int kLimitLevel = LOG_NOTE;

bool usable_file(Engine& e, const std::string& file) {
  if (inside_roots(e, file)) return true;
  sim_log(e, "No such file\n", LOG_ERROR);
  return false;
}

// A case as the cut saw it: its id and a sum of its slot apart from the id
// (which a paste in front of the case renews). Nothing when the slot cannot
// be read.
bool case_mark(BinFile& f, int i, int64_t& id, uint64_t& sum) {
  uint8_t slot[SLOT_USED];
  if (i < 0 || f.read_at(slot_offset(i), slot, sizeof slot) != sizeof slot) return false;
  id = get_i64(slot, REC_ID_OFF);
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (int k = 0; k < SLOT_USED; ++k) {
    if (k >= REC_ID_OFF && k < REC_ID_OFF + 8) continue;
    h = (h ^ slot[k]) * 1099511628211ull;
  }
  sum = h;
  return true;
}

int case_count(BinFile& f) {
  SudHeader h;
  return f && read_sud_header(f, h) ? h.count : 0;
}

// Where each cut case is now: at its old index when it is still there, else
// at the first index holding its id and contents; -1 when it is gone.
std::vector<int> locate_cut(const ExplorerState& x) {
  std::vector<int> out;
  BinFile f(x.cut_file, "rb");
  const int n = case_count(f);
  for (const ExplorerState::CutCase& c : x.cut_cases) {
    int64_t id;
    uint64_t sum;
    int at = -1;
    if (case_mark(f, c.index, id, sum) && id == c.id && sum == c.sum && c.index < n) at = c.index;
    for (int i = 0; i < n && at < 0; ++i)
      if (case_mark(f, i, id, sum) && id == c.id && sum == c.sum) at = i;
    out.push_back(at);
  }
  return out;
}

std::vector<uint16_t> as_list(const std::vector<int>& sel) {
  std::vector<uint16_t> list;
  for (int i : sel)
    if (i >= 0 && i < SUD_MAXCASE) list.push_back(static_cast<uint16_t>(i));
  return list;
}

void after_change(Engine& e) {
  if (e.files.havelastload) save_lastload(e, 0);
  load_casenames(e);
}

// Removes the cases of a cut from their file once their paste has succeeded.
// where: each cut case's index just before the paste (locate_cut). A paste
// into the same file at `at` moved the cases from there on down by `pasted`
// and gave the ones in front fresh ids: those are found by their contents,
// the others by their id and contents. A case not found is kept.
void finish_cut(Engine& e, ExplorerState& x, const std::vector<int>& where, bool into_same, int at,
                int pasted) {
  std::vector<int> idx;
  {
    BinFile f(x.cut_file, "rb");
    for (size_t k = 0; k < where.size() && k < x.cut_cases.size(); ++k) {
      if (where[k] < 0) continue;
      const bool renumbered = into_same && where[k] < at;
      const int now = into_same && where[k] >= at ? where[k] + pasted : where[k];
      int64_t id;
      uint64_t sum;
      if (case_mark(f, now, id, sum) && sum == x.cut_cases[k].sum &&
          (renumbered || id == x.cut_cases[k].id))
        idx.push_back(now);
    }
  }
  std::sort(idx.begin(), idx.end());
  idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
  if (idx.size() != x.cut_cases.size()) sim_log(e, "Cut puzzles moved; some kept\n", LOG_NOTE);
  const std::string file = x.cut_file;
  x.cut_file.clear();
  x.cut_cases.clear();
  if (idx.empty()) return;
  AsCurrentFile as(e, file);
  const std::vector<uint16_t> list = as_list(idx);
  const int follow = as.is_current() ? e.files.case_number : -1;
  const int r = delete_n_test_cases(e, list.data(), static_cast<int>(list.size()), follow);
  if (r == -2 || !as.is_current()) return;
  e.files.case_number = r;
  if (r != -1) e.files.csel_number = r;
  after_change(e);
}

}  // namespace

int copy_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
             bool cut) {
  if (!usable_file(e, file)) return 0;
  if (sel.empty()) {
    sim_log(e, "Select One Puzzle\n", LOG_ERROR);
    return 0;
  }
  std::vector<int> take(sel);
  if (static_cast<int>(take.size()) > EXPLORER_LIMIT) {
    sim_log(e, "Limit 500 Items\n", kLimitLevel);
    take.resize(EXPLORER_LIMIT);
  }
  std::sort(take.begin(), take.end());
  take.erase(std::unique(take.begin(), take.end()), take.end());
  const std::vector<uint16_t> list = as_list(take);
  int ok;
  {
    AsCurrentFile as(e, file);
    ok = copy_n_test_cases(e, list.data(), static_cast<int>(list.size()));
  }
  if (!ok) return 0;
  // A new copy replaces the clipboard; an earlier cut no longer waits for it.
  x.clip_cases = static_cast<int>(list.size());
  x.cut_file.clear();
  x.cut_cases.clear();
  if (cut) {
    x.cut_file = file;
    BinFile f(file, "rb");
    for (int i : take) {
      ExplorerState::CutCase c{i, 0, 0};
      if (case_mark(f, i, c.id, c.sum)) x.cut_cases.push_back(c);
    }
    if (x.cut_cases.size() != take.size()) x.cut_cases.clear();  // unreadable: cut nothing
  }
  return x.clip_cases;
}

int del_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
            const ExplorerAsk& ask) {
  if (!usable_file(e, file)) return 0;
  if (sel.empty()) {
    sim_log(e, "Delete, no index 21\n", LOG_ERROR);
    return 0;
  }
  std::vector<int> take(sel);
  if (static_cast<int>(take.size()) > EXPLORER_LIMIT) {
    sim_log(e, "Limit: 500 Deletes 3\n", kLimitLevel);
    take.resize(EXPLORER_LIMIT);
  }
  AsCurrentFile as(e, file);
  const bool current =
      as.is_current() && std::find(take.begin(), take.end(), e.files.case_number) != take.end();
  const std::string q = current ? "Deleting the current puzzle from this file ...\n\nThe current "
                                  "puzzle will remain in the edit buffer.          \n\nDelete?"
                                : "Delete ?";
  if (!ask || !ask("Delete Puzzle(s)", q.c_str())) return 0;
  cut_touched(e, x, file);
  const std::vector<uint16_t> list = as_list(take);
  const int follow = as.is_current() ? e.files.case_number : -1;
  const int r = delete_n_test_cases(e, list.data(), static_cast<int>(list.size()), follow);
  if (r == -2) return 0;
  if (as.is_current()) {
    e.files.case_number = r;
    if (r != -1) e.files.csel_number = r;
    after_change(e);
  }
  return static_cast<int>(list.size());
}

int paste_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
              bool after) {
  if (!usable_file(e, file)) return -1;
  std::error_code ec;
  if (x.clip_cases <= 0 || !std::filesystem::exists(e.files.suddirname + "/__temp__.cbf", ec)) {
    sim_log(e, "Nothing to Paste\n", LOG_ERROR);
    return -1;
  }
  // An empty file has no puzzle to select: the paste goes to its start.
  SudHeader head;
  BinFile target(file, "rb");
  const bool empty = target && read_sud_header(target, head) && head.count == 0;
  target.close();
  if (!empty && sel.size() != 1) {
    sim_log(e, "Select One Puzzle\n", LOG_ERROR);
    return -1;
  }
  const int at = empty ? 0 : sel[0] + (after ? 1 : 0);
  int pasted, first;
  const bool same_as_cut = same_path(file, x.cut_file);
  const std::vector<int> where = locate_cut(x);
  bool is_current;
  {
    AsCurrentFile as(e, file);
    is_current = as.is_current();
    pasted = paste_n_test_cases(e, at);
    if (pasted <= 0) return -1;  // refused or failed: the file and the clipboard are as they were
    first = std::min(at, e.files.g_ncase - pasted);
    if (is_current) {
      if (e.files.case_number >= at) e.files.case_number += pasted;
      after_change(e);
    }
  }
  cut_touched(e, x, file);
  if (!x.cut_cases.empty()) finish_cut(e, x, where, same_as_cut, at, pasted);
  return first;
}

int explorer_save(Engine& e, const std::string& file, int sel, int id, const std::string& name) {
  if (!usable_file(e, file)) return -1;
  if (id != FILE_SAVE_SELECTED && id != FILE_SAVE_BEFORE && id != FILE_SAVE_AFTER &&
      id != FILE_SAVE_NEW)
    return -1;
  const FileState before = e.files;
  const std::filesystem::path p(file);
  e.files.pathname = p.parent_path().string();
  e.files.filename = p.filename().string();
  load_casenames(e);
  e.files.csel_number = sel;
  const int r = file_save(e, id, name);
  if (r < 0) {
    e.files = before;  // nothing written: the current file stays what it was
    return -1;
  }
  load_casenames(e);
  return r;
}

int explorer_save(Engine& e, ExplorerState& x, const std::string& file, int sel, int id,
                  const std::string& name) {
  const int r = explorer_save(e, file, sel, id, name);
  if (r >= 0) cut_touched(e, x, file);
  return r;
}

bool explorer_load_case(Engine& e, const std::string& file, int i) {
  if (!usable_file(e, file)) return false;
  if (!same_path(file, current_file(e))) {
    if (use_puzzle_file(e, file) < 0) return false;
  } else {
    load_casenames(e);
  }
  if (i < 0 || i >= e.files.g_ncase) return false;
  e.files.case_number = e.files.csel_number = i;
  return true;
}

std::vector<std::string> puzzle_list_lines(Engine& e, const std::string& file) {
  std::vector<std::string> out;
  if (!inside_roots(e, file)) return out;
  AsCurrentFile as(e, file);
  const int n = load_casenames(e);
  // The loaded case is marked; a puzzle only in the buffer marks every line
  // of its file and adds the line it would be saved as.
  const bool buffer_only = as.is_current() && e.files.case_number < 0;
  const int cur = as.is_current() ? e.files.case_number : -1;
  char line[160];
  for (int k = 0; k < n && k < static_cast<int>(e.files.gamenames.size()); ++k) {
    const char* fmt = buffer_only ? "%-3d*%s" : k == cur ? "%-3d==>%s" : "%-3d %s";
    std::snprintf(line, sizeof line, fmt, k + 1, e.files.gamenames[k].c_str());
    out.emplace_back(line);
  }
  if (buffer_only) {
    std::snprintf(line, sizeof line, "<new case %d>", n + 1);
    out.emplace_back(line);
  }
  return out;
}

}  // namespace kelvo
