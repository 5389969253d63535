// The defaults record "kelvo.dfs" (with its backup) and the logic settings
// tables "xlogic.set".
#include <gtest/gtest.h>

#include <filesystem>

#include "control/engine.h"
#include "io/binio.h"
#include "support.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary home directory, which the engine is pointed at before the
// built-in defaults are set up; TearDown deletes the directory and everything saved in it.
class DefaultsTest : public ::testing::Test {
 protected:
  TestEngine te;
  std::string home;
  void SetUp() override {
    home = make_temp_dir("dfs");
    te->files.suddirname = home;
    init_defaults(*te);
  }
  void TearDown() override { fs::remove_all(home); }
  std::string dfs() const { return home + "/kelvo.dfs"; }
};

// A record with every byte set, so the load-time fixes and the save-time fields show.
std::string full_record() {
  std::string r(DFS_SIZE, '\0');
  // The byte pattern 0x30 + k % 40 leaves no byte zero, so any field the loader or saver moves,
  // drops or zeroes shows up in the comparisons below.
  for (int k = 0; k < DFS_SIZE; ++k) r[k] = static_cast<char>(0x30 + k % 40);
  auto* p = reinterpret_cast<uint8_t*>(r.data());
  put_u16(p, DFS_DISPLAY, 0xFFFF);
  put_i32(p, DFS_BOARD_BG, 0x123456);
  put_text(p, DFS_IMAGEDIR, 200, 199, "/srv/pictures");
  put_i32(p, DFS_PLAYMODE, 0x10003);
  put_i32(p, DFS_SEMI_TRANS, 150);
  put_u16(p, DFS_OPTIONS2, 0xFFF0);
  put_u16(p, DFS_OPTIONS3, 0xFFFF);
  return r;
}

TEST_F(DefaultsTest, LoadAppliesTheFixesAndSaveWritesTheRecordBack) {
  write_file(dfs(), full_record());
  // The engine's load applies fixes to some words: the display word loses bits 0x0042, OPTIONS2
  // gains bit 0 (0xFFF0 becomes 0xFFF1), and OPTIONS3 loses bits 4 to 7 (0xFFFF becomes 0xFF0F).
  ASSERT_EQ(load_defs(*te), 1);
  EXPECT_EQ(te->gx.g_board_bg, 0x123456);
  EXPECT_STREQ(te->defs.imagedir, "/srv/pictures");
  EXPECT_EQ(te->defs.g_playmode, 0x10003);
  EXPECT_EQ(te->gx.semi_trans, 150);
  EXPECT_EQ(dfs_u16(*te, DFS_DISPLAY), 0xFFFF & ~0x0042);
  EXPECT_EQ(dfs_u16(*te, DFS_OPTIONS2), 0xFFF1);
  EXPECT_EQ(dfs_u16(*te, DFS_OPTIONS3), 0xFF0F);

  te->gx.g_board_bg = 0xABCDEF;
  te->gx.semi_trans = 77;
  te->defs.g_playmode = 5;
  std::strcpy(te->defs.imagedir, "./img/");
  save_defs(*te);
  std::string saved = read_file(dfs());
  ASSERT_EQ(saved.size(), static_cast<size_t>(DFS_SIZE));
  // Expected: the loaded record with the fixes, the save-time fields and the zeroed tail.
  std::string expect = full_record();
  auto* p = reinterpret_cast<uint8_t*>(expect.data());
  put_u16(p, DFS_DISPLAY, 0xFFFF & ~0x0042);
  put_u16(p, DFS_OPTIONS2, 0xFFF1);
  put_u16(p, DFS_OPTIONS3, 0xFF0F);
  put_i32(p, DFS_BOARD_BG, 0xABCDEF);
  put_text(p, DFS_IMAGEDIR, 200, 199, "./img/");
  put_i32(p, DFS_MARKER, DFS_MARKER_VALUE);
  put_i32(p, DFS_PLAYMODE, 5);
  put_i32(p, DFS_SEMI_TRANS, 77);
  std::memset(p + DFS_ZEROED, 0, DFS_SIZE - DFS_ZEROED);  // the record's end
  EXPECT_EQ(saved, expect);

  // A second engine reads back what the first one kept.
  TestEngine again;
  again->files.suddirname = home;
  ASSERT_EQ(load_defs(*again), 1);
  // The whole raw record must match byte for byte, not just the fields checked above.
  EXPECT_EQ(std::memcmp(again->defs.dfss, te->defs.dfss, DFS_SIZE), 0);
  EXPECT_EQ(again->gx.semi_trans, 77);
}

TEST_F(DefaultsTest, ShortFileLeavesTheRestBuiltIn) {
  std::string built_in(reinterpret_cast<const char*>(te->defs.dfss), DFS_SIZE);
  int32_t semi = te->gx.semi_trans;
  // A 15-byte file still loads and returns 1. The board colour lies inside those bytes and is
  // read; the later fields, including the image directory and semi_trans, keep their built-in
  // values.
  std::string head = full_record().substr(0, 15);  // cuts the image directory text
  write_file(dfs(), head);
  ASSERT_EQ(load_defs(*te), 1);
  EXPECT_EQ(te->gx.g_board_bg, 0x123456);
  EXPECT_EQ(te->gx.semi_trans, semi);
  EXPECT_STREQ(te->defs.imagedir, "./images/");
  EXPECT_EQ(std::memcmp(te->defs.dfss + 15, built_in.data() + 15, DFS_OPTIONS2 - 15), 0);
  // The OPTIONS2 bit 0 fix also holds for a word that came from the built-in record.
  EXPECT_EQ(dfs_u16(*te, DFS_OPTIONS2) & 1, 1);
}

TEST_F(DefaultsTest, BackupFileAndMissingFiles) {
  // With neither the main file nor the backup present, the load returns 0.
  EXPECT_EQ(load_defs(*te), 0);
  std::string rec = full_record();
  put_i32(reinterpret_cast<uint8_t*>(rec.data()), DFS_BOARD_BG, 0x777777);
  // The backup file is read when "kelvo.dfs" is missing.
  write_file(home + "/kelvobak.dfs", rec);
  ASSERT_EQ(load_defs(*te), 1);
  EXPECT_EQ(te->gx.g_board_bg, 0x777777);
  // No "xlogic.set": every table entry i is 64 i + 1.
  for (const int16_t* t :
       {te->defs.mor_def, te->defs.mor_set, te->defs.mor_usr1, te->defs.mor_usr2})
    for (int i : {0, 23, 255}) EXPECT_EQ(t[i], static_cast<int16_t>(64 * i + 1));
}

TEST_F(DefaultsTest, LogicSettingsRoundTrip) {
  for (int i = 0; i < 256; ++i) {
    te->defs.mor_def[i] = static_cast<int16_t>(i);
    te->defs.mor_set[i] = static_cast<int16_t>(-i);
    te->defs.mor_usr1[i] = static_cast<int16_t>(1000 + i);
    te->defs.mor_usr2[i] = static_cast<int16_t>(2000 + i);
  }
  te->defs.meth_total = 253;
  save_defs(*te);
  std::string x = read_file(home + "/xlogic.set");
  // The file is an 8-byte header with meth_total at offset 0, then four tables of 256 int16 (512
  // bytes each). For example, offset 520 = 8 + 512 starts mor_set, so 520 + 14 holds mor_set[7] =
  // -7; offset 1544 = 8 + 3·512 starts mor_usr2, whose entry 255 is 2255.
  ASSERT_EQ(x.size(), 8u + 4 * 512);
  const auto* p = reinterpret_cast<const uint8_t*>(x.data());
  EXPECT_EQ(get_i32(p, 0), 253);
  EXPECT_EQ(get_i16(p, 520 + 2 * 7), -7);
  EXPECT_EQ(get_i16(p, 1544 + 2 * 255), 2255);
  TestEngine again;
  again->files.suddirname = home;
  ASSERT_EQ(load_defs(*again), 1);
  EXPECT_EQ(again->defs.mor_usr1[23], 1023);
  EXPECT_EQ(std::memcmp(again->defs.mor_usr2, te->defs.mor_usr2, 512), 0);
  EXPECT_EQ(std::memcmp(again->defs.mor_set, te->defs.mor_set, 512), 0);
}

TEST_F(DefaultsTest, BuiltInsShowTheLegendOnA432PixelGrid) {
  uint16_t display = dfs_u16(*te, DFS_DISPLAY);
  EXPECT_TRUE(display & DISP_LEGEND);
  // The grid-step bit must be set and the small-grid bit clear.
  EXPECT_EQ(display & (DISP_SMALL_GRID | DISP_GRID_STEP), DISP_GRID_STEP);
  EXPECT_FALSE(display & DISP_SIMPLE);
  save_defs(*te);
  TestEngine again;
  again->files.suddirname = home;
  ASSERT_EQ(load_defs(*again), 1);
  EXPECT_EQ(dfs_u16(*again, DFS_DISPLAY), display);
  EXPECT_STREQ(again->defs.imagedir, "./images/");
}

TEST_F(DefaultsTest, UnwritableHomeIsLogged) {
  te->files.suddirname = home + "/missing";
  save_defs(*te);
  // Both saves fail in the missing directory; each writes its own log line, the defaults file
  // first.
  EXPECT_EQ(te.host.log_text(), "Can't save defs file\ncan't save settings file\n");
}

}  // namespace
}  // namespace kelvo::test
