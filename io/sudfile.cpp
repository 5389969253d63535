// Loading and saving single cases, the name list, lookups by index and id, and
// new files.
#include "io/sudfile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "control/engine.h"
#include "io/case_record.h"
#include "io/scratch.h"
#include "io/sudfile_internal.h"

namespace kelvo {

// The single name used for locking, reading and rewriting the current file.
std::string sud_path(const Engine& e) { return e.files.pathname + "/" + e.files.filename; }

void check_version(Engine& e, const SudHeader& h) {
  // fversion takes the header's version even when it is not 1; a different version is only logged
  // and the header is still accepted.
  e.files.fversion = h.version;
  if (h.version != 1) sim_log(e, "Old or wrong file version.", LOG_ERROR);
}

bool read_checked_header(Engine& e, BinFile& f, SudHeader& h) {
  // A short header or a negative count is invalid, a count above SUD_MAXCASE is over the limit;
  // fversion is updated only for a header that passes both.
  if (!read_sud_header(f, h) || h.count < 0) {
    sim_log(e, "Invalid puzzle file\n", LOG_ERROR);
    return false;
  }
  if (h.count > SUD_MAXCASE) {
    sim_logf(e, LOG_ERROR, "File limit: %d puzzles\n", SUD_MAXCASE);
    return false;
  }
  check_version(e, h);
  return true;
}

// open_failed nullptr: a message naming the file and the reason.
static bool refused(Engine& e, SudOpen r, const std::string& path, const char* open_failed) {
  // errno is captured first because building the message may change it. Message priority: the
  // refusal text from sud_open_message, then open_failed, then a generic line with strerror, with
  // 0 reported as EIO. Always false, so callers can write r == ok || refused(...).
  const int err = errno;
  std::string why = sud_open_message(r, path);
  if (why.empty() && open_failed) why = open_failed;
  if (why.empty())
    why = "Can't open puzzle file " + path + ": " + std::strerror(err ? err : EIO) + "\n";
  sim_log(e, why.c_str(), LOG_ERROR);
  return false;
}

bool open_for_read(Engine& e, BinFile& f, const std::string& path, const char* open_failed) {
  const SudOpen r = open_sud_read(path, f);
  return r == SudOpen::ok || refused(e, r, path, open_failed);
}

bool lock_for_update(Engine& e, SudLock& lock, const std::string& path, bool create,
                     const char* open_failed) {
  // Waits up to lock_wait_ms for another holder; create lets append_test_cases make a missing
  // file.
  const SudOpen r = lock.acquire(path, create, e.files.lock_wait_ms);
  return r == SudOpen::ok || refused(e, r, path, open_failed);
}

void log_write_failure(Engine& e, const std::string& path, int err) {
  sim_logf(e, LOG_ERROR, "Can't write puzzle file %s: %s; the file is left as it was\n", path.c_str(),
           std::strerror(err ? err : EIO));
}

// Rewrites only the 8 bytes of count (offset 0) and current case (offset 4); the rest of the
// header stays as it is.
bool write_header_fields(BinFile& f, int count, int current) {
  uint8_t b[8];
  put_i32(b, 0, count);
  put_i32(b, 4, current);
  return f.write_through(0, b, sizeof b);
}

bool load_case_data(Engine& e, BinFile& f) {
  uint8_t block[CASE_DATA];
  // On a short read nothing is decoded, so the engine keeps its settings.
  if (f.read(block, sizeof block) != sizeof block) return false;
  decode_case_data(e, block, false);
  return true;
}

bool save_case_data(Engine& e, BinFile& f) {
  uint8_t block[CASE_DATA];
  encode_case_data(e, block);
  return f.write(block, sizeof block);
}

// The case kept in "puzzle.bak": grid and settings block.
static int load_backup_case(Engine& e) {
  BinFile f(e.files.suddirname + "/puzzle.bak", "rb");
  if (!f) {
    sim_log(e, "Can't open restore file\n", LOG_ERROR);
    return 0;
  }
  // Grid and settings block are read as one buffer, as save_orgiload wrote them, so a short backup
  // changes nothing in the engine.
  uint8_t buf[GRID_BYTES + CASE_DATA];
  if (f.read(buf, sizeof buf) != sizeof buf) {
    sim_log(e, "Invalid restore file\n", LOG_ERROR);
    return 0;
  }
  std::memcpy(e.cube.G99, buf, GRID_BYTES);
  decode_case_data(e, buf + GRID_BYTES, false);
  // SUD_RECVERSION is above 62, so only the always-applied normalisations run, not the old-record
  // resets.
  fix_data(e, SUD_RECVERSION);
  e.files.g_newcase = 1;
  // The game state (undo ring, step stack, assumptions) is cleared by the engine
  // pass that follows a load; that belongs to the editing module.
  return 1;
}

int load_test_case(Engine& e, int i, char* name, int what) {
  FileState& fs = e.files;
  // what 3 ignores i and the current file entirely.
  if (what == 3) return load_backup_case(e);
  if (i < 0) {
    set_case_name(name, "test case<0.");
    return 0;
  }
  // A load records the current case in the header: a change of the file.
  const std::string path = sud_path(e);
  SudLock lock;
  // create is false: a load never makes a missing file. A refused open logs its own text at
  // LOG_ERROR; any other failure logs the generic line at LOG_ALERT.
  const SudOpen opened = lock.acquire(path, false, fs.lock_wait_ms);
  if (opened != SudOpen::ok) {
    const std::string why = sud_open_message(opened, path);
    sim_log(e, why.empty() ? "Can't load puzzle-2\n" : why.c_str(), why.empty() ? LOG_ALERT : LOG_ERROR);
    return 0;
  }
  BinFile& f = lock.file();
  SudHeader h;
  if (!read_checked_header(e, f, h)) return 0;
  fs.g_ncase = h.count;
  // An empty file sets g_ncase and g_version to 0 and returns 0 without writing anything.
  if (h.count == 0) {
    fs.g_version = 0;
    return 0;
  }
  if (i >= h.count) {
    sim_log(e, "Too many puzzles\n", LOG_ERROR);
    return 0;
  }
  uint8_t slot[SLOT_USED];
  size_t got = f.read_at(slot_offset(i), slot, sizeof slot);
  RecordHeader r;
  // The header is decoded only when at least REC_HEADER bytes arrived; g_version is taken before
  // the slot is validated.
  if (got >= REC_HEADER) decode_record_header(slot, r);
  fs.g_version = r.version;
  // A slot cut short before the end of its settings block is as bad as a wrong magic.
  if (r.magic != SUD_MAGIC || got < static_cast<size_t>(SLOT_USED)) {
    sim_log(e, "Invalid file entry\n", LOG_ERROR);
    return 0;
  }
  // A record without an id gets a fresh one written back in its header bytes only, so
  // find_test_case can locate it later; a failed write is logged but the load goes on.
  if (!(r.flags & FLAG_ID)) {
    r.flags |= FLAG_ID;
    r.id = new_puzzle_id();
    put_i32(slot, REC_FLAGS_OFF, r.flags);
    put_i64(slot, REC_ID_OFF, r.id);
    if (!f.write_through(slot_offset(i), slot, REC_HEADER)) log_write_failure(e, path, f.error());
  }
  fs.puzzleid = r.id;
  fs.g_haveurl = (r.flags & FLAG_URL) ? 1 : 0;
  std::memcpy(e.cube.G99, slot + REC_HEADER, GRID_BYTES);
  // what 0 takes the grid only; the engine's settings stay as they were.
  if (what != 0) {
    const uint8_t* block = slot + REC_HEADER + GRID_BYTES;
    int32_t mode = get_i32(block, CASE_BOARD_MODE_OFF);
    // board mode 0 gives paulflag 1, mode 2 gives 2; any other mode decodes the full settings and
    // clears paulflag.
    if (mode == 0 || mode == 2) {
      // A 2D-only record: keep this session's settings, take the marks and set
      // bitmaps, and edit in plain truth mode.
      fs.paulflag = mode == 0 ? 1 : 2;
      decode_case_data(e, block, true);
      // The mode bits are replaced by OPT_TRUTHS alone.
      e.cs.a_options = (e.cs.a_options & ~OPT_MODE_BITS) | OPT_TRUTHS;
    } else {
      fs.paulflag = 0;
      decode_case_data(e, block, false);
    }
  }
  set_case_name(name, r.name);
  // Version 0 records skip fix_data.
  if (r.version != 0) fix_data(e, r.version);
  // The case is loaded even when its number cannot be recorded; that is only reported.
  if (!write_header_fields(f, h.count, i) || !lock.close()) log_write_failure(e, path, f.error());
  fs.cdef_number = i;
  fs.g_newcase = 1;
  // The game state is cleared by the engine pass that follows a load (editing module).
  if (fs.g_library == 0 && r.version <= 62)
    sim_logf(e, LOG_SUCCESS, "Puzzle Version %d\n",
             std::popcount(static_cast<uint32_t>(r.version)));
  return 1;
}

// Normalises the loaded settings: value ranges, forced display and option bits, and a reset of
// old-record options for version 62 or below.
void fix_data(Engine& e, int version) {
  CaseSettings& s = e.cs;
  // Keeps g_trans only in (0, 1]; NaN fails both comparisons and becomes 1.0.
  if (!(s.g_trans > 0 && s.g_trans <= 1)) s.g_trans = 1.0f;  // also catches NaN
  if (s.a_options & OPT_STRONG) sim_log(e, "Allow Strong Links=On\n", LOG_NOTE);
  if (version <= 62) {
    sim_log(e, "fix file\n", LOG_INFO);
    s.a_options = (s.a_options & ~(OPT_CANDS | OPT_COVER)) | OPT_TRUTHS;
    s.ng_rep = 15;
    s.ng_avg = 1;
    s.ng_min_sel = 0;
    s.ng_avg_sel = 10;
    s.ng_mask = 1;
  }
  // A cursor outside ±999 on either axis resets both coordinates to 0.
  if (s._curx < -999 || s._curx > 999 || s._cury < -999 || s._cury > 999) s._curx = s._cury = 0;
  s.ng_setc = 1;
  s.a_options &= ~(OPT_IGNORE_SINGLES | OPT_OLD_200000 | OPT_LOG_PATHS | OPT_OLD_400);
  s.a_options |= OPT_LOAD_SET;
  s.g_dispmode &= ~(DM_ALL_ELIMS | DM_VIEW_GROUP);
  s.g_dispmode |= DM_LABELS_3D | DM_3D_NORMAL | DM_CASE_LOADED;
  // The low four bits of g_vapply must be 1 to 4, otherwise they become 1 and the upper bits stay:
  // 0x25 has low nibble 5 and becomes 0x21.
  int va = s.g_vapply & 15;
  if (va < 1 || va > 4) s.g_vapply = static_cast<uint16_t>((s.g_vapply & ~15u) | 1u);
}

// Writes slot t and the header's count and current case in place. On a
// failure the file is put back as it was: an appended slot is cut off again,
// an overwritten slot and the header get their old bytes back.
static bool put_case_in_place(BinFile& f, const SudHeader& h, int t, const uint8_t* slot) {
  // The old size, slot and header are read before any write so a failure can restore them; an
  // unknown size (negative) fails before writing.
  const long old_size = f.size();
  std::vector<uint8_t> old_slot(SLOT_USED);
  // had is 0 for an appended slot, which the truncate below removes instead.
  const size_t had = t < h.count ? f.read_at(slot_offset(t), old_slot.data(), SLOT_USED) : 0;
  uint8_t old_head[SUD_HEADER];
  const size_t head_had = f.read_at(0, old_head, SUD_HEADER);
  // The count grows only on an append: with 5 cases, t 5 gives 6, t 2 keeps 5.
  const int count = t >= h.count ? t + 1 : h.count;
  bool ok = old_size >= 0 && f.write_through(slot_offset(t), slot, SLOT_USED);
  // Fewer header bytes than SUD_HEADER means an empty file, so the full header is written with
  // zeros past the three fields.
  if (ok && head_had < SUD_HEADER) {
    // An empty file gets its whole header.
    uint8_t b[SUD_HEADER] = {};
    put_i32(b, 0, count);
    put_i32(b, 4, t);
    put_i32(b, 8, h.version);
    ok = f.write_through(0, b, sizeof b);
  } else if (ok) {
    ok = write_header_fields(f, count, t);
  }
  if (ok) return true;
  // Puts back only the bytes that existed before; the restoring writes are not checked and the
  // result stays false.
  if (had) f.write_through(slot_offset(t), old_slot.data(), had);
  if (head_had) f.write_through(0, old_head, head_had);
  if (old_size >= 0 && f.size() > old_size) f.truncate(old_size);
  return false;
}

int save_test_case(Engine& e, int i, const char* name) {
  FileState& fs = e.files;
  const std::string path = sud_path(e);
  SudLock lock;
  if (!lock_for_update(e, lock, path, false, "Can't open outfile-2\n")) return 0;
  BinFile& f = lock.file();
  SudHeader h;
  if (!read_checked_header(e, f, h)) return 0;
  // Any index past the end (or negative) appends, so the count never covers unwritten slots.
  int t = (i < 0 || i > h.count) ? h.count : i;
  // Reached only when appending to a file already holding SUD_MAXCASE cases.
  if (t >= SUD_MAXCASE) {
    sim_logf(e, LOG_NOTE, "File limit: %d puzzles\n", SUD_MAXCASE);
    return 0;
  }
  RecordHeader r = new_record_header(e, name);
  uint8_t slot[SLOT_USED];
  encode_record_header(r, slot);
  std::memcpy(slot + REC_HEADER, e.cube.G99, GRID_BYTES);
  encode_case_data(e, slot + REC_HEADER + GRID_BYTES);
  // A failing close counts as a write failure, so the file state fields are left untouched.
  if (!put_case_in_place(f, h, t, slot) || !lock.close()) {
    log_write_failure(e, path, f.error());
    return 0;
  }
  set_case_name(fs.last_case_name, r.name);
  fs.g_haveurl = (r.flags & FLAG_URL) ? 1 : 0;
  fs.puzzleid = r.id;
  int clues = 0, cand = 0;
  // A byte equal to 1 counts as a clue; any other byte with the 2 bit set counts as a candidate.
  for (uint8_t b : e.cube.G99) {
    if (b == 1)
      ++clues;
    else if (b & 2)
      ++cand;
  }
  sim_logf(e, LOG_PLAIN, "Save %d clues, %d cand.\n", clues, cand);
  fs.cdef_number = t;
  fs.g_ncase = t >= h.count ? t + 1 : h.count;
  fs.m_orsave = 0;
  ud_mark_saved(e);  // nothing unsaved now
  return 1;
}

int load_casenames(Engine& e) {
  FileState& fs = e.files;
  // list_ok is cleared first so every early return leaves it false; the old lists are cleared only
  // after the open succeeded.
  fs.list_ok = false;
  BinFile f;
  if (!open_for_read(e, f, sud_path(e), "No puzzle file\n")) return 0;
  fs.gamenames.clear();
  fs.urlflag.clear();
  SudHeader h;
  if (!read_checked_header(e, f, h)) {
    fs.g_ncase = 0;
    return 0;
  }
  fs.g_ncase = h.count;
  fs.gamenames.reserve(static_cast<size_t>(h.count));
  for (int k = 0; k < h.count; ++k) {
    RecordHeader r;
    bool ok = read_record_header(f, k, r);
    // An unreadable record or a wrong magic gets a placeholder name, so list positions stay equal
    // to slot indices.
    fs.gamenames.emplace_back(ok && r.magic == SUD_MAGIC ? r.name : " <no puzzle> ");
    fs.urlflag.push_back(ok && (r.flags & FLAG_URL) ? 1 : 0);
  }
  int cur = h.current;
  // A current case outside 0..count becomes count; count itself is accepted as it stands.
  if (cur < 0 || cur > h.count) {
    cur = h.count;
    sim_log(e, "fix case_num\n", LOG_PLAIN);
  }
  fs.cdef_number = cur;
  fs.list_ok = true;
  return h.count;
}

// -2 when the file cannot be opened, -1 when the header or record is unreadable, i is out of range
// or the slot's id differs from puzzleid, otherwise i; relocate_case branches on these three
// outcomes.
int current_test_case(Engine& e, const char* file, int i) {
  BinFile f;
  if (open_sud_read(file ? std::string(file) : sud_path(e), f) != SudOpen::ok) return -2;
  SudHeader h;
  RecordHeader r;
  if (!read_sud_header(f, h) || i < 0 || i >= h.count || !read_record_header(f, i, r)) return -1;
  if (r.magic == SUD_MAGIC && (r.flags & FLAG_ID) && r.id == e.files.puzzleid) return i;
  return -1;
}

// Scans at most SUD_MAXCASE slots and stops at the first unreadable record; the lowest matching
// index wins when ids repeat.
int find_test_case(Engine& e, const char* file, int64_t id) {
  BinFile f;
  if (open_sud_read(file ? std::string(file) : sud_path(e), f) != SudOpen::ok) return -2;
  SudHeader h;
  if (!read_sud_header(f, h)) return -1;
  int n = h.count < SUD_MAXCASE ? h.count : SUD_MAXCASE;
  for (int k = 0; k < n; ++k) {
    RecordHeader r;
    if (!read_record_header(f, k, r)) break;
    if (r.magic == SUD_MAGIC && (r.flags & FLAG_ID) && r.id == id) return k;
  }
  return -1;
}

int new_case_file(Engine& e, const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name;
  std::error_code ec;
  // symlink_status makes even a dangling link count as existing.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    sim_log(e, "Puzzle file exists.\n", LOG_ERROR);
    return 0;
  }
  // The "x" mode fails when the name appears after the check above.
  BinFile f(path, "wbx");
  if (!f) {
    sim_log(e, "Can't open new puzzle file\n", LOG_ERROR);
    return 0;
  }
  SudHeader h;
  bool ok = write_sud_header(f, h);
  // close runs even after a failed header write, and its result is folded into ok.
  ok = f.close() && ok;
  if (!ok) {
    // A file that could not be written completely is removed again.
    std::remove(path.c_str());
    sim_logf(e, LOG_ERROR, "Can't write puzzle file %s: %s\n", path.c_str(),
             std::strerror(f.error() ? f.error() : EIO));
    return 0;
  }
  e.files.g_ncase = 0;
  return 1;
}

// Copies the template in at most 20 blocks of 500 bytes: a template of exactly 10000 bytes passes
// the one-byte probe below, one of 10001 bytes returns 0 without committing. Every failure returns
// 0 without a log line.
int new_default_file(Engine& e, const std::string& dir) {
  BinFile in(dir + "/__xnew__.su_", "rb");
  if (!in) return 0;
  ScratchFile out(dir + "/kelvon.sud");
  if (!out) return 0;
  constexpr int BLOCK = 500, MAXBLOCKS = 20;
  uint8_t buf[BLOCK];
  bool at_end = false;
  for (int b = 0; b < MAXBLOCKS && !at_end; ++b) {
    size_t n = in.read(buf, BLOCK);
    if (n && !out.file().write(buf, n)) return 0;
    at_end = n < static_cast<size_t>(BLOCK);
  }
  // A template of exactly 20 full blocks ends here too.
  if (!at_end) at_end = in.read(buf, 1) == 0;
  if (!at_end) return 0;
  return out.commit() ? 1 : 0;
}

}  // namespace kelvo
