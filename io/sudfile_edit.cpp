// Rewrites of the current puzzle file: insert, delete, cut/copy to the puzzle
// clipboard, paste and import. Each writes the whole new file to the scratch
// file beside it and renames that over the original only after every slot was
// written, holding the file's lock from the first read to the rename.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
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
  // got is at most SUD_SLOT, so the memset fills exactly the missing tail.
  size_t got = in.read_at(slot_offset(k), buf, SUD_SLOT);
  std::memset(buf + got, 0, SUD_SLOT - got);
}

bool copy_slot(BinFile& in, int k, BinFile& out) {
  uint8_t buf[SUD_SLOT];
  read_slot(in, k, buf);
  // Always a full SUD_SLOT, so every output slot lands at its fixed offset whatever the input's
  // length.
  return out.write(buf, SUD_SLOT);
}

bool write_header(BinFile& out, int count, int current, int version) {
  // Fields not set here keep SudHeader's defaults.
  SudHeader h;
  h.count = count;
  h.current = current;
  h.version = version;
  return write_sud_header(out, h);
}

// Marks the listed indices; false when one lies at or beyond count.
bool mark_list(const uint16_t* list, int n, int count, std::vector<uint8_t>& marked) {
  // marked is sized to count; a repeated index is marked once, so counting marks gives distinct
  // cases. Entries are unsigned, so only the upper bound needs checking; n 0 leaves all unmarked
  // and returns true.
  marked.assign(static_cast<size_t>(count), 0);
  for (int j = 0; j < n; ++j) {
    if (list[j] >= count) return false;
    marked[list[j]] = 1;
  }
  return true;
}

bool replace_file(Engine& e, const std::string& path, ScratchFile& out) {
  if (out.commit()) return true;
  log_write_failure(e, path, out.error());
  return false;
}

// Copies the whole file as it is, short last slot and all.
bool copy_whole_file(BinFile& in, BinFile& out) {
  // The header was already read, so the copy rewinds to offset 0; ferror tells a read error from
  // the end of file.
  if (std::fseek(in.get(), 0, SEEK_SET) != 0) return false;
  uint8_t buf[1 << 16];
  size_t n;
  while ((n = in.read(buf, sizeof buf)) > 0)
    if (!out.write(buf, n)) return false;
  return !std::ferror(in.get());
}

}  // namespace

int insert_test_case(Engine& e, int i, const char* name) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  SudLock lock;
  // The lock lives until return, so it is held through replace_file's rename.
  if (!lock_for_update(e, lock, path, false, "Can't open insert file-2\n")) return 0;
  BinFile& in = lock.file();
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-4\n", LOG_ERROR);
    return 0;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  if (h.count >= SUD_MAXCASE) {
    sim_logf(e, LOG_NOTE, "File limit: %d puzzles\n", SUD_MAXCASE);
    return 0;
  }
  // Clamped into 0..count: with 4 cases, 9 appends at 4 and -3 inserts at 0.
  i = std::clamp(i, 0, h.count);
  RecordHeader r = new_record_header(e, name);
  uint8_t slot[SUD_SLOT] = {};
  encode_record_header(r, slot);
  std::memcpy(slot + REC_HEADER, e.cube.G99, GRID_BYTES);
  encode_case_data(e, slot + REC_HEADER + GRID_BYTES);

  BinFile& o = out.file();
  bool ok = write_header(o, h.count + 1, i, h.version);
  // The new slot goes before old slot k == i, and at k == count only the new one is written: count
  // 3, i 1 gives old0, new, old1, old2.
  for (int k = 0; k <= h.count && ok; ++k) {
    if (k == i) ok = o.write(slot, SUD_SLOT);
    if (k < h.count && ok) ok = copy_slot(in, k, o);
  }
  if (!ok) {
    log_write_failure(e, path, out.error());
    return 0;
  }
  if (!replace_file(e, path, out)) return 0;
  set_case_name(fs.last_case_name, r.name);
  fs.g_haveurl = (r.flags & FLAG_URL) ? 1 : 0;
  fs.puzzleid = r.id;
  fs.cdef_number = i;
  fs.g_ncase = h.count + 1;
  // The 1-based position of the new case.
  return i + 1;
}

int delete_test_case(Engine& e, int i) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  SudLock lock;
  if (!lock_for_update(e, lock, path, false, "Can't delete puzzle-3\n")) return 0;
  BinFile& in = lock.file();
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-3\n", LOG_ERROR);
    return 0;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  if (i < 0 || i >= h.count) return 0;
  // Current becomes 0 when it was the deleted case; otherwise the header's value is kept as it
  // stood.
  int current = h.current == i ? 0 : h.current;
  BinFile& o = out.file();
  bool ok = write_header(o, h.count - 1, current, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (k != i) ok = copy_slot(in, k, o);
  if (!ok) {
    log_write_failure(e, path, out.error());
    return 0;
  }
  if (!replace_file(e, path, out)) return 0;
  fs.cdef_number = current;
  fs.g_ncase = h.count - 1;
  return 1;
}

int copy_n_test_cases(Engine& e, const uint16_t* list, int n) {
  // Only reads the source file, so no lock is taken.
  if (n <= 0) return 0;
  BinFile in;
  if (!open_for_read(e, in, sud_path(e), "Can't open puzzle file4\n")) return 0;
  SudHeader h;
  if (!read_checked_header(e, in, h)) return 0;
  std::vector<uint8_t> marked;
  // Checked before the clipboard is touched, so a bad list keeps the last copy.
  if (!mark_list(list, n, h.count, marked)) {
    sim_log(e, "Cut beyond end of file4\n", LOG_ERROR);
    return 0;
  }
  ScratchFile out(clipboard_path(e));
  if (!out) {
    sim_log(e, "Can't open copy file4\n", LOG_ERROR);
    return 0;
  }
  // Counts distinct cases; they are written in file order, not list order, and the clipboard's
  // current case is 0.
  int copied = static_cast<int>(std::count(marked.begin(), marked.end(), 1));
  BinFile& o = out.file();
  bool ok = write_header(o, copied, 0, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (marked[k]) ok = copy_slot(in, k, o);
  if (!ok || !out.commit()) {
    log_write_failure(e, clipboard_path(e), out.error());
    return 0;
  }
  return 1;
}

// Returns -2 on any failure, -1 when follow is negative or was removed, else follow's index in the
// shortened file.
int delete_n_test_cases(Engine& e, const uint16_t* list, int n, int follow) {
  FileState& fs = e.files;
  std::string path = sud_path(e);
  SudLock lock;
  if (!lock_for_update(e, lock, path, false, "Can't delete puzzle file\n")) return -2;
  BinFile& in = lock.file();
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open temp file-3\n", LOG_ERROR);
    return -2;
  }
  SudHeader h;
  if (!read_checked_header(e, in, h)) return -2;
  std::vector<uint8_t> removed;
  if (!mark_list(list, n < 0 ? 0 : n, h.count, removed)) {
    sim_log(e, "Cut beyond end of file\n", LOG_ERROR);
    return -2;
  }
  auto first = std::find(removed.begin(), removed.end(), 1);
  int nrem = static_cast<int>(std::count(removed.begin(), removed.end(), 1));
  int newcount = h.count - nrem;
  int current = 0;
  // Current becomes the first removed index, or the last remaining case when that lies past the
  // end: removing {3,4} from 5 gives newcount 3 and current 2. It is 0 when nothing was removed or
  // nothing is left.
  if (nrem && newcount) {
    int f = static_cast<int>(first - removed.begin());
    current = f < newcount ? f : newcount - 1;
  }
  BinFile& o = out.file();
  bool ok = write_header(o, newcount, current, h.version);
  for (int k = 0; k < h.count && ok; ++k)
    if (!removed[k]) ok = copy_slot(in, k, o);
  if (!ok) {
    log_write_failure(e, path, out.error());
    return -2;
  }
  if (!replace_file(e, path, out)) return -2;
  fs.cdef_number = current;
  fs.g_ncase = newcount;
  if (follow < 0) return -1;
  if (follow < h.count && removed[follow]) return -1;
  // Counts removals before follow: removed {1,3}, follow 4 gives 4 - 2 = 2. The min caps the
  // count, so a follow at or past the old end returns follow - nrem.
  int below =
      static_cast<int>(std::count(removed.begin(), removed.begin() + std::min(follow, h.count), 1));
  return follow - below;
}

int paste_n_test_cases(Engine& e, int i) {
  FileState& fs = e.files;
  if (i < 0) return 0;
  std::string path = sud_path(e);
  SudLock lock;
  if (!lock_for_update(e, lock, path, false, "Can't open puzzle file5\n")) return 0;
  BinFile& in = lock.file();
  BinFile clip;
  // The clipboard is only read, so it is opened without a lock.
  if (!open_for_read(e, clip, clipboard_path(e), "Can't open copy file5\n")) return 0;
  ScratchFile out(path);
  if (!out) {
    sim_log(e, "Can't open out file5\n", LOG_ERROR);
    return 0;
  }
  SudHeader h, ch;
  if (!read_checked_header(e, in, h) || !read_checked_header(e, clip, ch)) return 0;
  if (ch.count + h.count > SUD_MAXCASE) {
    sim_logf(e, LOG_NOTE, "File limit: %d puzzles\n", SUD_MAXCASE);
    return 0;
  }
  // k never exceeds h.count, so k >= count only for an empty clipboard: 3 cases, empty clipboard,
  // i 5 gives k 3 and current 2; both empty gives 0.
  int k = std::min(i, h.count);
  int count = h.count + ch.count;
  int current = k >= count ? std::max(count - 1, 0) : k;
  BinFile& o = out.file();
  bool ok = write_header(o, count, current, h.version);
  uint8_t buf[SUD_SLOT];
  // Each slot before the insertion point gets a new id in its id field; clipboard slots and the
  // slots after k are copied unchanged.
  for (int j = 0; j < k && ok; ++j) {
    read_slot(in, j, buf);
    put_i64(buf, REC_ID_OFF, new_puzzle_id());
    ok = o.write(buf, SUD_SLOT);
  }
  for (int j = 0; j < ch.count && ok; ++j) ok = copy_slot(clip, j, o);
  for (int j = k; j < h.count && ok; ++j) ok = copy_slot(in, j, o);
  if (!ok) {
    log_write_failure(e, path, out.error());
    return 0;
  }
  if (!replace_file(e, path, out)) return 0;
  fs.cdef_number = current;
  fs.g_ncase = count;
  // Returns the number pasted, which is 0 for an empty clipboard as for a failure.
  return ch.count;
}

int append_test_cases(Engine& e, int n, const std::function<void(int, std::string&)>& make) {
  FileState& fs = e.files;
  if (n <= 0) return 0;
  const std::string path = sud_path(e);
  SudLock lock;
  // create makes a missing file; with no open_failed text a refusal logs the file name and the
  // system reason.
  if (!lock_for_update(e, lock, path, true, nullptr)) return 0;
  BinFile& in = lock.file();
  SudHeader h;
  // Measured before the header read: an empty file is read as an empty puzzle file and gets its
  // header written below.
  const bool empty = in.size() == 0;
  if (!read_checked_header(e, in, h)) return 0;
  if (h.count + n > SUD_MAXCASE) {
    sim_logf(e, LOG_ERROR, "File limit: %d puzzles\n", SUD_MAXCASE);
    // discard_created only removes a file this call made that is still empty.
    lock.discard_created();
    return 0;
  }
  ScratchFile out(path);
  if (!out) {
    log_write_failure(e, path, out.error());
    lock.discard_created();
    return 0;
  }
  // The old file as it is, then each new case where an append would put it.
  BinFile& o = out.file();
  bool ok = copy_whole_file(in, o);
  if (ok && empty) ok = write_header(o, 0, 0, h.version);
  // Declared outside the loop so the last appended case's header feeds the file state after the
  // commit.
  RecordHeader r;
  for (int k = 0; k < n && ok; ++k) {
    std::string name;
    make(k, name);
    r = new_record_header(e, name.c_str());
    uint8_t slot[SLOT_USED];
    encode_record_header(r, slot);
    std::memcpy(slot + REC_HEADER, e.cube.G99, GRID_BYTES);
    encode_case_data(e, slot + REC_HEADER + GRID_BYTES);
    // Each record is placed at its append offset whatever length the copied file had, and only
    // SLOT_USED bytes are written.
    ok = o.write_at(slot_offset(h.count + k), slot, SLOT_USED);
  }
  const int count = h.count + n;
  // Count and current (the last appended case) are patched in after all slots are written.
  if (ok) ok = write_header_fields(o, count, count - 1);
  if (!ok || !out.commit()) {
    log_write_failure(e, path, out.error());
    lock.discard_created();
    return 0;
  }
  set_case_name(fs.last_case_name, r.name);
  fs.g_haveurl = (r.flags & FLAG_URL) ? 1 : 0;
  fs.puzzleid = r.id;
  fs.cdef_number = count - 1;
  fs.g_ncase = count;
  fs.m_orsave = 0;
  return n;
}

// The result of remove is not checked; a missing clipboard is ignored.
void copy_file_clean(Engine& e) { std::remove(clipboard_path(e).c_str()); }

}  // namespace kelvo
