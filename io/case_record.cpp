/*
 * Converts puzzle-file bytes to and from the engine's in-memory state: the 128-byte file header,
 * each slot's record header and the settings block. Each field goes at its fixed offset through
 * the little-endian helpers. Reading a slot header needs only the slot index, since slot_offset
 * places slot i at 128 + 2000i. new_record_header builds the header a save writes from the
 * engine's URL and a fresh id.
 */
#include "io/case_record.h"

#include <cstring>

#include "control/engine.h"
#include "model/timer.h"

namespace kelvo {

bool read_sud_header(BinFile& f, SudHeader& h) {
  uint8_t b[SUD_HEADER];
  const size_t got = f.read_at(0, b, sizeof b);
  // got is 0 with size 0 only for a zero-length file; a file that is shorter than 128 bytes but
  // not empty still fails below.
  if (got == 0 && f.size() == 0) {
    // A file made but never written (its writer was killed at once): an empty puzzle file.
    h = SudHeader{};
    return true;
  }
  if (got != sizeof b) return false;
  h.count = get_i32(b, 0);
  h.current = get_i32(b, 4);
  h.version = get_i32(b, 8);
  return true;
}

bool write_sud_header(BinFile& f, const SudHeader& h) {
  // Only the first 12 bytes carry fields; the other 116 are written as zeros.
  uint8_t b[SUD_HEADER] = {};
  put_i32(b, 0, h.count);
  put_i32(b, 4, h.current);
  put_i32(b, 8, h.version);
  return f.write_at(0, b, sizeof b);
}

void decode_record_header(const uint8_t* p, RecordHeader& r) {
  r.magic = get_i32(p, 0);
  r.flags = get_i32(p, REC_FLAGS_OFF);
  r.version = get_i32(p, 8);
  r.id = get_i64(p, REC_ID_OFF);
  // The name field runs from 36 to 127, the end of the header; at most 91 characters are kept, so
  // r.name's 92 bytes always hold the terminator.
  get_text(p, REC_NAME_OFF, 92, CASE_NAME_MAX, r.name);
}

void encode_record_header(const RecordHeader& r, uint8_t* p) {
  // Zeroing first leaves the gaps at bytes 12..15 and 24..35 and the name's padding zero.
  std::memset(p, 0, REC_HEADER);
  put_i32(p, 0, r.magic);
  put_i32(p, REC_FLAGS_OFF, r.flags);
  put_i32(p, 8, r.version);
  put_i64(p, REC_ID_OFF, r.id);
  put_text(p, REC_NAME_OFF, 92, CASE_NAME_MAX, r.name);
}

bool read_record_header(BinFile& f, int i, RecordHeader& r) {
  uint8_t b[REC_HEADER];
  // For example, slot 2 starts at 128 + 2000 * 2 = 4128.
  if (f.read_at(slot_offset(i), b, sizeof b) != sizeof b) return false;
  decode_record_header(b, r);
  return true;
}

int64_t new_puzzle_id() {
  return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(getcputic())));
}

RecordHeader new_record_header(Engine& e, const char* name) {
  RecordHeader r;
  r.magic = SUD_MAGIC;
  r.version = SUD_RECVERSION;
  r.flags = FLAG_ID | (valid_url(e.cs.urladdress) ? FLAG_URL : 0);
  r.id = new_puzzle_id();
  // strncpy stops at 91 bytes without terminating a longer name, so the next line ends it at index
  // 91.
  std::strncpy(r.name, name ? name : "", CASE_NAME_MAX);
  r.name[CASE_NAME_MAX] = 0;
  return r;
}

// Offsets of the case settings block.
namespace {
// Each offset follows the end of the field before it: O_PUZZLEO 44 plus eight 4-byte values
// reaches O_VAPPLY 76, and O_OSS 569 plus 100 two-byte entries reaches O_OLS 769, whose list ends
// at 969, inside the 1033-byte block.
enum : int {
  O_TESTMODE = 16,
  O_STARTFLAG = 20,
  O_BOARD_MODE = 28,
  O_LSETVIEW = 34,
  O_NOPERMS = 36,
  O_SET_O = 38,
  O_SET_N = 40,
  O_MARK_PROB = 42,
  O_PUZZLEO = 44,
  O_VAPPLY = 76,
  O_BUSET = 78,
  O_PUZZLEO8 = 120,
  O_TRANS = 128,
  O_AOPTIONS = 132,
  O_FILTER = 136,
  O_MAKER = 140,
  O_CMARK = 159,
  O_ANGLES = 240,
  O_PATHNO = 252,
  O_ANALMODE = 256,
  O_DISPMODE = 260,
  O_URL = 272,
  O_BUBASE = 372,
  O_BUBASEO = 414,
  O_CURX = 468,
  O_CURY = 470,
  O_BUSETO = 472,
  O_CK_VALUES = 514,
  O_PLIM1 = 518,
  O_PLIM2 = 522,
  O_TLIM1 = 526,
  O_TLIM2 = 528,
  O_SLIM1 = 530,
  O_SLIM2 = 532,
  O_FIND1 = 534,
  O_FINDN = 536,
  O_SETO = 538,
  O_SETN = 540,
  O_T_MODE = 542,
  O_S_MODE = 543,
  O_R_MODE = 544,
  O_R_SUB = 545,
  O_BF_SCALE = 546,
  O_ORSETS = 557,
  O_ORLETS = 561,
  O_ORFLAG = 565,
  O_OSS = 569,
  O_OLS = 769,
};
// Byte length of each set bitmap: O_BUSET 78 + 42 ends at O_PUZZLEO8 120, and O_BUSETO 472 + 42
// ends at O_CK_VALUES 514.
constexpr int BITMAP = 42;
constexpr int MATRIX_MAX = 100;
}  // namespace

void encode_case_data(const Engine& e, uint8_t* p) {
  const CaseSettings& s = e.cs;
  // The whole block is zeroed first, so unused gaps such as bytes 24..27 and the URL's padding are
  // written as zeros.
  std::memset(p, 0, CASE_DATA);
  put_i32(p, O_TESTMODE, s.g_testmode);
  put_i32(p, O_STARTFLAG, s.g_startflag);
  put_i32(p, O_BOARD_MODE, s.board_mode);
  put_u8(p, O_LSETVIEW, s.o_lsetview);
  put_u8(p, O_NOPERMS, s.o_noperms);
  put_i16(p, O_SET_O, s.g_set_o);
  put_i16(p, O_SET_N, s.g_set_n);
  put_i16(p, O_MARK_PROB, s.g_mark_prob);
  // puzzleo[0..7] sit in one run at 44, while puzzleo[8] is stored on its own at 120.
  for (int r = 0; r < 8; ++r) put_i32(p, O_PUZZLEO + 4 * r, s.puzzleo[r]);
  put_u16(p, O_VAPPLY, s.g_vapply);
  std::memcpy(p + O_BUSET, s._buset, BITMAP);
  put_i32(p, O_PUZZLEO8, s.puzzleo[8]);
  put_f32(p, O_TRANS, s.g_trans);
  put_u32(p, O_AOPTIONS, s.a_options);
  put_u32(p, O_FILTER, s.g_filter);
  // The six maker bytes are packed in this order at 140..145, and decode reads them back by the
  // same index.
  const uint8_t maker[6] = {s.ng_setc, s.ng_rep, s.ng_avg, s.ng_min_sel, s.ng_avg_sel, s.ng_mask};
  std::memcpy(p + O_MAKER, maker, 6);
  // The 81 cell marks come from the cube, not the settings, and fill bytes 159..239, just before
  // the angles at 240.
  std::memcpy(p + O_CMARK, e.cube.cmark, 81);
  put_f32(p, O_ANGLES, s.anglex);
  put_f32(p, O_ANGLES + 4, s.angley);
  put_f32(p, O_ANGLES + 8, s.anglez);
  put_i32(p, O_PATHNO, s.g_pathno);
  put_i32(p, O_ANALMODE, s.g_analmode);
  put_u32(p, O_DISPMODE, s.g_dispmode);
  // The URL field is 100 bytes, holding at most 99 characters, so it ends at 372 where O_BUBASE
  // begins.
  put_text(p, O_URL, 100, CASE_URL_MAX, s.urladdress);
  std::memcpy(p + O_BUBASE, s._bubase, BITMAP);
  std::memcpy(p + O_BUBASEO, s._bubaseo, BITMAP);
  put_i16(p, O_CURX, s._curx);
  put_i16(p, O_CURY, s._cury);
  std::memcpy(p + O_BUSETO, s._buseto, BITMAP);
  put_i32(p, O_CK_VALUES, s.ck_values);
  put_i32(p, O_PLIM1, s.e_plim1);
  put_i32(p, O_PLIM2, s.e_plim2);
  put_i16(p, O_TLIM1, s.e_tlim1);
  put_i16(p, O_TLIM2, s.e_tlim2);
  put_i16(p, O_SLIM1, s.e_slim1);
  put_i16(p, O_SLIM2, s.e_slim2);
  put_i16(p, O_FIND1, s.e_find1);
  put_i16(p, O_FINDN, s.e_findn);
  put_i16(p, O_SETO, s.g_seto);
  put_i16(p, O_SETN, s.g_setn);
  put_u8(p, O_T_MODE, s.t_mode);
  put_u8(p, O_S_MODE, s.s_mode);
  put_u8(p, O_R_MODE, s.r_mode);
  put_u8(p, O_R_SUB, static_cast<uint8_t>(s.r_sub));
  put_u8(p, O_BF_SCALE, s.bf_scale);
  put_i32(p, O_ORSETS, s.m_orsets);
  put_i32(p, O_ORLETS, s.m_orlets);
  put_i32(p, O_ORFLAG, s.m_orflag);
  for (int i = 0; i < MATRIX_MAX; ++i) {
    put_i16(p, O_OSS + 2 * i, s.m_oss[i]);
    put_i16(p, O_OLS + 2 * i, s.m_ols[i]);
  }
}

void decode_case_data(Engine& e, const uint8_t* p, bool take_marks_only) {
  CaseSettings& s = e.cs;
  // These three copies happen in both modes; the marks-only path returns right after them and
  // leaves every other setting unchanged.
  std::memcpy(s._buset, p + O_BUSET, BITMAP);
  std::memcpy(e.cube.cmark, p + O_CMARK, 81);
  std::memcpy(s._buseto, p + O_BUSETO, BITMAP);
  if (take_marks_only) return;
  s.g_testmode = get_i32(p, O_TESTMODE);
  s.g_startflag = get_i32(p, O_STARTFLAG);
  s.board_mode = get_i32(p, O_BOARD_MODE);
  s.o_lsetview = get_u8(p, O_LSETVIEW);
  s.o_noperms = get_u8(p, O_NOPERMS);
  s.g_set_o = get_i16(p, O_SET_O);
  s.g_set_n = get_i16(p, O_SET_N);
  s.g_mark_prob = get_i16(p, O_MARK_PROB);
  for (int r = 0; r < 8; ++r) s.puzzleo[r] = get_i32(p, O_PUZZLEO + 4 * r);
  s.g_vapply = get_u16(p, O_VAPPLY);
  s.puzzleo[8] = get_i32(p, O_PUZZLEO8);
  s.g_trans = get_f32(p, O_TRANS);
  s.a_options = get_u32(p, O_AOPTIONS);
  s.g_filter = get_u32(p, O_FILTER);
  s.ng_setc = p[O_MAKER];
  s.ng_rep = p[O_MAKER + 1];
  s.ng_avg = p[O_MAKER + 2];
  s.ng_min_sel = p[O_MAKER + 3];
  s.ng_avg_sel = p[O_MAKER + 4];
  s.ng_mask = p[O_MAKER + 5];
  s.anglex = get_f32(p, O_ANGLES);
  s.angley = get_f32(p, O_ANGLES + 4);
  s.anglez = get_f32(p, O_ANGLES + 8);
  s.g_pathno = get_i32(p, O_PATHNO);
  s.g_analmode = get_i32(p, O_ANALMODE);
  s.g_dispmode = get_u32(p, O_DISPMODE);
  get_text(p, O_URL, 100, CASE_URL_MAX, s.urladdress);
  std::memcpy(s._bubase, p + O_BUBASE, BITMAP);
  std::memcpy(s._bubaseo, p + O_BUBASEO, BITMAP);
  s._curx = get_i16(p, O_CURX);
  s._cury = get_i16(p, O_CURY);
  s.ck_values = get_i32(p, O_CK_VALUES);
  s.e_plim1 = get_i32(p, O_PLIM1);
  s.e_plim2 = get_i32(p, O_PLIM2);
  s.e_tlim1 = get_i16(p, O_TLIM1);
  s.e_tlim2 = get_i16(p, O_TLIM2);
  s.e_slim1 = get_i16(p, O_SLIM1);
  s.e_slim2 = get_i16(p, O_SLIM2);
  s.e_find1 = get_i16(p, O_FIND1);
  s.e_findn = get_i16(p, O_FINDN);
  s.g_seto = get_i16(p, O_SETO);
  s.g_setn = get_i16(p, O_SETN);
  s.t_mode = get_u8(p, O_T_MODE);
  s.s_mode = get_u8(p, O_S_MODE);
  s.r_mode = get_u8(p, O_R_MODE);
  // The byte is read back as signed, so a stored 0xFF returns -1.
  s.r_sub = static_cast<int8_t>(get_u8(p, O_R_SUB));
  s.bf_scale = get_u8(p, O_BF_SCALE);
  s.m_orsets = get_i32(p, O_ORSETS);
  s.m_orlets = get_i32(p, O_ORLETS);
  s.m_orflag = get_i32(p, O_ORFLAG);
  for (int i = 0; i < MATRIX_MAX; ++i) {
    s.m_oss[i] = get_i16(p, O_OSS + 2 * i);
    s.m_ols[i] = get_i16(p, O_OLS + 2 * i);
  }
  // The diagram's counts index fixed 100-entry lists: a damaged record drops the diagram.
  if (s.m_orsets < 0 || s.m_orsets > MATRIX_MAX || s.m_orlets < 0 || s.m_orlets > MATRIX_MAX) {
    s.m_orsets = s.m_orlets = 0;
    s.m_orflag = 0;
  }
}

}  // namespace kelvo
