// Puzzle files: the case record codec, load and save, the name list, lookups,
// hostile files, snapshots and the original givens.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "control/engine.h"
#include "sudfile_fixture.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

// Puts a distinct non-default value into every stored setting.
void set_odd_settings(Engine& e) {
  CaseSettings& s = e.cs;
  s.g_testmode = 7;
  s.g_startflag = 3;
  s.board_mode = 5;
  s.o_lsetview = 9;
  s.o_noperms = 0x20;
  s.g_set_o = -5;
  s.g_set_n = 300;
  s.g_mark_prob = 11;
  // Each of the nine rows gets a different value, so a row stored at the wrong place would show up
  // in the byte comparison.
  for (int r = 0; r < 9; ++r) s.puzzleo[r] = 123456789 - r;
  s.g_vapply = 0x0103;
  for (int k = 0; k < 42; ++k) {
    s._buset[k] = static_cast<uint8_t>(k + 1);
    s._bubase[k] = static_cast<uint8_t>(k + 50);
    s._bubaseo[k] = static_cast<uint8_t>(k + 100);
    s._buseto[k] = static_cast<uint8_t>(k + 150);
  }
  s.g_trans = 0.5f;
  s.a_options = 0x20009000;
  s.g_filter = 0x1C3;
  s.ng_rep = 3, s.ng_avg = 4, s.ng_min_sel = 5, s.ng_avg_sel = 6, s.ng_mask = 7;
  // The marks live in the cube, not the settings; each of the 81 cells gets its own index as its
  // mark.
  for (int k = 0; k < 81; ++k) e.cube.cmark[k] = static_cast<uint8_t>(k);
  s.anglex = 0.25f, s.angley = -1.5f, s.anglez = 3.0f;
  s.g_pathno = 17;
  s.g_analmode = 2;
  std::strcpy(s.urladdress, "http://example.org/p?id=4");
  s._curx = -12, s._cury = 500;
  s.ck_values = 99, s.e_plim1 = 1, s.e_plim2 = 2, s.e_tlim1 = 3, s.e_tlim2 = 4;
  s.e_slim1 = 5, s.e_slim2 = 6, s.e_find1 = 7, s.e_findn = 8, s.g_seto = 9, s.g_setn = 10;
  s.t_mode = 2, s.s_mode = 3, s.r_mode = 4, s.r_sub = -3, s.bf_scale = 5;
  s.m_orsets = 100, s.m_orlets = 2, s.m_orflag = 3;
  for (int k = 0; k < 100; ++k) s.m_oss[k] = static_cast<int16_t>(k * 3), s.m_ols[k] = -k;
  fix_data(e, SUD_RECVERSION);  // the values a load leaves, so a reload changes nothing
}

// The slot bytes without the id, which every save makes anew.
std::string slot_without_id(const std::string& file, int i) {
  // Takes only the used part of slot i (SLOT_USED bytes from slot_offset(i)), not the padding to
  // the full slot size.
  std::string s = file.substr(static_cast<size_t>(slot_offset(i)), SLOT_USED);
  // Blanks the 8-byte record id so that two saves of the same case compare equal.
  s.replace(REC_ID_OFF, 8, 8, '\0');
  return s;
}

// Settings, grid and a red, marked cell go through save, load into a second engine and save again;
// the slot must come back byte for byte apart from the id.
TEST_F(SudFileTest, SaveLoadSaveKeepsEverySlotByte) {
  set_odd_settings(*te);
  set_grid(*te, P2);
  te->cube.G99[5] |= CUBE_RED | CUBE_CMARK;
  // Slot -1 appends, so this first save makes slot 0 of the fixture's file.
  ASSERT_EQ(save_test_case(*te, -1, "alpha"), 1);
  std::string first = bytes();
  // A save writes no more than the settings block of the last slot.
  EXPECT_EQ(first.size(), static_cast<size_t>(128 + SLOT_USED));
  EXPECT_NE(log().find("Save 21 clues, 540 cand.\n"), std::string::npos) << log();

  // The second engine takes the first one's file settings so that it reads the same file.
  TestEngine other;
  other->files = te->files;
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*other, 0, name, 1), 1);
  EXPECT_STREQ(name, "alpha");
  EXPECT_EQ(std::memcmp(other->cube.G99, te->cube.G99, 729), 0);
  EXPECT_EQ(other->files.g_haveurl, 1);
  // Saving to slot 0 overwrites in place rather than appending, so bytes() still holds a single
  // slot.
  ASSERT_EQ(save_test_case(*other, 0, "alpha"), 1);
  EXPECT_EQ(slot_without_id(bytes(), 0), slot_without_id(first, 0));
}

// A record assembled byte by byte from the layout table, independent of the codec.
std::string hand_record(int32_t flags, int64_t id, int32_t board_mode) {
  // Starts from a zero-filled slot of full SUD_SLOT size; every offset below is written by hand.
  std::string s(SUD_SLOT, '\0');
  auto* p = reinterpret_cast<uint8_t*>(s.data());
  // Record header: magic at 0, flags at 4, a 32-bit value at 8, the 64-bit id at 16 and the name
  // from 36 up to the grid.
  put_i32(p, 0, SUD_MAGIC);
  put_i32(p, 4, flags);
  put_i32(p, 8, 63);
  put_i64(p, 16, id);
  std::memcpy(p + 36, "hand made", 9);
  // The 729-byte grid starts at 128; each cell's fifth digit byte is 1, which the digit test in
  // BuiltPuzzles reads as a placed 5.
  for (int k = 0; k < 729; ++k) p[128 + k] = (k % 9 == 4) ? 1 : 0;
  // The settings block follows the grid at 128 + 729 = 857; every offset from here on is relative
  // to it.
  uint8_t* b = p + 857;
  put_i32(b, 16, 4);
  put_i32(b, 20, 1);
  put_i32(b, 28, board_mode);
  b[34] = 1;
  b[36] = 0x20;
  put_i16(b, 40, 323);
  put_i16(b, 42, 14);
  // Rows 0 to 7 of the givens sit at 44..75; offset 76 already holds g_vapply, so row 8 is stored
  // apart, at 120.
  for (int r = 0; r < 8; ++r) put_i32(b, 44 + 4 * r, 555555555);
  put_u16(b, 76, 2);
  b[78] = 0xAB;  // first byte of the truth bitmap
  put_i32(b, 120, 555555555);
  put_f32(b, 128, 0.75f);
  put_u32(b, 132, 0x9000);
  put_u32(b, 136, 0x41);
  const uint8_t maker[6] = {1, 15, 1, 0, 10, 1};
  std::memcpy(b + 140, maker, 6);
  // The marks run from 159 for 81 bytes, so cell 80's mark is at 239.
  b[159 + 80] = 6;  // mark of the last cell
  put_f32(b, 244, 0.5f);
  put_i32(b, 252, 3);
  // The same value fix_data sets for g_dispmode, so this field is already in normal form.
  put_u32(b, 260, 0x02100200);
  // The URL field is 100 bytes, from 272 to 371.
  std::memcpy(b + 272, "https://x.org/a", 15);
  b[372] = 0x11;
  // _bubase starts at 372 and _bubaseo at 414, 42 bytes each.
  b[414 + 41] = 0x22;
  put_i16(b, 468, 4);
  put_i16(b, 470, -4);
  b[472 + 1] = 0xCD;  // second byte of the link bitmap
  put_i32(b, 514, 127);
  put_i32(b, 522, 3500000);
  put_i16(b, 540, 242);
  // A single 0xFF byte; the load reads it as r_sub = -1.
  b[545] = 0xFF;
  put_i32(b, 557, 2);
  put_i32(b, 561, 1);
  put_i32(b, 565, 3);
  // m_oss starts at 569 with 100 int16 entries (569..768), so m_ols follows at 769.
  put_i16(b, 569 + 2, 300);
  put_i16(b, 769, -7);
  return s;
}

std::string hand_file(const std::string& records, int count, int current = 0) {
  // 128-byte file header: case count at 0, current case at 4, a 32-bit value 1 at 8, then the
  // records back to back.
  std::string h(128, '\0');
  auto* p = reinterpret_cast<uint8_t*>(h.data());
  put_i32(p, 0, count);
  put_i32(p, 4, current);
  put_i32(p, 8, 1);
  return h + records;
}

TEST_F(SudFileTest, HandBuiltRecordLoadsFieldByFieldAndResavesIdentically) {
  std::string rec = hand_record(FLAG_ID | FLAG_URL, 0x1234, 5);
  write_file(path(), hand_file(rec, 1));
  char name[SUD_NAMESIZE];
  // Mode 1 is a plain load from the named file.
  ASSERT_EQ(load_test_case(*te, 0, name, 1), 1) << log();
  const CaseSettings& s = te->cs;
  EXPECT_STREQ(name, "hand made");
  EXPECT_EQ(te->files.puzzleid, 0x1234);
  EXPECT_EQ(s.g_testmode, 4);
  EXPECT_EQ(s.o_lsetview, 1);
  EXPECT_EQ(s.o_noperms, 0x20);
  EXPECT_EQ(s.puzzleo[0], 555555555);
  EXPECT_EQ(s.puzzleo[8], 555555555);
  EXPECT_EQ(s.g_vapply, 2);
  EXPECT_EQ(s._buset[0], 0xAB);
  EXPECT_FLOAT_EQ(s.g_trans, 0.75f);
  EXPECT_EQ(s.g_filter, 0x41u);
  EXPECT_EQ(te->cube.cmark[80], 6);
  EXPECT_FLOAT_EQ(s.angley, 0.5f);
  EXPECT_EQ(s.g_pathno, 3);
  EXPECT_STREQ(s.urladdress, "https://x.org/a");
  EXPECT_EQ(s._bubase[0], 0x11);
  EXPECT_EQ(s._bubaseo[41], 0x22);
  EXPECT_EQ(s._cury, -4);
  EXPECT_EQ(s._buseto[1], 0xCD);
  EXPECT_EQ(s.e_plim2, 3500000);
  EXPECT_EQ(s.g_setn, 242);
  // -1 comes from the single 0xFF byte at offset 545.
  EXPECT_EQ(s.r_sub, -1);
  EXPECT_EQ(s.m_oss[1], 300);
  EXPECT_EQ(s.m_ols[0], -7);
  // The record is already normal, so a resave gives back the same bytes.
  ASSERT_EQ(save_test_case(*te, 0, "hand made"), 1);
  std::string again = bytes();
  // The expected side is the hand-built file itself, not an earlier save, so the codec must write
  // every field at the offsets hand_record uses.
  EXPECT_EQ(slot_without_id(again, 0), slot_without_id(hand_file(rec, 1), 0));
}

TEST_F(SudFileTest, RecordsFromA2DOnlyBoardTakeOnlyMarksAndSetBitmaps) {
  // Mode 5 is the full board the other tests use; modes 0 and 2 are read as 2D-only, and mode 1 is
  // read in full.
  for (int mode : {0, 2, 1}) {
    SCOPED_TRACE(mode);
    write_file(path(), hand_file(hand_record(FLAG_ID, 9, mode), 1));
    TestEngine fresh;
    fresh->files = te->files;
    // Bits 0x0C000000 are set beforehand so the test can see whether a 2D-only load clears them.
    fresh->cs.a_options = 0x0C001000;
    char name[SUD_NAMESIZE];
    ASSERT_EQ(load_test_case(*fresh, 0, name, 1), 1);
    // Whatever the mode, the set bitmaps and the cell marks are taken from the record.
    EXPECT_EQ(fresh->cs._buset[0], 0xAB);
    EXPECT_EQ(fresh->cs._buseto[1], 0xCD);
    EXPECT_EQ(fresh->cube.cmark[80], 6);
    if (mode == 1) {
      EXPECT_EQ(fresh->files.paulflag, 0);
      EXPECT_EQ(fresh->cs.g_testmode, 4);
    } else {
      EXPECT_EQ(fresh->files.paulflag, mode == 0 ? 1 : 2);
      EXPECT_EQ(fresh->cs.g_testmode, 0);  // kept from the session
      EXPECT_EQ(fresh->cs._bubase[0], 0);
      // For modes 0 and 2 the load clears the 0x0C000000 bits and sets 0x8000 in the session's
      // options; 0x0C001000 becomes 0x00009000.
      EXPECT_EQ(fresh->cs.a_options & 0x0C008000u, 0x8000u);
    }
  }
}

TEST_F(SudFileTest, FirstLoadGivesAnIdAndWritesItBackInPlace) {
  // Flags 0 means the record has no id yet, and the id field holds 0.
  write_file(path(), hand_file(hand_record(0, 0, 5), 1));
  std::string before = bytes();
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*te, 0, name, 1), 1);
  RecordHeader r = record(0);
  EXPECT_TRUE(r.flags & FLAG_ID);
  EXPECT_EQ(r.id, te->files.puzzleid);
  // The new id fits in a signed 32-bit value, stored sign-extended in the 64-bit field.
  EXPECT_EQ(r.id, static_cast<int64_t>(static_cast<int32_t>(r.id)));  // sign-extended 32 bits
  std::string after = bytes();
  ASSERT_EQ(after.size(), before.size());
  // Only the flags and id of the record changed.
  after.replace(128 + 4, 4, before, 128 + 4, 4);
  after.replace(128 + 16, 8, before, 128 + 16, 8);
  EXPECT_EQ(after, before);
  // A second load finds FLAG_ID set and keeps the id it has rather than issuing a new one.
  ASSERT_EQ(load_test_case(*te, 0, name, 1), 1);
  EXPECT_EQ(record(0).id, r.id);
}

TEST_F(SudFileTest, LoadRefusals) {
  fill(2);
  std::string b = bytes();
  // Slots are 2000 bytes apart after the 128-byte header, so slot 1 starts at 128 + 2000.
  put_i32(reinterpret_cast<uint8_t*>(b.data()), 128 + 2000, 12345);  // magic of case 1
  write_file(path(), b);
  char name[SUD_NAMESIZE] = "unchanged";
  // A bad magic refuses the load of that slot only.
  EXPECT_EQ(load_test_case(*te, 1, name, 1), 0);
  EXPECT_NE(log().find("Invalid file entry\n"), std::string::npos);
  // An index equal to the count is past the end; the load fails and the name buffer is left alone.
  EXPECT_EQ(load_test_case(*te, 2, name, 1), 0);
  EXPECT_NE(log().find("Too many puzzles\n"), std::string::npos);
  EXPECT_STREQ(name, "unchanged");
  // A negative index fails too, but it writes the message "test case<0." into the name buffer.
  EXPECT_EQ(load_test_case(*te, -1, name, 1), 0);
  EXPECT_STREQ(name, "test case<0.");
  // The name list still counts both slots and shows the broken one as " <no puzzle> ".
  ASSERT_EQ(load_casenames(*te), 2);
  EXPECT_EQ(te->files.gamenames[1], " <no puzzle> ");
  te->files.filename = "missing.sud";
  EXPECT_EQ(load_test_case(*te, 0, name, 1), 0);
  EXPECT_NE(log().find("Can't load puzzle-2\n"), std::string::npos);
}

TEST_F(SudFileTest, SaveTargetsAndHeader) {
  fill(2);
  char name[SUD_NAMESIZE];
  // A load records the loaded index as the current case in header field 1.
  ASSERT_EQ(load_test_case(*te, 0, name, 1), 1);
  EXPECT_EQ(header(1), 0);
  set_grid(*te, P2);
  // Overwriting an existing slot keeps the count at 2 and makes the overwritten slot current.
  ASSERT_EQ(save_test_case(*te, 1, "over"), 1);  // overwrite
  EXPECT_EQ(header(0), 2);
  EXPECT_EQ(header(1), 1);
  // Any index past the end appends at the next free index, here 2, not at 50.
  ASSERT_EQ(save_test_case(*te, 50, "far"), 1);  // past the end appends
  EXPECT_EQ(header(0), 3);
  EXPECT_EQ(header(1), 2);
  ASSERT_EQ(load_casenames(*te), 3);
  EXPECT_EQ(te->files.gamenames, (std::vector<std::string>{"case 0", "over", "far"}));
  // cdef_number comes from the header's current-case field.
  EXPECT_EQ(te->files.cdef_number, 2);
  ASSERT_EQ(load_test_case(*te, 2, name, 1), 1);
  // After case 2 is loaded, the lookup returns the index when it names the loaded case and -1 when
  // it names another.
  EXPECT_EQ(current_test_case(*te, nullptr, 2), 2);
  EXPECT_EQ(current_test_case(*te, nullptr, 1), -1);
  EXPECT_EQ(find_test_case(*te, nullptr, te->files.puzzleid), 2);
  // A lookup in a file that does not exist returns -2, not -1.
  EXPECT_EQ(find_test_case(*te, (dir + "/none.sud").c_str(), 1), -2);
}

TEST_F(SudFileTest, NameListShowsUrlsAndMendsTheCurrentCase) {
  fill(2);
  std::strcpy(te->cs.urladdress, "https://example.org/");
  ASSERT_EQ(save_test_case(*te, -1, "with url"), 1);
  std::string b = bytes();
  // Overwrites the header's current case with 99, beyond the three cases in the file.
  put_i32(reinterpret_cast<uint8_t*>(b.data()), 4, 99);
  write_file(path(), b);
  ASSERT_EQ(load_casenames(*te), 3);
  // One flag per case; only the case saved with a URL has it set.
  EXPECT_EQ(te->files.urlflag, (std::vector<uint8_t>{0, 0, 1}));
  // The out-of-range current case is logged and replaced, here by 3.
  EXPECT_EQ(te->files.cdef_number, 3);
  EXPECT_NE(log().find("fix case_num\n"), std::string::npos);
}

struct Hostile {
  const char* what;
  std::string bytes;
  int names;     // load_casenames result
  int loaded;    // load_test_case(0) result
  bool save_ok;  // whether an append is accepted
};

// Header with a chosen count followed by whatever bytes are given, which may be fewer than the
// count claims.
std::string with_header(int count, std::string rest = {}) { return hand_file(rest, count); }

TEST_F(SudFileTest, HostileFilesNeverReadPastTheirEnd) {
  std::string no_nul = hand_record(FLAG_ID, 1, 5);
  // The name field is 92 bytes (36..127) and the URL field 100, both filled with no NUL anywhere.
  std::memset(no_nul.data() + 36, 'N', 92);
  std::memset(no_nul.data() + 857 + 272, 'u', 100);
  const Hostile cases[] = {
      {"empty file: an empty puzzle file", "", 0, 0, true},
      {"truncated header", std::string(50, '\1'), 0, 0, false},
      {"huge count", with_header(1000000000), 0, 0, false},
      {"negative count", with_header(-5), 0, 0, false},
      {"count beyond the slots", with_header(3, hand_record(FLAG_ID, 1, 5)), 3, 1, true},
      {"truncated slot", with_header(1, hand_record(FLAG_ID, 1, 5).substr(0, 1000)), 1, 0, true},
      {"slot cut in its header", with_header(1, std::string(60, '\0')), 1, 0, true},
      {"no NUL in name or URL", with_header(1, no_nul), 1, 1, true},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path(), c.bytes);
    TestEngine t;
    t->files = te->files;
    EXPECT_EQ(load_casenames(*t), c.names);
    char name[SUD_NAMESIZE];
    EXPECT_EQ(load_test_case(*t, 0, name, 1), c.loaded);
    if (c.loaded) {
      EXPECT_LE(std::strlen(name), 91u);
      EXPECT_LE(std::strlen(t->cs.urladdress), 99u);
    }
    std::string before = read_file(path());
    EXPECT_EQ(save_test_case(*t, -1, "x") == 1, c.save_ok);
    // When a save is refused, the file on disk must stay exactly as it was.
    if (!c.save_ok) {
      EXPECT_EQ(read_file(path()), before);
    }
  }
  // The name without a NUL is cut at 91 characters.
  write_file(path(), with_header(1, no_nul));
  ASSERT_EQ(load_casenames(*te), 1);
  EXPECT_EQ(te->files.gamenames[0], std::string(91, 'N'));
}

TEST_F(SudFileTest, FixDataNormalisesSettings) {
  CaseSettings& s = te->cs;
  s.g_trans = std::numeric_limits<float>::quiet_NaN();
  s.a_options = 0x1C2F0500;
  s._curx = 1000;
  s._cury = 5;
  s.g_vapply = 0x0107;
  s.g_dispmode = 0x013C0000;
  s.ng_rep = 1;
  // The number passed is the record version that fix_data normalises for.
  fix_data(*te, 40);
  // A NaN transparency becomes 1.0.
  EXPECT_EQ(s.g_trans, 1.0f);
  // fix_data clears bits 0x1C200500 of a_options and sets 0x9000.
  EXPECT_EQ(s.a_options, (0x1C2F0500u & ~0x1C200500u) | 0x9000u);
  // A cursor with one coordinate out of range has both coordinates reset to 0.
  EXPECT_EQ(s._curx, 0);
  EXPECT_EQ(s._cury, 0);
  // Of the low byte 0x07 only 0x01 stays, so 0x0107 becomes 0x0101.
  EXPECT_EQ(s.g_vapply, 0x0101);
  EXPECT_EQ(s.g_dispmode, 0x02100200u);
  // ng_rep of 1 is replaced by 15.
  EXPECT_EQ(s.ng_rep, 15);
  // Turning on the 0x9000 option bits is what logs the strong links line; "fix file" follows.
  EXPECT_EQ(log(), "Allow Strong Links=On\nfix file\n");
}

TEST_F(SudFileTest, OriginalGivensRoundTrip) {
  set_grid(*te, P1);
  save_puzzleo(*te);
  // Each row packs its givens as decimal digits with column 0 lowest: "53..7...." gives 5 + 3*10 +
  // 7*10000 = 70035.
  EXPECT_EQ(te->cs.puzzleo[0], 70035);  // 5 3 . . 7: column 0 is the lowest digit
  uint8_t grid[729];
  std::memcpy(grid, te->cube.G99, 729);
  std::memset(te->cube.G99, 0, 729);
  restore_puzzleo(*te);
  EXPECT_EQ(std::memcmp(grid, te->cube.G99, 729), 0);
  // Byte 4 of cell 0 is its digit 5; clearing it drops the given from the grid but not from
  // puzzleo.
  te->cube.G99[4] = 0;  // the given 5 in r1c1 was lost
  char text[82];
  // The text is built from puzzleo, so the lost given still appears.
  EXPECT_EQ(get_puzzleo(*te, text), 1);
  std::string expect(P1);
  EXPECT_EQ(std::string(text), expect);
  te->cs.puzzleo[3] = -40;  // damaged row: no givens, no crash
  restore_puzzleo(*te);
  // Byte 81*3 is digit 1 of cell 27, the first cell of row 3; with the row's givens rejected it is
  // a plain candidate (2).
  EXPECT_EQ(te->cube.G99[81 * 3], 2);
}

TEST(ValidUrl, AcceptsPlainWebAddressesOnly) {
  // Only http and https pass, in either case, and each needs a host after the scheme; spaces,
  // quotes, backticks and control characters are refused.
  const std::pair<const char*, bool> cases[] = {
      {"http://example.org", true}, {"HTTPS://a.b/c?d=1&e=2#f", true},
      {"http://", false},           {"ftp://example.org", false},
      {"example.org", false},       {"", false},
      {"http://a b", false},        {"http://a\"b", false},
      {"https://a`rm -rf`", false}, {"http://a\nb", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(valid_url(url), ok) << url;
  // What a shell would act on, and hosts that do not begin with a letter or digit.
  const std::pair<const char*, bool> shell_cases[] = {
      {"http://forum.example.com/viewtopic.php?f=3&t=1234#p5", true},
      {"https://x.org:8080/a/b", true},
      {"http://user:pw@x.org/", true},
      {"http://1.2.3.4/", true},
      {"https://a.b/%41~c_d-e.f", true},
      {"http://x.org/a+b,c=d@e:f", true},
      {"http://$(id)", false},
      {"http://x;id", false},
      {"http://a(b)", false},
      {"http://x.org/$(id)", false},
      {"http://x.org/a;b", false},
      {"http://x.org/a'b", false},
      {"http://x.org/*", false},
      {"http://x.org/!", false},
      {"http://x.org/[1]", false},
      {"http://-x.org", false},
      {"http://.x.org", false},
      {"http://_x.org", false},
      {"http://-u@x.org", false},
      {"http://u@-x.org", false},
      {"http://@x.org", false},
      {"http:///path", false},
      {"http://?q", false},
      {"http://x.org:80x/", false},
      {"http://x.org:/", false},
      {"http://x.org/%zz", false},
      {"http://x.org/%4", false},
      {"http://x\xc3\xa9.org", false},
  };
  for (auto [url, ok] : shell_cases) EXPECT_EQ(valid_url(url), ok) << url;
  std::string longurl = "http://" + std::string(93, 'a');
  EXPECT_FALSE(valid_url(longurl.c_str()));
}

TEST_F(SudFileTest, NewFilesAndTheDefaultTemplate) {
  // The file t.sud already exists, so nothing is made and it stays an empty header with count 0.
  EXPECT_EQ(new_case_file(*te, dir, "t.sud"), 0);
  EXPECT_NE(log().find("Puzzle file exists.\n"), std::string::npos);
  EXPECT_EQ(bytes(), hand_file("", 0));

  // new_default_file copies the template __xnew__.su_ into kelvon.sud, and does nothing while the
  // template is missing.
  EXPECT_EQ(new_default_file(*te, dir), 0);  // no template
  fill(4);
  fs::rename(path(), dir + "/__xnew__.su_");
  ASSERT_EQ(new_default_file(*te, dir), 1);
  EXPECT_EQ(read_file(dir + "/kelvon.sud"), read_file(dir + "/__xnew__.su_"));
  // Ten thousand bytes at most: a longer template makes nothing.
  fs::remove(dir + "/kelvon.sud");
  write_file(dir + "/__xnew__.su_", std::string(10001, '\0'));
  EXPECT_EQ(new_default_file(*te, dir), 0);
  EXPECT_FALSE(fs::exists(dir + "/kelvon.sud"));
  // A template that is too long leaves no scratch files behind in the directory.
  EXPECT_EQ(scratch_files(), 0);
  write_file(dir + "/__xnew__.su_", std::string(10000, '\0'));
  EXPECT_EQ(new_default_file(*te, dir), 1);
}

// The puzzles the build writes (the default file's template and the sample
// library) hold, beside their givens, exactly the candidates the givens leave.
TEST(BuiltPuzzles, StoreTheCandidatesTheirGivensLeave) {
  for (const char* where : {"puzzle/__xnew__.su_", "library/samples.sud"}) {
    SCOPED_TRACE(where);
    TestEngine te;
    Engine& e = *te;
    const fs::path file = fs::path(KELVO_HOME_DIR) / where;
    e.files.suddirname = KELVO_HOME_DIR;
    e.files.pathname = file.parent_path().string();
    e.files.filename = file.filename().string();
    const int cases = load_casenames(e);
    ASSERT_GE(cases, 4);
    for (int i = 0; i < cases; ++i) {
      char name[92] = {};
      ASSERT_TRUE(load_test_case(e, i, name, 1)) << i;
      SCOPED_TRACE(name);
      const uint8_t* g = e.cube.G99;
      // The low two bits of a digit byte are 1 for a placed digit and 2 for a candidate; a cell
      // with no placed digit yields 0.
      auto digit = [g](int cell) {
        for (int k = 0; k < 9; ++k)
          if ((g[9 * cell + k] & 3) == 1) return k + 1;
        return 0;
      };
      int candidates = 0;
      for (int cell = 0; cell < 81; ++cell) {
        if (digit(cell)) continue;
        for (int k = 0; k < 9; ++k) {
          bool seen = false;
          for (int o = 0; o < 81; ++o) {
            // A peer shares the row, the column, or the box: the same band of 27 cells and the
            // same stack of three columns.
            const bool peer = o / 9 == cell / 9 || o % 9 == cell % 9 ||
                              (o / 27 == cell / 27 && o % 9 / 3 == cell % 9 / 3);
            seen |= peer && digit(o) == k + 1;
          }
          // An empty cell must keep digit k as a candidate (2) exactly when no peer holds it, and
          // must drop it (0) when one does.
          EXPECT_EQ(g[9 * cell + k] & 3, seen ? 0 : 2) << "cell " << cell << " digit " << k + 1;
          candidates += !seen;
        }
      }
      // Fewer than 364 candidates in all (9*81/2 in integer division).
      EXPECT_LT(candidates, 9 * 81 / 2);
    }
  }
}

TEST_F(SudFileTest, LastLoadSnapshotFindsTheCaseAgain) {
  EXPECT_EQ(restore_lastload(*te), 0);
  EXPECT_NE(log().find("havelastload(0)\n"), std::string::npos);
  // With no loaded case yet, the snapshot is refused.
  EXPECT_EQ(save_lastload(*te, 0), 0);
  EXPECT_NE(log().find("Save last:can't do that\n"), std::string::npos);
  fill(3);
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*te, 2, name, 1), 1);
  te->files.case_number = te->files.csel_number = 2;
  ASSERT_EQ(save_lastload(*te, 1), 1);

  // 14 means the snapshot was restored; here the case still sits at its saved index.
  EXPECT_EQ(restore_lastload(*te), 14);  // unchanged file
  EXPECT_EQ(te->files.case_number, 2);
  const uint16_t first[] = {0};
  // Deleting case 0 moves the snapshot's case from index 2 to index 1.
  ASSERT_EQ(delete_n_test_cases(*te, first, 1, 2), 1);
  // The index no longer matches, so the case is found again by its id and its number is changed.
  EXPECT_EQ(restore_lastload(*te), 14);  // moved: found by id
  EXPECT_EQ(te->files.case_number, 1);
  EXPECT_NE(log().find("Puzzle number reassigned\n"), std::string::npos);
  EXPECT_TRUE(te->files.havelastload);

  fs::remove(path());
  // With the file gone, 13 is returned, the puzzle file falls back to puzzle/kelvon.sud and the
  // snapshot is dropped.
  EXPECT_EQ(restore_lastload(*te), 13);
  EXPECT_NE(log().find("Puzzle file set to kelvon.sud\n"), std::string::npos);
  EXPECT_EQ(te->files.pathname, dir + "/puzzle");
  EXPECT_EQ(te->files.filename, "kelvon.sud");
  EXPECT_FALSE(te->files.havelastload);
}

TEST_F(SudFileTest, OriginalLoadBackupRestoresTheCase) {
  EXPECT_EQ(restore_orgiload(*te), 0);
  EXPECT_NE(log().find("haveorgiload(0)\n"), std::string::npos);
  char name[SUD_NAMESIZE];
  // Mode 3 loads from the backup taken by save_orgiload; with none taken, the restore file cannot
  // be opened.
  EXPECT_EQ(load_test_case(*te, 0, name, 3), 0);
  EXPECT_NE(log().find("Can't open restore file\n"), std::string::npos);

  fill(2);
  ASSERT_EQ(load_test_case(*te, 1, name, 1), 1);
  te->files.case_number = te->files.csel_number = 1;
  te->cs.g_pathno = 8;
  // The backup takes the loaded case together with its settings, here g_pathno 8.
  save_orgiload(*te);
  ASSERT_TRUE(te->files.haveorgiload);
  set_grid(*te, P2);
  te->cs.g_pathno = 0;
  // Loading with mode 3 brings back the backed-up grid and settings, undoing the later changes.
  ASSERT_EQ(load_test_case(*te, 0, name, 3), 1);
  EXPECT_EQ(te->cs.g_pathno, 8);
  EXPECT_EQ(te->cube.G99[0], 0);  // P1 has 5 in r1c1
  te->files.filename = "elsewhere.sud";
  // 14 means the backup was restored: the file name and case number revert to those of the backup,
  // and the backup is used up.
  EXPECT_EQ(restore_orgiload(*te), 14);
  EXPECT_EQ(te->files.filename, "t.sud");
  EXPECT_EQ(te->files.case_number, 1);
  EXPECT_FALSE(te->files.haveorgiload);
}

}  // namespace
}  // namespace kelvo::test
