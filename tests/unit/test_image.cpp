// Grid images: the BMP writer's header and pixel layout read back by hand,
// the conversion to PNG read back by libpng, its failures and messages, the
// saved picture's size and colours on each background, the thumbnail, the
// BBCode lines, the overwrite question and an unwritable directory; targets
// that are not regular files (pipes, directories, links) are never written or
// replaced, and the dump file is not followed through a link.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support.h"
#include "control/image_save.h"
#include "io/image.h"
#include "io/writepng.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using test::TestEngine;

uint32_t le32(const std::string& s, size_t at) {
  return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t le16(const std::string& s, size_t at) { return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8; }

struct Png {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  int32_t at(int x, int y) const {
    const uint8_t* p = &rgb[3 * (size_t(y) * w + x)];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

// libpng's read side, as an independent reader of what was written.
bool read_png(const std::string& path, Png& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  out.w = int(img.width);
  out.h = int(img.height);
  out.rgb.assign(PNG_IMAGE_SIZE(img), 0);
  const bool ok = png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

struct Files : ::testing::Test {
  std::string dir = test::make_temp_dir("image");
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Files, BmpHeaderAndBottomUpPaddedRows) {
  // 3 x 2 pixels: rows of 9 bytes padded to 12.
  const uint8_t px[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}};
  const std::string path = dir + "/a.bmp";
  ASSERT_TRUE(write_bmp24(path, 3, 2, &px[0][0], 9));
  const std::string b = test::read_file(path);
  ASSERT_EQ(b.size(), 14u + 40u + 24u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(le32(b, 2), b.size());
  EXPECT_EQ(le32(b, 10), 54u);
  EXPECT_EQ(le32(b, 14), 40u);
  EXPECT_EQ(le32(b, 18), 3u);
  EXPECT_EQ(le32(b, 22), 2u);
  EXPECT_EQ(le16(b, 26), 1);
  EXPECT_EQ(le16(b, 28), 24);
  EXPECT_EQ(le32(b, 30), 0u);
  // The bottom row comes first, each row padded with zeros.
  const std::string first = b.substr(54, 12), second = b.substr(66, 12);
  EXPECT_EQ(first, std::string(reinterpret_cast<const char*>(px[1]), 9) + std::string(3, '\0'));
  EXPECT_EQ(second, std::string(reinterpret_cast<const char*>(px[0]), 9) + std::string(3, '\0'));
}

TEST_F(Files, BmpToPngSwapsBlueAndRedAndKeepsRowOrder) {
  std::vector<uint8_t> px(5 * 4 * 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = &px[3 * (y * 5 + x)];
      p[0] = uint8_t(10 * x);  // blue
      p[1] = uint8_t(50 * y);  // green
      p[2] = 200;              // red
    }
  ASSERT_TRUE(write_bmp24(dir + "/p.bmp", 5, 4, px.data(), 15));
  ASSERT_EQ(bmp2png_v3(dir + "/p.bmp", dir + "/p.png"), 1);
  Png png;
  ASSERT_TRUE(read_png(dir + "/p.png", png));
  EXPECT_EQ(png.w, 5);
  EXPECT_EQ(png.h, 4);
  EXPECT_EQ(png.at(0, 0), 0xC80000);
  EXPECT_EQ(png.at(4, 3), 0xC89628);
  EXPECT_FALSE(fs::exists(dir + "/p.png.part"));
}

TEST_F(Files, ConversionFailuresLeaveNoPngAndSayWhy) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string good;
  {
    const uint8_t px[12] = {};
    write_bmp24(dir + "/g.bmp", 2, 2, px, 6);
    good = test::read_file(dir + "/g.bmp");
  }
  std::string bpp8 = good;
  bpp8[28] = 8;
  std::string packed = good;
  packed[30] = 1;
  const Case cases[] = {
      {"not a bmp", "PK" + good.substr(2), "Invalid or unsupported BMP: "},
      {"8 bits", bpp8, "Invalid or unsupported BMP: "},
      {"compressed", packed, "Invalid or unsupported BMP: "},
      {"short header", good.substr(0, 30), "Invalid or unsupported BMP: "},
      {"short pixels", good.substr(0, good.size() - 3), "Failed to read BMP pixels: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = dir + "/in.bmp", out = dir + "/out.png";
    test::write_file(in, c.bytes);
    std::string msg;
    EXPECT_EQ(bmp2png_v3(in, out, &msg), 0);
    EXPECT_EQ(msg, std::string(c.message) + in + "\n");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".part"));
  }
  std::string msg;
  EXPECT_EQ(bmp2png_v3(dir + "/none.bmp", dir + "/x.png", &msg), 0);
  EXPECT_EQ(msg, "Cannot open BMP file: " + dir + "/none.bmp\n");
  // An unwritable target keeps the older file and leaves no scratch.
  EXPECT_EQ(bmp2png_v3(dir + "/g.bmp", dir + "/nodir/x.png", &msg), 0);
  EXPECT_EQ(msg, "Cannot open PNG file: " + dir + "/nodir/x.png\n");
}

TEST(ImageTexts, BbcodePathsAndNames) {
  EXPECT_EQ(image_bbcode("ROOT", "grid7", false), "[img]http://ROOT/grid7.png[/img]");
  EXPECT_EQ(image_bbcode("ROOT", "grid7", true),
            "[url=http://ROOT/grid7.png][img]http://ROOT/grid7t.png[/img][/url]");
  EXPECT_EQ(image_bbcode("my\\web\\folder", "g", false), "[img]http://my/web/folder/g.png[/img]");
  EXPECT_EQ(image_dir_text(".\\images\\"), "./images/");
  EXPECT_EQ(image_file("/tmp/x", "g", "t", ".png"), "/tmp/x/gt.png");
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../up"}) EXPECT_FALSE(image_name_ok(bad));
  EXPECT_TRUE(image_name_ok("kelvo001"));
  int tw, th;
  thumb_size(745, 457, false, tw, th);
  EXPECT_EQ(tw, 248);
  EXPECT_EQ(th, 152);
  thumb_size(745, 457, true, tw, th);
  EXPECT_EQ(tw, 200);
  EXPECT_EQ(th, 122);
}

TEST(ImageTexts, ThumbnailAveragesBlocks) {
  // 4 x 2 picture halved: each thumbnail pixel is its 2 x 2 block's mean.
  const uint8_t px[2][12] = {{0, 0, 0, 100, 100, 100, 10, 20, 30, 10, 20, 30},
                             {100, 100, 100, 0, 0, 0, 10, 20, 30, 10, 20, 30}};
  std::vector<uint8_t> out;
  make_thumbnail(&px[0][0], 4, 2, 12, 2, 1, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0], 50);
  EXPECT_EQ(out[3], 10);
  EXPECT_EQ(out[5], 30);
}

// ---- saving the grid as the menu does ----

// Names in a directory other than the ones given (scratch files left behind).
std::vector<std::string> others(const std::string& dir, const std::vector<std::string>& known) {
  std::vector<std::string> out;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string n = f.path().filename().string();
    if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
  }
  return out;
}

TEST_F(Files, APngTargetThatIsNotARegularFileIsNeverWrittenOrRemoved) {
  const uint8_t px[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  test::write_file(dir + "/real.png", "the user's file");
  ASSERT_EQ(mkfifo((dir + "/fifo.png").c_str(), 0600), 0);
  fs::create_directory(dir + "/dir.png");
  fs::create_symlink(dir + "/real.png", dir + "/link.png");
  for (const char* name : {"fifo.png", "dir.png", "link.png"}) {
    SCOPED_TRACE(name);
    const std::string path = dir + "/" + name;
    const fs::file_type before = fs::symlink_status(path).type();
    std::string err;
    EXPECT_FALSE(write_png_rgb(path, 2, 2, px, 6, &err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_EQ(fs::symlink_status(path).type(), before);
  }
  EXPECT_EQ(test::read_file(dir + "/real.png"), "the user's file");
  // A regular file is replaced in one step, and nothing else is left behind.
  ASSERT_TRUE(write_png_rgb(dir + "/real.png", 2, 2, px, 6));
  Png png;
  ASSERT_TRUE(read_png(dir + "/real.png", png));
  EXPECT_EQ(png.at(1, 1), 0x0A0B0C);
  EXPECT_EQ(others(dir, {"real.png", "fifo.png", "dir.png", "link.png"}),
            std::vector<std::string>{});
}

struct Save : ::testing::Test {
  TestEngine t;
  Engine& e = *t;
  std::string home = test::make_temp_dir("image-home");
  std::string dir = home + "/pictures/new";  // missing: made on the first save
  void SetUp() override {
    init_defaults(e);
    e.files.suddirname = KELVO_HOME_DIR;
    GxInit(e);
    e.files.suddirname = home;  // xdump.txt goes here
    test::load_puzzle(e, "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2");
    std::snprintf(e.defs.imagedir, sizeof e.defs.imagedir, "%s", dir.c_str());
    e.cs.board_mode |= BOARD_2D;
  }
  void TearDown() override { fs::remove_all(home); }
};

TEST_F(Save, EachBackgroundBehindTheGridWithTheDarkerBoxes) {
  for (int bg = 0; bg < 4; ++bg) {
    SCOPED_TRACE(bg);
    dfs_set_u16(e, DFS_IMAGE_BG, uint16_t(bg));
    ImageRequest rq;
    rq.name = "bg" + std::to_string(bg);
    ImageResult res;
    ASSERT_EQ(savebmp_24bit(e, rq, &res), 1) << t.host.log_text();
    EXPECT_EQ(res.png, dir + "/bg" + std::to_string(bg) + ".png");
    Png png;
    ASSERT_TRUE(read_png(res.png, png));
    const int S = e.grid.S3DSIZE;
    EXPECT_EQ(png.w, 2 * S - 119);
    EXPECT_EQ(png.h, S + 1 + 24);
    const int32_t colour = IMAGE_BACKGROUNDS[bg];
    EXPECT_EQ(png.at(0, 0), colour);
    EXPECT_EQ(png.at(png.w - 1, png.h - 1), colour);
    // Inside the board: the top-left box in the colour, the next box 0x080808 darker
    // (a few pixels into r1c1 and r1c4, clear of the candidates' corner).
    const int cell = e.grid.S3DX;
    EXPECT_EQ(png.at(12 + 2, 12 + cell - 3), colour);
    EXPECT_EQ(png.at(12 + 3 * cell + 2, 12 + cell - 3), colour - IMAGE_BG_STEP);
    // The BMP scratch file is gone.
    EXPECT_FALSE(fs::exists(dir + "/bg" + std::to_string(bg) + ".bmp"));
  }
  // The engine's own colours are back.
  EXPECT_EQ(e.gx.g_cube_bg, 0xECEAD8);
}

TEST_F(Save, ThumbnailBbcodeAndTheDumpFile) {
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_THUMBNAILS);
  ImageRequest rq;
  rq.name = next_image_name(e);
  rq.border = true;
  ImageResult res;
  ASSERT_EQ(savebmp_24bit(e, rq, &res), 1);
  EXPECT_EQ(rq.name, "kelvo000");
  EXPECT_EQ(next_image_name(e), "kelvo001");
  Png big, small;
  ASSERT_TRUE(read_png(res.png, big));
  ASSERT_TRUE(read_png(res.thumb, small));
  EXPECT_EQ(small.w, big.w / 3);
  EXPECT_EQ(small.h, big.h / 3);
  EXPECT_EQ(big.at(0, 0), 0xFFFFFF);  // the raised border: light top left, dark bottom right
  EXPECT_EQ(big.at(big.w - 1, big.h - 1), 0x606060);
  EXPECT_EQ(res.line, "[url=http://ROOT/kelvo000.png][img]http://ROOT/kelvo000t.png[/img][/url]");
  EXPECT_EQ(test::read_file(home + "/xdump.txt"), res.line + "\n");
  // No BMP scratch file is left, and a picture of the user's with the image's
  // name and the BMP extension is kept as it was.
  for (const auto& f : fs::directory_iterator(dir))
    EXPECT_NE(f.path().extension(), ".bmp") << f.path();
  test::write_file(dir + "/mine.bmp", "user's picture");
  rq.name = "mine";
  ASSERT_EQ(savebmp_24bit(e, rq, &res), 1);
  EXPECT_EQ(test::read_file(dir + "/mine.bmp"), "user's picture");
  // Without BBCode the PNG path is the dump line.
  e.scene.image_bbcode = false;
  rq.name = "plain";
  ASSERT_EQ(savebmp_24bit(e, rq, &res), 1);
  EXPECT_EQ(res.line, dir + "/plain.png");
}

TEST_F(Save, ExistingImageAsksFirst) {
  ImageRequest rq;
  rq.name = "same";
  ASSERT_EQ(savebmp_24bit(e, rq), 1);
  const auto before = fs::last_write_time(dir + "/same.png");
  t.host.answer_yes = false;
  EXPECT_EQ(savebmp_24bit(e, rq), 0);
  EXPECT_EQ(fs::last_write_time(dir + "/same.png"), before);
  t.host.answer_yes = true;
  rq.border = true;
  EXPECT_EQ(savebmp_24bit(e, rq), 1);
  Png png;
  ASSERT_TRUE(read_png(dir + "/same.png", png));
  EXPECT_EQ(png.at(0, 0), 0xFFFFFF);
}

TEST_F(Save, UnwritableDirectoryGivesTheMessageAndNoFile) {
  test::write_file(home + "/plainfile", "x");
  std::snprintf(e.defs.imagedir, sizeof e.defs.imagedir, "%s/plainfile/sub", home.c_str());
  ImageRequest rq;
  rq.name = "x";
  EXPECT_EQ(savebmp_24bit(e, rq), 0);
  EXPECT_NE(t.host.log_text().find("Can't open output, check image directory setting\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(home + "/plainfile/sub/x.png"));
  // A name that would leave the directory is refused.
  std::snprintf(e.defs.imagedir, sizeof e.defs.imagedir, "%s", dir.c_str());
  rq.name = "../escape";
  EXPECT_EQ(savebmp_24bit(e, rq), 0);
  EXPECT_FALSE(fs::exists(home + "/pictures/escape.png"));
}

TEST_F(Save, BothPicturesAreCheckedBeforeEitherIsWritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // what stands at NAMEt.png
    bool answer;
  };
  const Case cases[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, true},
      {"a directory", [](const std::string& p) { fs::create_directories(p); }, true},
      {"a link", [](const std::string& p) { fs::create_symlink("elsewhere.png", p); }, true},
      {"a picture, not to be overwritten",
       [](const std::string& p) { test::write_file(p, "older thumbnail"); }, false},
  };
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_THUMBNAILS);
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string thumb = dir + "/pict.png";
    fs::remove_all(thumb);
    c.make(thumb);
    const fs::file_type before = fs::symlink_status(thumb).type();
    t.host.answer_yes = c.answer;
    ImageRequest rq;
    rq.name = "pic";
    EXPECT_EQ(savebmp_24bit(e, rq), 0);
    EXPECT_FALSE(fs::exists(dir + "/pic.png"));
    EXPECT_EQ(fs::symlink_status(thumb).type(), before);
    EXPECT_EQ(others(dir, {"pict.png"}), std::vector<std::string>{});
  }
  EXPECT_EQ(test::read_file(dir + "/pict.png"), "older thumbnail");
}

TEST_F(Save, ControlCharactersInTheNameOrDirectoryAreRefused) {
  for (const char* name : {"two\nlines", "tab\tname", "bell\a", "del\x7f"}) {
    SCOPED_TRACE(name);
    ImageRequest rq;
    rq.name = name;
    EXPECT_EQ(savebmp_24bit(e, rq), 0);
    EXPECT_NE(t.host.log_text().find("Bad image name\n"), std::string::npos);
  }
  std::snprintf(e.defs.imagedir, sizeof e.defs.imagedir, "%s/new\nline", home.c_str());
  ImageRequest rq;
  rq.name = "x";
  EXPECT_EQ(savebmp_24bit(e, rq), 0);
  EXPECT_FALSE(fs::exists(home + "/new\nline"));
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(Save, TheDumpLineIsWrittenOnlyWhenAskedAndNeverThroughALink) {
  test::write_file(home + "/xdump.txt", "chains of the window\n");
  e.scene.image_bbcode = false;  // the PNG path is the dump line
  ImageRequest rq;
  rq.name = "quiet";
  rq.dump = false;
  ASSERT_EQ(savebmp_24bit(e, rq), 1);
  EXPECT_EQ(test::read_file(home + "/xdump.txt"), "chains of the window\n");
  // A link under the dump file's name: the file it points to is not touched.
  const std::string victim = home + "/victim.txt";
  test::write_file(victim, "someone else's\n");
  fs::remove(home + "/xdump.txt");
  fs::create_symlink(victim, home + "/xdump.txt");
  rq.name = "linked";
  rq.dump = true;
  savebmp_24bit(e, rq);
  EXPECT_NE(t.host.log_text().find("Can't open dumpfile\n"), std::string::npos);
  EXPECT_EQ(test::read_file(victim), "someone else's\n");
  // A regular dump file is emptied on its first use and appended to after.
  fs::remove(home + "/xdump.txt");
  e.xport.dump_fresh = false;
  test::write_file(home + "/xdump.txt", "old run\n");
  rq.name = "one";
  ASSERT_EQ(savebmp_24bit(e, rq), 1);
  rq.name = "two";
  ASSERT_EQ(savebmp_24bit(e, rq), 1);
  EXPECT_EQ(test::read_file(home + "/xdump.txt"), dir + "/one.png\n" + dir + "/two.png\n");
}

TEST_F(Save, RegionOfTheFrame) {
  save_region_image(e, 600, 400, 699, 449);
  Png png;
  ASSERT_TRUE(read_png(dir + "/kelvo000.png", png));
  EXPECT_EQ(png.w, 100);
  EXPECT_EQ(png.h, 50);
  ASSERT_TRUE(image_command(e, 170));  // the same region again
  ASSERT_TRUE(read_png(dir + "/kelvo001.png", png));
  EXPECT_EQ(png.w, 100);
}

}  // namespace
}  // namespace kelvo
