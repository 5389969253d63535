// Rewrites of the current puzzle file: insert, delete, cut/copy to the puzzle
// clipboard and paste. Each writes the whole new file to the scratch file beside
// it and renames that over the original only after every slot was written.
#include <algorithm>
#include <cstring>
#include <vector>

#include "control/engine.h"
#include "io/case_record.h"
#include "io/scratch.h"
#include "io/sudfile_internal.h"

namespace kelvo {

namespace {

std::string clipboard_path(const Engine& e) { return e.files.suddirname + "/__temp__.cbf"; }

// Reads slot k into a full 2000-byte buffer; bytes the file lacks (a short last
// slot, or a file cut shorter than its count) come out as zeros.
void read_slot(BinFile& in, int k, uint8_t* buf) {
  size_t got = in.read_at(slot_offset(k), buf, SUD_SLOT);
  std::memset(buf + got, 0, SUD_SLOT - got);
}

bool copy_slot(BinFile& in, int k, BinFile& out) {
  uint8_t buf[SUD_SLOT];
  read_slot(in, k, buf);
  return out.write(buf, SUD_SLOT);
}

bool write_header(BinFile& out, int count, int current, int version) {
  SudHeader h;
  h.count = count;
  h.current = current;
  h.version = version;
  return write_sud_header(out, h);
}

// Marks the listed indices; false when one lies at or beyond count.
bool mark_list(const uint16_t* list, int n, int count, std::vector<uint8_t>& marked) {
  marked.assign(static_cast<size_t>(count), 0);
  for (int j = 0; j < n; ++j) {
    if (list[j] >= count) return false;
    marked[list[j]] = 1;
  }
  return true;
}

bool replace_file(Engine& e, ScratchFile& out) {
  if (out.commit()) return true;
  sim_log(e, "Can't replace puzzle file\n", 3);
  return false;
}

}  // namespace

int insert_test_case(Engine& e, int i, const char* name) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  BinFile in(path, "rb");
  if (!in) {
    sim_log(e, "Can't open insert file-2\n", 3);
    return 0;
  }
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-4\n", 3);
    return 0;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  if (h.count >= SUD_MAXCASE - 1) {
    sim_logf(e, 4, "File limit: %d puzzles\n", SUD_MAXCASE);
    return 0;
  }
  i = std::clamp(i, 0, h.count);
  RecordHeader r = new_record_header(e, name);
  uint8_t slot[SUD_SLOT] = {};
  encode_record_header(r, slot);
  std::memcpy(slot + REC_HEADER, e.cube.G99, GRID_BYTES);
  encode_case_data(e, slot + REC_HEADER + GRID_BYTES);

  BinFile& o = out.file();
  bool ok = write_header(o, h.count + 1, i, h.version);
  for (int k = 0; k <= h.count && ok; ++k) {
    if (k == i) ok = o.write(slot, SUD_SLOT);
    if (k < h.count && ok) ok = copy_slot(in, k, o);
  }
  if (!ok) {
    sim_log(e, "Can't open temp file-4\n", 3);
    return 0;
  }
  in.close();
  if (!replace_file(e, out)) return 0;
  set_case_name(fs.last_case_name, r.name);
  fs.g_haveurl = (r.flags & FLAG_URL) ? 1 : 0;
  fs.puzzleid = r.id;
  fs.cdef_number = i;
  fs.g_ncase = h.count + 1;
  return i + 1;
}

int delete_test_case(Engine& e, int i) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  BinFile in(path, "rb");
  if (!in) {
    sim_log(e, "Can't delete puzzle-3\n", 3);
    return 0;
  }
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-3\n", 3);
    return 0;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  if (i < 0 || i >= h.count) return 0;
  int current = h.current == i ? 0 : h.current;
  BinFile& o = out.file();
  bool ok = write_header(o, h.count - 1, current, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (k != i) ok = copy_slot(in, k, o);
  if (!ok) {
    sim_log(e, "Can't open temp file-3\n", 3);
    return 0;
  }
  in.close();
  if (!replace_file(e, out)) return 0;
  fs.cdef_number = current;
  fs.g_ncase = h.count - 1;
  return 1;
}

int copy_n_test_cases(Engine& e, const uint16_t* list, int n) {
  if (n <= 0) return 0;
  BinFile in(sud_path(e), "rb");
  if (!in) {
    sim_log(e, "Can't open puzzle file4\n", 3);
    return 0;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  std::vector<uint8_t> marked;
  // Checked before the clipboard is touched, so a bad list keeps the last copy.
  if (!mark_list(list, n, h.count, marked)) {
    sim_log(e, "Cut beyond end of file4\n", 3);
    return 0;
  }
  ScratchFile out(clipboard_path(e));
  if (!out) {
    sim_log(e, "Can't open copy file4\n", 3);
    return 0;
  }
  int copied = static_cast<int>(std::count(marked.begin(), marked.end(), 1));
  BinFile& o = out.file();
  bool ok = write_header(o, copied, 0, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (marked[k]) ok = copy_slot(in, k, o);
  if (!ok || !out.commit()) {
    sim_log(e, "Can't open copy file4\n", 3);
    return 0;
  }
  return 1;
}

int delete_n_test_cases(Engine& e, const uint16_t* list, int n, int follow) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  BinFile in(path, "rb");
  if (!in) {
    sim_log(e, "Can't delete puzzle file\n", 3);
    return -2;
  }
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-3\n", 3);
    return -2;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return -2;
  std::vector<uint8_t> removed;
  if (!mark_list(list, n < 0 ? 0 : n, h.count, removed)) {
    sim_log(e, "Cut beyond end of file\n", 3);
    return -2;
  }
  auto first = std::find(removed.begin(), removed.end(), 1);
  int nrem = static_cast<int>(std::count(removed.begin(), removed.end(), 1));
  int newcount = h.count - nrem;
  int current = 0;
  if (nrem && newcount) {
    int f = static_cast<int>(first - removed.begin());
    current = f < newcount ? f : newcount - 1;
  }
  BinFile& o = out.file();
  bool ok = write_header(o, newcount, current, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (!removed[k]) ok = copy_slot(in, k, o);
  if (!ok) {
    sim_log(e, "Can't open temp file-3\n", 3);
    return -2;
  }
  in.close();
  if (!replace_file(e, out)) return -2;
  fs.cdef_number = current;
  fs.g_ncase = newcount;
  if (follow < 0) return -1;
  if (follow < h.count && removed[follow]) return -1;
  int below =
      static_cast<int>(std::count(removed.begin(), removed.begin() + std::min(follow, h.count), 1));
  return follow - below;
}

int paste_n_test_cases(Engine& e, int i) {
  FileState& fs = e.files;
  if (i < 0) return 0;
  std::string path = sud_path(e);
  BinFile in(path, "rb");
  if (!in) {
    sim_log(e, "Can't open puzzle file5\n", 3);
    return 0;
  }
  BinFile clip(clipboard_path(e), "rb");
  if (!clip) {
    sim_log(e, "Can't open copy file5\n", 3);
    return 0;
  }
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open out file5\n", 3);
    return 0;
  }
  SudHeader h, ch;
  if (!read_checked_header(e, in, h) || !read_checked_header(e, clip, ch)) return 0;
  if (ch.count + h.count > SUD_MAXCASE - 1) {
    sim_logf(e, 4, "File limit: %d puzzles\n", SUD_MAXCASE);
    return 0;
  }
  int k = std::min(i, h.count);
  int count = h.count + ch.count;
  int current = k >= count ? std::max(count - 1, 0) : k;
  BinFile& o = out.file();
  bool ok = write_header(o, count, current, h.version);
  uint8_t buf[SUD_SLOT];
  for (int j = 0; j < k && ok; ++j) {
    read_slot(in, j, buf);
    put_i64(buf, REC_ID_OFF, new_puzzle_id());
    ok = o.write(buf, SUD_SLOT);
  }
  for (int j = 0; j < ch.count && ok; ++j) ok = copy_slot(clip, j, o);
  for (int j = k; j < h.count && ok; ++j) ok = copy_slot(in, j, o);
  if (!ok) {
    sim_log(e, "Can't open out file5\n", 3);
    return 0;
  }
  in.close();
  if (!replace_file(e, out)) return 0;
  fs.cdef_number = current;
  fs.g_ncase = count;
  return ch.count;
}

void copy_file_clean(Engine& e) { std::remove(clipboard_path(e).c_str()); }

}  // namespace kelvo
