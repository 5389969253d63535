// The methods catalogue, its cross references, the arrangements and their
// settings file, and the rules of the method trees on the plain tree model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "control/engine.h"
#include "io/binio.h"
#include "io/defaults.h"
#include "solver/arrangement_file.h"
#include "solver/catalogue.h"
#include "solver/method_tree.h"
#include "support.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

int index_of_id(int id) {
  int last = -1;
  for (int i = 0; i < 251; ++i)
    if (methname[i].id == id) last = i;
  return last;
}

TEST(Catalogue, RecordsKindsAndTerminator) {
  EXPECT_EQ(catalogue_meth_total(), 251);
  EXPECT_EQ(methname[252].flags, static_cast<uint32_t>(METH_END));
  EXPECT_STREQ(methname[251].name, " ");
  EXPECT_EQ(meth_kind(methname[251]), MK_CATEGORY);
  EXPECT_EQ(methname[251].id, 0);
  std::map<int, int> kinds;
  std::set<int> ids;
  for (int i = 0; i < 251; ++i) {
    ++kinds[meth_kind(methname[i])];
    ids.insert(methname[i].id);
  }
  // 1 root, 21 categories, 11 subcategories, 6 leaves hung under a category.
  EXPECT_EQ(kinds, (std::map<int, int>{{0, 1}, {1, 21}, {2, 11}, {5, 6}, {7, 212}}));
  // Every id 0..251 but 165 and 166; 193 twice.
  EXPECT_EQ(ids.size(), 250u);
  EXPECT_FALSE(ids.count(165) || ids.count(166) || ids.count(252));
  EXPECT_EQ(methname[180].id, 193);
  EXPECT_EQ(methname[181].id, 193);
  // Names are stored with their blanks.
  EXPECT_STREQ(methname[index_of_id(46)].name, "Rings, all ");
  EXPECT_STREQ(methname[index_of_id(55)].name, "Wings, (WMSH) ");
  EXPECT_STREQ(methname[index_of_id(240)].name, "Complex ALS/AHS Logic, Red.    ");
  EXPECT_STREQ(methname[index_of_id(13)].name, "Locked Quads, multi- ock");
}

TEST(Catalogue, FamilyBits) {
  std::set<int> fish, wings, als, sk;
  for (int i = 0; i < 251; ++i) {
    const uint32_t f = methname[i].flags;
    EXPECT_FALSE(f & MF_RANK0) << i;
    if (f & MF_FISH) fish.insert(methname[i].id);
    if (f & MF_WINGS) wings.insert(methname[i].id);
    if (f & MF_ALS) als.insert(methname[i].id);
    if (f & MF_SKLOOP) sk.insert(methname[i].id);
  }
  std::set<int> want_fish, want_wings, want_als;
  for (int id = 109; id <= 147; ++id) want_fish.insert(id);
  for (int id = 50; id <= 98; ++id)
    if (id < 99) want_wings.insert(id);
  for (int id : {202, 203, 204, 205, 206, 207, 208, 209, 218, 219, 220, 221})
    want_als.insert(id);
  for (int id = 222; id <= 233; ++id) want_als.insert(id);
  EXPECT_EQ(fish, want_fish);
  EXPECT_EQ(wings, want_wings);
  EXPECT_EQ(als, want_als);
  EXPECT_EQ(sk, (std::set<int>{242, 243, 244, 245}));
}

TEST(Catalogue, CrossReferencesOfAFreshArrangement) {
  TestEngine te;
  default_arrangements(*te);
  load_cross_reference(*te);
  const MethodXref& x = te->solv.xref;
  EXPECT_EQ(x.ID2M[193], 181);  // the later of the two records
  EXPECT_EQ(x.ID2M[110], index_of_id(110));
  for (int id : {0, 165, 166, 252}) {
    EXPECT_EQ(x.ID2M[id], 0) << id;
    EXPECT_EQ(x.ID2U[id], 0) << id;
  }
  // Without a settings file every id sits at its record's catalogue position.
  for (int id = 1; id < 252; ++id)
    if (id != 165 && id != 166) EXPECT_EQ(x.ID2U[id], index_of_id(id)) << id;
  EXPECT_EQ(te.host.log_text(), "");
  // Invalid entries of the active arrangement are reported and skipped.
  te->defs.mor_set[5] = 0x4000;
  load_cross_reference_usr(*te);
  EXPECT_EQ(te.host.log_text(), "methodx id oor\n");
  EXPECT_EQ(methname[5].id, 4);
  EXPECT_EQ(x.ID2U[4], 0);
  EXPECT_EQ(method_state(*te, 110), MS_CHECKED);
}

// ---- the trees ----

class TreeTest : public ::testing::Test {
 protected:
  TestEngine te;
  void SetUp() override {
    default_arrangements(*te);
    load_cross_reference(*te);
    pop2_start_tree(*te);
  }
  MethodTree& tree(int arr) { return te->solv.xtree[arr]; }
  // The item of a method id (the first one in tree order).
  int item(int arr, int id) {
    for (int n : tree_order(tree(arr)))
      if (methname[tree(arr).items[n].cat].id == id) return n;
    return -1;
  }
  std::vector<int> order_ids(int arr) {
    std::vector<int> ids;
    for (int n : tree_order(tree(arr))) ids.push_back(methname[tree(arr).items[n].cat].id);
    return ids;
  }
};

TEST_F(TreeTest, FreshTreesShowTheCatalogueAllChecked) {
  EXPECT_EQ(te->defs.meth_total, 251);
  for (int a = 0; a < NARRANGE; ++a) {
    const MethodTree& t = tree(a);
    std::vector<int> order = tree_order(t);
    ASSERT_EQ(order.size(), 251u) << a;
    for (int p = 0; p < 251; ++p) {
      const TreeItem& it = t.items[order[p]];
      EXPECT_EQ(it.cat, p);
      EXPECT_EQ(it.state, MS_CHECKED);
      EXPECT_EQ(it.icon, it.folder ? ICON_FOLDER + 1 : 1);
    }
    EXPECT_EQ(t.items[t.root].text, arrangement_name(a));
    EXPECT_TRUE(t.items[t.root].bold);
  }
  // Kind-5 members hang under their category even after a subcategory.
  const MethodTree& t = tree(0);
  EXPECT_EQ(t.items[t.items[item(0, 97)].parent].cat, index_of_id(55));
  EXPECT_EQ(t.items[t.items[item(0, 96)].parent].cat, index_of_id(93));
  EXPECT_EQ(tree_depth(t, item(0, 110)), 2);
  EXPECT_EQ(tree_depth(t, item(0, 16)), 3);
}

TEST_F(TreeTest, StateCyclingOverASelectionAndItsSubtree) {
  const int fish = item(0, 109), xw = item(0, 110), sword = item(0, 111);
  // One method: 1 -> 2 (favoured); its folder becomes mixed with a favoured member.
  tree_cycle_state(*te, 0, {xw});
  EXPECT_EQ(tree(0).items[xw].state, MS_FAVOURED);
  EXPECT_EQ(tree(0).items[xw].icon, 2);
  EXPECT_EQ(tree(0).items[fish].icon, ICON_MIXED_FAV);
  EXPECT_EQ(tree(0).items[fish].state, MS_CHECKED);
  // Written through to User 1 and the active arrangement at once.
  EXPECT_EQ(te->defs.mor_usr1[index_of_id(110)], index_of_id(110) * 64 + 2);
  EXPECT_EQ(te->defs.mor_set[index_of_id(110)], index_of_id(110) * 64 + 2);
  EXPECT_EQ(method_state(*te, 110), MS_FAVOURED);
  // A mixed folder takes the first selected item's next state: 1 -> 2 for all.
  tree_cycle_state(*te, 0, {fish});
  for (int n : {fish, xw, sword}) EXPECT_EQ(tree(0).items[n].state, MS_FAVOURED);
  EXPECT_EQ(tree(0).items[fish].icon, ICON_FOLDER + 2);
  // 2 -> 0 -> 1 -> 2.
  for (int want : {0, 1, 2}) {
    tree_cycle_state(*te, 0, {sword, xw});
    EXPECT_EQ(tree(0).items[sword].state, want);
    EXPECT_EQ(tree(0).items[xw].state, want);
  }
  // The root reflects every leaf: mixed without... with favoured members.
  EXPECT_EQ(tree(0).items[tree(0).root].icon, ICON_MIXED_FAV);
  // The Default tree and User 2 are untouched.
  tree_cycle_state(*te, 2, {item(2, 110)});
  EXPECT_EQ(tree(2).items[item(2, 110)].state, MS_CHECKED);
  EXPECT_EQ(te->defs.mor_usr2[index_of_id(110)], index_of_id(110) * 64 + 1);
}

TEST_F(TreeTest, DragReordersWithinAParentOnly) {
  const std::vector<int> before = order_ids(0);
  // A method dropped on a method of another category: nothing changes.
  EXPECT_FALSE(tree_move(*te, 0, item(0, 110), item(0, 3)));
  EXPECT_EQ(tree_drag_cursor(tree(0), item(0, 110), item(0, 3)), DragCursor::NoEntry);
  EXPECT_FALSE(tree_move(*te, 0, tree(0).root, item(0, 1)));  // the root stays
  EXPECT_EQ(order_ids(0), before);
  // After a sibling: Swordfish behind Jellyfish.
  EXPECT_EQ(tree_drag_cursor(tree(0), item(0, 111), item(0, 112)), DragCursor::Arrow);
  EXPECT_TRUE(tree_move(*te, 0, item(0, 111), item(0, 112)));
  // On its own folder: Whales first.
  EXPECT_EQ(tree_drag_cursor(tree(0), item(0, 114), item(0, 109)), DragCursor::PointLeft);
  EXPECT_TRUE(tree_move(*te, 0, item(0, 114), item(0, 109)));
  std::vector<int> ids = order_ids(0);
  auto at = std::find(ids.begin(), ids.end(), 109) - ids.begin();
  EXPECT_EQ(std::vector<int>(ids.begin() + at, ids.begin() + at + 7),
            (std::vector<int>{109, 114, 110, 112, 111, 113, 115}));
  // The new order is the active arrangement's; ID2U follows.
  EXPECT_EQ(te->solv.xref.ID2U[114], at + 1);
  EXPECT_EQ(te->solv.xref.ID2U[111], at + 4);
  // Categories move among categories, with their whole subtree.
  EXPECT_TRUE(tree_move(*te, 0, item(0, 1), item(0, 246)));
  EXPECT_EQ(order_ids(0).back(), 6);
  EXPECT_EQ(te->solv.xref.ID2U[3], 246);
  // The Default tree cannot be edited.
  EXPECT_FALSE(tree_move(*te, 2, item(2, 111), item(2, 112)));
}

TEST_F(TreeTest, TheLaterTurbotChainItemDecidesItsPosition) {
  EXPECT_EQ(te->solv.xref.ID2U[193], 181);
  // Move the first "Grouped Turbot Chain" item behind "Branched Chains, Reduced".
  const int first = item(0, 193);
  EXPECT_TRUE(tree_move(*te, 0, first, item(0, 200)));
  std::vector<int> ids = order_ids(0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 193), 2);
  EXPECT_EQ(te->solv.xref.ID2U[193], std::find(ids.begin(), ids.end(), 200) - ids.begin() + 1);
}

// The ten images of a tree's image list, drawn at build time into the home
// directory's bitmaps folder: each a one-image 16 x 16 icon of 32-bit pixels
// with its mask (6 + 16 + 40 + 1024 + 64 bytes).
TEST(TreeIcons, TheTenIconsAreInTheHomeBitmaps) {
  const char* names[] = {"tree0",  "tree1",  "tree2",  "tree3",  "rtree0",
                         "rtree1", "rtree2", "rtree3", "rtree4", "yield"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const fs::path path = fs::path(KELVO_HOME_DIR) / "bitmaps" / (std::string(name) + ".ico");
    const std::string text = read_file(path.string());
    const std::vector<uint8_t> b(text.begin(), text.end());
    ASSERT_EQ(b.size(), 1150u);
    EXPECT_EQ(b[2] | b[3] << 8, 1);  // an icon
    EXPECT_EQ(b[4] | b[5] << 8, 1);  // one image
    EXPECT_EQ(b[6], 16);
    EXPECT_EQ(b[7], 16);
    EXPECT_EQ(b[12] | b[13] << 8, 32);
  }
}

TEST_F(TreeTest, SaveAndRestore) {
  tree_select(*te, 0);
  tree_cycle_state(*te, 0, {item(0, 110)});
  tree_move(*te, 0, item(0, 3), item(0, 2));
  const std::vector<int16_t> set(te->defs.mor_set, te->defs.mor_set + 256);
  tree_copy(*te, 0, TREE_SAVE);
  EXPECT_EQ(std::vector<int16_t>(te->defs.mor_usr2, te->defs.mor_usr2 + 256),
            std::vector<int16_t>(te->defs.mor_usr1, te->defs.mor_usr1 + 256));
  EXPECT_EQ(order_ids(1), order_ids(0));
  EXPECT_EQ(tree(1).items[item(1, 110)].state, MS_FAVOURED);
  EXPECT_EQ(std::vector<int16_t>(te->defs.mor_set, te->defs.mor_set + 256), set);
  tree_copy(*te, 0, TREE_RESTORE);
  EXPECT_EQ(tree(0).items[item(0, 110)].state, MS_CHECKED);
  EXPECT_EQ(te->defs.mor_set[index_of_id(3)], index_of_id(3) * 64 + 1);
  EXPECT_EQ(te->solv.xref.ID2U[3], index_of_id(3));
  EXPECT_EQ(te.host.log_text(), "User 1 saved to User 2\nUser 1 restored\n");
  // Neither works on the Default tree.
  tree_copy(*te, 2, TREE_SAVE);
  tree_copy(*te, 2, TREE_RESTORE);
  EXPECT_EQ(te.host.log_text(), "User 1 saved to User 2\nUser 1 restored\n");
}

// ---- the settings file ----

class SettingsFileTest : public TreeTest {
 protected:
  std::string home;
  void SetUp() override {
    home = make_temp_dir("xlogic");
    te->files.suddirname = home;
    TreeTest::SetUp();
  }
  void TearDown() override { fs::remove_all(home); }
};

TEST_F(SettingsFileTest, EditedArrangementsSurviveARestart) {
  tree_select(*te, 1);
  tree_cycle_state(*te, 1, {item(1, 25)});  // a folder: 1 -> 2 with its members
  tree_move(*te, 1, item(1, 41), item(1, 45));
  save_defs(*te);
  EXPECT_EQ(fs::file_size(home + "/xlogic.set"), static_cast<uintmax_t>(XLOGIC_BYTES));
  EXPECT_EQ(get_i32(reinterpret_cast<const uint8_t*>(read_file(home + "/xlogic.set").data()), 0),
            251);

  TestEngine again;
  again->files.suddirname = home;
  load_defs(*again);
  load_cross_reference(*again);
  MethodTree t;
  load_tree(*again, t, 251, 1);
  std::vector<int> a, b;
  for (int n : tree_order(t)) a.push_back(t.items[n].cat * 64 + t.items[n].state);
  for (int n : tree_order(tree(1))) b.push_back(tree(1).items[n].cat * 64 + tree(1).items[n].state);
  EXPECT_EQ(a, b);
  EXPECT_EQ(again->solv.xref.ID2U[41], te->solv.xref.ID2U[41]);
  EXPECT_EQ(method_state(*again, 26), MS_FAVOURED);
  EXPECT_EQ(again.host.log_text(), "");
}

TEST_F(SettingsFileTest, DamagedFileIsReadWithinBounds) {
  // User 1: entry 3 points past the catalogue, entry 4 is invalid, entry 6
  // names a kind-3-free record twice; mor_set holds an invalid entry. The file
  // ends before User 2.
  std::string bytes(1544 + 10, '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  for (int k = 0; k < 256; ++k) {
    put_i16(p, 8 + 2 * k, static_cast<int16_t>(64 * k + 1));
    put_i16(p, 520 + 2 * k, static_cast<int16_t>(64 * k + 1));
    put_i16(p, 1032 + 2 * k, static_cast<int16_t>(64 * k + 1));
  }
  put_u16(p, 1032 + 2 * 3, 252 * 64 + 1);
  put_u16(p, 1032 + 2 * 4, 0xFFFF);
  put_u16(p, 520 + 2 * 9, 0x7000);
  write_file(home + "/xlogic.set", bytes);

  TestEngine again;
  again->files.suddirname = home;
  ASSERT_EQ(read_arrangements(*again, home + "/xlogic.set"), 1);
  load_cross_reference(*again);
  EXPECT_EQ(again.host.log_text(), "methodx id oor\n");
  EXPECT_EQ(again->solv.xref.ID2U[9], 0);
  // The bad entries become locked items in the current folder.
  MethodTree t;
  load_tree(*again, t, 251, 0);
  EXPECT_EQ(again.host.log_text(), "methodx id oor\nsettings oor\nsettings oor\n");
  std::vector<int> order = tree_order(t);
  ASSERT_EQ(order.size(), 251u);
  for (int p : {3, 4}) {
    EXPECT_EQ(t.items[order[p]].cat, 0);
    EXPECT_EQ(t.items[order[p]].state, MS_LOCKED);
    EXPECT_EQ(t.items[order[p]].icon, ICON_LOCKED);
    EXPECT_EQ(t.items[t.items[order[p]].parent].cat, 1);  // under "Singles"
  }
  // A locked item never changes state.
  again->solv.xtree[0] = t;
  tree_cycle_state(*again, 0, {order[3]});
  EXPECT_EQ(again->solv.xtree[0].items[order[3]].state, MS_LOCKED);
  tree_cycle_state(*again, 0, {order[1]});  // "Singles": its locked members stay
  EXPECT_EQ(again->solv.xtree[0].items[order[2]].state, MS_FAVOURED);
  EXPECT_EQ(again->solv.xtree[0].items[order[3]].state, MS_LOCKED);
  // User 2 was cut short: its entries past the file's end kept the marker at 23.
  EXPECT_EQ(again->defs.mor_usr2[23], 1234);
}

TEST_F(SettingsFileTest, ReadingAnArbitraryPath) {
  EXPECT_EQ(read_arrangements(*te, home + "/missing.set"), 0);
  EXPECT_EQ(te->defs.mor_usr2[200], 64 * 200 + 1);
  std::string bytes(XLOGIC_BYTES, '\0');
  put_i16(reinterpret_cast<uint8_t*>(bytes.data()), 1544 + 2 * 7, 7 * 64 + 2);
  write_file(home + "/x.set", bytes);
  EXPECT_EQ(read_arrangements(*te, home + "/x.set"), 1);
  EXPECT_EQ(te->defs.mor_usr2[7], 7 * 64 + 2);
  EXPECT_EQ(te->defs.mor_usr2[8], 0);
}

TEST_F(SettingsFileTest, WhatIsNotASettingsFileIsRefusedWhole) {
  std::string head(8, '\0');
  put_i32(reinterpret_cast<uint8_t*>(head.data()), 0, 251);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directory(p); }},
      {"an empty file", [](const std::string& p) { write_file(p, ""); }},
      {"a text", [](const std::string& p) { write_file(p, std::string(300, 'x') + "\n"); }},
      {"a head alone", [&](const std::string& p) { write_file(p, head); }},
      {"one byte too many", [&](const std::string& p) { write_file(p, std::string(2057, '\0')); }},
      {"a method count above 256",
       [&](const std::string& p) {
         std::string b(XLOGIC_BYTES, '\0');
         put_i32(reinterpret_cast<uint8_t*>(b.data()), 0, 4000);
         write_file(p, b);
       }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = home + "/bad.set";
    fs::remove_all(path);
    c.make(path);
    TestEngine t;
    default_arrangements(*t);
    t->defs.mor_usr1[5] = 77;
    EXPECT_EQ(read_arrangements(*t, path), -1);
    EXPECT_EQ(t->defs.mor_usr1[5], 77);
    EXPECT_EQ(t->defs.mor_usr1[23], 64 * 23 + 1);
    EXPECT_EQ(t->defs.mor_def[0], 1);
    // In the home directory it gives the default arrangements and one note.
    fs::remove_all(home + "/xlogic.set");
    fs::rename(path, home + "/xlogic.set");
    write_file(home + "/kelvo.dfs", std::string(808, '\0'));
    TestEngine h;
    h->files.suddirname = home;
    ASSERT_EQ(load_defs(*h), 1);
    EXPECT_EQ(h->defs.mor_usr1[23], 64 * 23 + 1);
    EXPECT_NE(h.host.log_text().find("is not a logic settings file"), std::string::npos);
    EXPECT_EQ(h.host.log_text().find("oor"), std::string::npos);
  }
}

}  // namespace
}  // namespace kelvo::test
