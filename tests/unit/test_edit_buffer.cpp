// The logic edit buffer: appending paths, duplicate and superset rejection,
// the full buffer, set toggling, cleaning, the candidate-mode half rule,
// compacting and decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/edit_buffer.h"
#include "control/menu_settings.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;

// Each test gets a fresh engine. Its cube has every candidate live, and gr_startup has emptied the
// edit buffer. b aliases the engine's ebuf, so tests read buffer fields directly.
struct Buffer : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;
  EditBuffer& b = e.ebuf;
  void SetUp() override {
    // Set liveness matters here: cleaning and the candidate-mode half rule read it from G99, and
    // kill_candidates later empties a set by overwriting these bytes.
    std::memset(e.cube.G99, CUBE_LIVE, NCAND);  // an empty grid: every candidate live
    gr_startup(e);
  }
  // Wraps insert_path_busx with counts taken from the vectors. The default flags of 3 keep the
  // duplicate check on, while flags 0 skip it. The tests read the return as 0 stored, 1 same
  // truths, 2 contains a stored path and 3 buffer full.
  int insert(const Ids& truths, const Ids& links = {}, uint32_t flags = 3) {
    return insert_path_busx(e, truths.data(), links.data(), static_cast<int>(truths.size()),
                            static_cast<int>(links.size()), flags);
  }
  int nspath() const { return e.loop.g_pathcount; }
  // Decodes the path's truth bitmap by testing every set id below NSETID, so the result is always
  // in ascending order whatever order the ids went in.
  Ids truths_of(int path) {
    Ids out;
    for (int s = 0; s < NSETID; ++s)
      if (bu_test(path_truths(b, path), s)) out.push_back(static_cast<uint16_t>(s));
    return out;
  }
  Ids links_of(int path) {
    Ids out;
    for (int s = 0; s < NSETID; ++s)
      if (bu_test(path_links(b, path), s)) out.push_back(static_cast<uint16_t>(s));
    return out;
  }
  // Writes CUBE_FALSE to all nine members of the set, leaving it with no live candidate.
  void kill_candidates(int set) {
    for (int k = 0; k < 9; ++k) e.cube.G99[bu_member(set, k)] = CUBE_FALSE;
  }
};

// ---- duplicate and superset rejection ----

struct DupCase {
  const char* name;
  Ids existing;
  Ids fresh;
  Ids fresh_links;
  // The return expected from inserting fresh. Only the truths take part: the first case passes the
  // same three ids reordered, plus a link, and is still a duplicate.
  int expect;
};

// Every case restarts the buffer, so one rejection leaves the count at 1 and an acceptance makes
// it 2. For example, fresh {3, 90, 170} holds the stored {3, 90} and is refused with 2, whereas
// fresh {3, 90} under a stored {3, 90, 170} is stored.
TEST_F(Buffer, DuplicateAndSupersetRejection) {
  const DupCase cases[] = {
      {"same truths, other links", {3, 90, 170}, {170, 3, 90}, {250}, 1},
      {"contains a smaller path", {3, 90}, {3, 90, 170}, {}, 2},
      {"fewer truths than a path", {3, 90, 170}, {3, 90}, {}, 0},
      {"same count, disjoint", {3, 90}, {4, 91}, {}, 0},
      // Same 16-bit words, so the signatures agree: only the bitmaps tell them apart.
      {"same signature, other sets", {0, 1}, {0, 2}, {}, 0},
      {"signature inside, sets not", {1}, {0, 2}, {}, 0},
      {"far ids", {323}, {0, 323}, {}, 2},
  };
  for (const DupCase& c : cases) {
    gr_startup(e);
    ASSERT_EQ(insert(c.existing), 0) << c.name;
    EXPECT_EQ(insert(c.fresh, c.fresh_links), c.expect) << c.name;
    EXPECT_EQ(nspath(), c.expect ? 1 : 2) << c.name;
  }
}

TEST_F(Buffer, RejectedSlotIsReusedAndCheckIsOptional) {
  ASSERT_EQ(insert({10, 20}), 0);
  EXPECT_EQ(insert({10, 20}), 1);
  EXPECT_EQ(insert({10, 20}, {}, 0), 0);  // without the check it goes in
  EXPECT_EQ(nspath(), 2);
  // The rejected duplicate took no counted slot, so {5} becomes path 2 after the two stored copies
  // of {10, 20}.
  ASSERT_EQ(insert({5}), 0);  // overwrites nothing that counted
  EXPECT_EQ(truths_of(2), (Ids{5}));
  EXPECT_EQ(b.g_pid, 3);
}

// new_path appends a path with no truths. Such an empty path must not count as a subset of {7, 8},
// or that insert would return 2.
TEST_F(Buffer, PathWithoutTruthsContainsNothing) {
  ASSERT_EQ(new_path(e, 1), 1);
  EXPECT_EQ(insert({7, 8}), 0);
}

// Property check on path_signature: each bit in a subset's signature must also be in the
// superset's signature, which lets the signature serve as a quick filter before the bitmaps are
// compared. The fixed seed keeps the rounds repeatable. Each of the 325 ids joins big with chance
// 1 in 7, and small takes about half of those.
TEST_F(Buffer, SignatureOfASubsetIsASubset) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 500; ++round) {
    uint8_t big[BUSIZE] = {}, small[BUSIZE] = {};
    for (int s = 0; s < 325; ++s)
      if (rng() % 7 == 0) {
        bu_set(big, s);
        if (rng() % 2) bu_set(small, s);
      }
    const uint64_t sb = path_signature(big), ss = path_signature(small);
    ASSERT_EQ(ss & ~sb, 0u) << "round " << round;
  }
}

// Four ids with a count of 3: under PF_SAVED the fourth entry, 77, becomes the trail. saved keeps
// the truths in the order given, so 40 comes first. PF_INSERTED is added to the flags, and busp
// advances by one BUPAIR.
TEST_F(Buffer, InsertRecordsListsRankAndSavedTruths) {
  const Ids truths = {40, 12, 200, 77};  // entry after the last truth: 77
  ASSERT_EQ(insert_path_busx(e, truths.data(), Ids{100, 101}.data(), 3, 2, PF_SAVED), 0);
  const SudPath& p = b.sudpath[0];
  EXPECT_EQ(p.nsets, 3);
  EXPECT_EQ(p.nlsets, 2);
  EXPECT_EQ(p.rank, -1);
  EXPECT_EQ(p.nsaved, 3);
  EXPECT_EQ(p.saved[0], 40);
  EXPECT_EQ(p.trail, 77);
  EXPECT_EQ(p.flags, PF_SAVED | PF_INSERTED);
  EXPECT_EQ(b.busp, BUPAIR);
}

// Ids at or above 325 (325, 999, 65535 among the truths; 511 and 325 among the links) are dropped
// silently, not rejected.
TEST_F(Buffer, IdsOutsideTheBitmapAreIgnored) {
  ASSERT_EQ(insert({5, 325, 999, 65535}, {511, 6, 325}, 0), 0);
  EXPECT_EQ(truths_of(0), (Ids{5}));
  EXPECT_EQ(links_of(0), (Ids{6}));
}

// ---- the full buffer ----

TEST_F(Buffer, The4999thPathIsStoredThenTheBufferRefuses) {
  // exitflag 0 stands for a running search, so the test can see the full buffer raise it to 1.
  e.loop.exitflag = 0;  // a search runs
  // Fills all but one slot with the check off; flags 0 keep the fill linear in MAXPATHS.
  for (int i = 0; i < MAXPATHS - 1; ++i) {
    const uint16_t t[2] = {static_cast<uint16_t>(i % 324), static_cast<uint16_t>(i / 324)};
    ASSERT_EQ(insert_path_busx(e, t, nullptr, 2, 0, 0), 0) << i;
  }
  EXPECT_EQ(e.loop.exitflag.load(), 0);
  EXPECT_EQ(t.host.log_text().find("MAX_PATHa"), std::string::npos);

  // The last slot still accepts a path. Only after storing it does the buffer set exitflag and log
  // "MAX_PATHa".
  EXPECT_EQ(insert({1, 2, 3}, {}, 0), 0);
  EXPECT_EQ(nspath(), MAXPATHS);
  EXPECT_EQ(truths_of(MAXPATHS - 1), (Ids{1, 2, 3}));
  EXPECT_EQ(e.loop.exitflag.load(), 1);
  EXPECT_NE(t.host.log_text().find("MAX_PATHa\n"), std::string::npos);

  // Once full, every way of adding fails: new_path returns 0, insert returns 3, reinsert_path
  // returns 0, and the count stays at MAXPATHS.
  EXPECT_EQ(new_path(e, 1), 0);
  EXPECT_EQ(insert({4}, {}, 0), 3);
  EXPECT_EQ(reinsert_path(e, 0, 1), 0);
  EXPECT_EQ(nspath(), MAXPATHS);
}

// new_path appends an empty path, makes it current, and points buset and g_can at its storage.
// busp moves on by one pair. Lflag entries lose LF_USER but keep LF_ACTIVE, as entry 9 shows.
TEST_F(Buffer, NewPathAppendsAndSelects) {
  ASSERT_EQ(insert({1}), 0);
  b.Lflag[9] = LF_USER | LF_ACTIVE;
  ASSERT_EQ(new_path(e, 1), 1);
  EXPECT_EQ(nspath(), 2);
  EXPECT_EQ(e.cs.g_pathno, 1);
  EXPECT_EQ(b.buset, path_truths(b, 1));
  EXPECT_EQ(b.g_can, b.sudpath[1].can);
  EXPECT_EQ(b.busp, 2 * BUPAIR);
  EXPECT_EQ(b.Lflag[9], LF_ACTIVE);
  EXPECT_TRUE(truths_of(1).empty());
}

// ---- toggling sets ----

struct ToggleCase {
  const char* name;
  Ids truths, links;
  int id, kind;
};

// Each set is toggled twice on path 0, and the stored bitmap pair must come back byte for byte.
// After a toggle that places the set, the set must be absent from the opposite bitmap, so one id
// is never both truth and link.
TEST_F(Buffer, TogglingTwiceRestoresAndKindsExcludeEachOther) {
  const ToggleCase cases[] = {
      {"new truth", {1}, {2}, 50, 0},         {"new link", {1}, {2}, 50, 1},
      {"truth removed", {1, 50}, {2}, 50, 0}, {"link removed", {1}, {2, 50}, 50, 1},
      {"virtual set", {1}, {}, VSET, 0},
  };
  for (const ToggleCase& c : cases) {
    gr_startup(e);
    ASSERT_EQ(insert(c.truths, c.links, 0), 0);
    select_path(e, 0);
    const std::vector<uint8_t> before(path_truths(b, 0), path_truths(b, 0) + BUPAIR);
    const int first = _place_one_set(e, c.id, c.kind);
    // Kind 0 places a truth, so the opposite bitmap is buseto (the links); kind 1 places a link,
    // so it is buset.
    const uint8_t* other = c.kind ? b.buset : b.buseto;
    if (first) {
      EXPECT_FALSE(bu_test(other, c.id)) << c.name;
    }
    _place_one_set(e, c.id, c.kind);
    const std::vector<uint8_t> after(path_truths(b, 0), path_truths(b, 0) + BUPAIR);
    EXPECT_EQ(before, after) << c.name;
  }
}

// place_one_set moves 60 out of the links into the truths, returns 1, and requests analysis
// through the O_ANALYSE bit of o_command.
TEST_F(Buffer, PlacingATruthTakesItOutOfTheLinks) {
  ASSERT_EQ(insert({1}, {60}, 0), 0);
  select_path(e, 0);
  EXPECT_EQ(place_one_set(e, 60, 0), 1);
  EXPECT_EQ(truths_of(0), (Ids{1, 60}));
  EXPECT_TRUE(links_of(0).empty());
  EXPECT_TRUE(e.loop.o_command.load() & O_ANALYSE);
}

// ---- cleaning ----

TEST_F(Buffer, Cleaning) {
  // Truth: row 1 digit 1 (id 0). Column 1 digit 1 (81) shares r1c1; column 5
  // digit 2 (85 + ...) shares nothing with it.
  const int row1d1 = 0, col1d1 = 81, col5d2 = 81 + 9 * 4 + 1, cell99 = 162 + 80;
  // Cleaning must keep col1d1, which meets the truth at r1c1, and drop col5d2, which shares no
  // candidate with row 1.
  ASSERT_EQ(insert({row1d1}, {col1d1, col5d2}, 0), 0);
  select_path(e, 0);
  // Putting the truth id among the links too gives an overlap; after cleaning, that id remains
  // only as a truth.
  bu_set(b.buseto, row1d1);  // overlap
  clean_busets(e);
  EXPECT_EQ(truths_of(0), (Ids{row1d1}));
  EXPECT_EQ(links_of(0), (Ids{static_cast<uint16_t>(col1d1)}));

  // A link touching only the virtual set stays.
  bu_set(b.buseto, cell99);
  e.cube.G99[728] |= CUBE_VIRTUAL;
  clean_busets(e);
  EXPECT_TRUE(bu_test(b.buseto, cell99));
  // Once the virtual flag is gone, the r9c9 link shares nothing with the truths or the virtual set
  // and is pruned on the next clean.
  e.cube.G99[728] &= static_cast<uint8_t>(~CUBE_VIRTUAL);
  clean_busets(e);
  EXPECT_FALSE(bu_test(b.buseto, cell99));

  // An emptied set leaves both bitmaps.
  kill_candidates(row1d1);
  clean_busets(e);
  EXPECT_TRUE(truths_of(0).empty());
  EXPECT_TRUE(links_of(0).empty());
}

// ---- candidate mode ----

struct HalfCase {
  int live, drawn, expect_drawn;
};

// A set toggle in candidate mode cuts every drawn member when more than half of its live members
// are drawn, and otherwise draws all live members. With 5 live: 3 drawn gives 0, 2 drawn gives 5.
// With 4 live: 2 drawn is exactly half, so all 4 are drawn. The log then holds "Put" or "Cut"
// under OPT_DETAIL.
TEST_F(Buffer, CandidateModeHalfRule) {
  const HalfCase cases[] = {{5, 3, 0}, {5, 2, 5}, {4, 2, 4}, {4, 3, 0}, {1, 0, 1}, {1, 1, 0}};
  // Set 162 is cell r1c1; its members are that cell's nine digits, and the first live ones of them
  // are kept live.
  const int set = 162;  // cell r1c1
  for (const HalfCase& c : cases) {
    gr_startup(e);
    for (int k = 0; k < 9; ++k) e.cube.G99[bu_member(set, k)] = k < c.live ? CUBE_LIVE : CUBE_FALSE;
    ASSERT_EQ(new_path(e, 1), 1);
    // Clears the new path's candidate bitmap (CANWORDS words of 4 bytes) before drawing the first
    // drawn members.
    std::memset(b.g_can, 0, CANWORDS * 4);
    for (int k = 0; k < c.drawn; ++k) can_set(b.g_can, bu_member(set, k));
    e.cs.a_options = OPT_CANDS | OPT_DETAIL;
    EXPECT_EQ(_place_one_set(e, set, 0), 0);
    int drawn = 0;
    for (int n = 0; n < NCAND; ++n) drawn += can_test(b.g_can, n);
    EXPECT_EQ(drawn, c.expect_drawn) << c.live << "/" << c.drawn;
    const char* verb = c.expect_drawn ? "Put" : "Cut";
    EXPECT_NE(t.host.log_text().find(verb), std::string::npos);
  }
}

// In candidate mode a link draws only the pointed candidate g_ptrcand and flags it CUBE_NODE in
// the cube. g_prevcand 700 is not a member of set 0, so it adds nothing.
TEST_F(Buffer, CandidateModeLinkTakesOnlyThePointedCandidates) {
  ASSERT_EQ(new_path(e, 1), 1);
  e.cs.a_options = OPT_CANDS;
  b.g_ptrcand = bu_member(0, 3);
  b.g_prevcand = 700;  // not in the set: ignored
  _place_one_set(e, 0, 1);
  EXPECT_TRUE(can_test(b.g_can, bu_member(0, 3)));
  EXPECT_FALSE(can_test(b.g_can, bu_member(0, 4)));
  EXPECT_TRUE(e.cube.G99[bu_member(0, 3)] & CUBE_NODE);
}

// make_node returns 0 for indices outside 0..728. A valid index toggles its bit in g_can and
// returns 1 both ways. Here 81*2+9*3+4 = 193 is digit 5 at r3c4, logged as "Put (5)r3c4" and then
// "Cut (5)r3c4".
TEST_F(Buffer, MakeNode) {
  ASSERT_EQ(new_path(e, 1), 1);
  EXPECT_EQ(make_node(e, 729), 0);
  EXPECT_EQ(make_node(e, -1), 0);
  e.cs.a_options |= OPT_DETAIL;
  EXPECT_EQ(make_node(e, 81 * 2 + 9 * 3 + 4), 1);
  EXPECT_TRUE(can_test(b.g_can, 81 * 2 + 9 * 3 + 4));
  EXPECT_NE(t.host.log_text().find("Put (5)r3c4\n"), std::string::npos);
  EXPECT_EQ(make_node(e, 81 * 2 + 9 * 3 + 4), 1);
  EXPECT_NE(t.host.log_text().find("Cut (5)r3c4\n"), std::string::npos);
}

// ---- compacting ----

TEST_F(Buffer, ClearBufferWithOnePathChangesNothing) {
  // With a single path there is nothing to compact, so no "Cleaup" message is logged and the count
  // stays at 1.
  ASSERT_EQ(insert({3}), 0);
  clear_buffer(e);
  EXPECT_EQ(nspath(), 1);
  EXPECT_EQ(t.host.log_text().find("Cleaup"), std::string::npos);
}

// Compacting keeps only the current path, index 1 ({4}, link 13). It moves to index 0 with its
// kill count and flags, its bitmap offsets reset to 0 and BUSIZE, and busp set to one pair. The
// kept path still takes part in duplicate rejection.
TEST_F(Buffer, ClearBufferKeepsTheCurrentPathAsPathZero) {
  ASSERT_EQ(insert({3}), 0);
  ASSERT_EQ(insert({4}, {13}), 0);
  ASSERT_EQ(insert({5}), 0);
  e.cs.g_pathno = 1;
  b.sudpath[1].nkill = 7;
  b.sudpath[1].flags |= PF_ELIMS | PF_ANALYSED;
  clear_buffer(e);
  EXPECT_EQ(nspath(), 1);
  EXPECT_EQ(e.cs.g_pathno, 0);
  EXPECT_EQ(truths_of(0), (Ids{4}));
  EXPECT_EQ(links_of(0), (Ids{13}));
  EXPECT_EQ(b.sudpath[0].nkill, 7);
  EXPECT_TRUE(b.sudpath[0].flags & PF_ELIMS);
  EXPECT_EQ(b.sudpath[0].bset, 0);
  EXPECT_EQ(b.sudpath[0].bseto, BUSIZE);
  EXPECT_EQ(b.busp, BUPAIR);
  EXPECT_EQ(b.buset, path_truths(b, 0));
  EXPECT_NE(t.host.log_text().find("Cleaup Edit buffer\n"), std::string::npos);
  EXPECT_EQ(insert({4}), 1);  // the kept path still rejects its duplicate
}

// gr_startup resets the count, the current path, busp, the Lflag entries and g_path_dup, sets
// g_pid to -1, and points g_can back at path 0's candidate storage.
TEST_F(Buffer, GrStartupEmptiesTheBuffer) {
  ASSERT_EQ(insert({3}), 0);
  b.Lflag[3] = 0xFFFF;
  b.g_path_dup = 4;
  gr_startup(e);
  EXPECT_EQ(nspath(), 0);
  EXPECT_EQ(e.cs.g_pathno, 0);
  EXPECT_EQ(b.busp, 0);
  EXPECT_EQ(b.Lflag[3], 0);
  EXPECT_EQ(b.g_path_dup, 0);
  EXPECT_EQ(b.g_pid, -1);
  EXPECT_EQ(b.g_can, b.sudpath[0].can);
}

// ---- decoding ----

TEST_F(Buffer, DecodeOrderAndRev) {
  // get_buedit decodes the bitmaps into ssd and lsd in ascending order and stores the passed flag
  // in each link's Lflag entry. GB_REVERSE reverses only the truths; the links stay ascending.
  ASSERT_EQ(insert({200, 5, 100}, {250, 90}, 0), 0);
  SudPath& p = b.sudpath[0];
  get_buedit(e, p, LF_ACTIVE);
  EXPECT_EQ(Ids(&b.ssd[p.ssets], &b.ssd[p.ssets] + p.nsets), (Ids{5, 100, 200}));
  EXPECT_EQ(Ids(&b.lsd[p.lsets], &b.lsd[p.lsets] + p.nlsets), (Ids{90, 250}));
  EXPECT_EQ(b.Lflag[90], LF_ACTIVE);
  get_buedit(e, p, GB_REVERSE);
  EXPECT_EQ(Ids(&b.ssd[p.ssets], &b.ssd[p.ssets] + p.nsets), (Ids{200, 100, 5}));
  EXPECT_EQ(Ids(&b.lsd[p.lsets], &b.lsd[p.lsets] + p.nlsets), (Ids{250, 90}));
}

// 310 truths are stored, but decoding stops at 300 and logs the "GBg:sets>max sets" message.
TEST_F(Buffer, DecodeCapsAt300) {
  Ids all;
  for (uint16_t s = 0; s < 310; ++s) all.push_back(s);
  ASSERT_EQ(insert(all, {}, 0), 0);
  get_buedit(e, b.sudpath[0], 0);
  EXPECT_EQ(b.sudpath[0].nsets, 300);
  EXPECT_NE(t.host.log_text().find("GBg:sets>max sets\n"), std::string::npos);
}

// With a candidate flagged virtual and g_vapply set, the virtual set is decoded as one extra truth
// only while OPT_VIRTUAL is in a_options, giving nsets 2 and then 1.
TEST_F(Buffer, VirtualSetJoinsTheTruthsOnlyWhenApplied) {
  ASSERT_EQ(insert({5}), 0);
  e.cube.G99[0] |= CUBE_VIRTUAL;
  e.cs.g_vapply = 1;
  e.cs.a_options |= OPT_VIRTUAL;
  get_buedit(e, b.sudpath[0], 0);
  EXPECT_EQ(b.sudpath[0].nsets, 2);
  e.cs.a_options &= ~OPT_VIRTUAL;
  get_buedit(e, b.sudpath[0], 0);
  EXPECT_EQ(b.sudpath[0].nsets, 1);
}

// ---- the scratch pair, undo, cell menu ----

TEST_F(Buffer, ReinsertFromTheScratchPair) {
  // reinsert_path(e, 0, 1) with an empty buffer builds path 0 from the scratch pair in cs. The
  // link gets LF_ACTIVE, and cube candidates flagged CUBE_NODE (index 17) enter the path's
  // candidate bitmap.
  bu_set(e.cs._buset, 30);
  bu_set(e.cs._buseto, 31);
  e.cube.G99[17] |= CUBE_NODE;
  EXPECT_EQ(reinsert_path(e, 0, 1), 1);
  EXPECT_EQ(nspath(), 1);
  EXPECT_EQ(truths_of(0), (Ids{30}));
  EXPECT_EQ(links_of(0), (Ids{31}));
  EXPECT_EQ(b.sudpath[0].rank, RANK_UNKNOWN);
  EXPECT_EQ(b.sudpath[0].flags, PF_INSERTED);
  EXPECT_TRUE(b.Lflag[31] & LF_ACTIVE);
  EXPECT_TRUE(can_test(b.sudpath[0].can, 17));
  // Re-analysis request on an existing path: the stale rank goes, the path is analysed afresh.
  b.sudpath[0].flags |= PF_ANALYSED;
  b.sudpath[0].rank = 2;
  EXPECT_EQ(reinsert_path(e, 0, 0), 1);
  EXPECT_EQ(b.sudpath[0].rank, RANK_UNKNOWN);
  EXPECT_TRUE(b.sudpath[0].flags & PF_ANALYSED);
}

// Decoding with flag 0 leaves both links inactive; only link 2 is then made active.
// send_path_to_buffer appends a path holding every truth but only the active links, and makes that
// path current.
TEST_F(Buffer, SendPathToBufferCopiesTruthsAndActiveLinks) {
  ASSERT_EQ(insert({1}, {2, 3}, 0), 0);
  SudPath& p = b.sudpath[0];
  get_buedit(e, p, 0);
  b.Lflag[2] |= LF_ACTIVE;
  send_path_to_buffer(e);
  EXPECT_EQ(nspath(), 2);
  EXPECT_EQ(e.cs.g_pathno, 1);
  EXPECT_EQ(truths_of(1), (Ids{1}));
  EXPECT_EQ(links_of(1), (Ids{2}));
}

TEST_F(Buffer, UndoHooksRoundTrip) {
  // With PF_SAVED the entry after the last truth is read as the trail.
  const uint16_t truths[] = {1, 2, 3};
  const uint16_t links[] = {3};
  // A count of 2 makes the third entry, 3, the trail. The saved logic state reports udnt 2, and
  // restoring it undoes the later placement of truth 100 while keeping nsaved at 2.
  ASSERT_EQ(insert_path_busx(e, truths, links, 2, 1, PF_SAVED), 0);
  UdLogic saved;
  ud_save_logic(e, saved);
  EXPECT_EQ(saved.udnt, 2);
  select_path(e, 0);
  _place_one_set(e, 100, 0);
  ud_restore_logic(e, saved);
  EXPECT_EQ(truths_of(0), (Ids{1, 2}));
  EXPECT_EQ(links_of(0), (Ids{3}));
  EXPECT_EQ(b.sudpath[0].nsaved, 2);
}

// Menu items are coded as 5 times the group plus the index within it. The same RC-plane item adds
// 18 truths and then removes them, logging "on" and "off".
TEST_F(Buffer, CellMenuPlanesAndClear) {
  ASSERT_EQ(new_path(e, 1), 1);
  e.cube.cur3d[81 * 2 + 9 * 3 + 4] = 1;  // one marked candidate: r3c4, digit 5
  e.cs.a_options = OPT_TRUTHS;
  ped_add_set_at(e, 4 * 5 + 0, 2, 3, 4);  // RC plane of digit 5
  EXPECT_EQ(truths_of(0).size(), 18u);
  EXPECT_NE(t.host.log_text().find("Set RC plane 5 on\n"), std::string::npos);
  ped_add_set_at(e, 4 * 5 + 0, 2, 3, 4);
  EXPECT_TRUE(truths_of(0).empty());
  EXPECT_NE(t.host.log_text().find("Set RC plane 5 off\n"), std::string::npos);

  ped_add_set_at(e, 0 * 5 + 2, 2, 3, 4);  // cell r3c4 as a truth
  // Cell sets start at 162, so r3c4 is 162+9*2+3 = 183. The row item instead marks row 3 digit 5,
  // set 9*2+4 = 22, with LF_USER.
  EXPECT_EQ(truths_of(0), (Ids{162 + 9 * 2 + 3}));
  ped_add_set_at(e, 2 * 5 + 0, 2, 3, 4);  // mark row 3 digit 5
  EXPECT_EQ(b.Lflag[9 * 2 + 4], LF_USER);
  ped_add_set_at(e, 0 * 5 + 4, 2, 3, 4);  // "Clear All" truths and links
  EXPECT_TRUE(truths_of(0).empty());
  ped_add_set_at(e, 25, 2, 3, 4);  // out of range: nothing
}

// bu_candset(n, k) for k 0..3 names the four sets holding candidate n, here 364. clear_can_sets
// drops every one of them from the truths and links, leaves the unrelated 7, and ignores 729 as
// out of range.
TEST_F(Buffer, ClearCanSetsDropsTheCandidatesFourSets) {
  const int n = 81 * 4 + 9 * 4 + 4;  // r5c5 digit 5
  ASSERT_EQ(insert({bu_candset(n, 0), bu_candset(n, 2), 7}, {bu_candset(n, 3)}, 0), 0);
  select_path(e, 0);
  clear_can_sets(e, n);
  EXPECT_EQ(truths_of(0), (Ids{7}));
  EXPECT_TRUE(links_of(0).empty());
  clear_can_sets(e, 729);  // ignored
}

// Converting truth set 0 to nodes draws all nine members into path 0's candidate bitmap and flags
// each one CUBE_NODE. cand_to_cube later drops members that are no longer live.
TEST_F(Buffer, ModeConversionsBetweenSetsAndCandidates) {
  ASSERT_EQ(insert({0}), 0);  // row 1 digit 1
  e.cs.g_pathno = 0;
  switch_to_nodes(e, OPT_TRUTHS);
  for (int k = 0; k < 9; ++k) {
    EXPECT_TRUE(can_test(b.sudpath[0].can, bu_member(0, k)));
    EXPECT_TRUE(e.cube.G99[bu_member(0, k)] & CUBE_NODE);
  }
  e.cube.G99[bu_member(0, 0)] = CUBE_FALSE;  // no longer live: dropped from the drawing
  cand_to_cube(e, 0);
  EXPECT_FALSE(can_test(b.sudpath[0].can, bu_member(0, 0)));
}

// Choosing a mode in the menu converts the current path into that mode's form.
TEST_F(Buffer, ChoosingAModeConvertsTheCurrentPath) {
  ASSERT_EQ(insert({0}), 0);  // row 1 digit 1
  e.cs.g_pathno = 0;
  // No search is running, so the menu can act on the path right away.
  e.loop.exitflag = 1;  // idle
  e.cs.a_options = (e.cs.a_options & ~OPT_MODE_ALL) | OPT_TRUTHS;
  // Picking candidate mode switches a_options and draws row 1's nine candidates. Picking it again
  // pushes no undo step. Going back to truths pushes exactly one step and keeps truth 0.
  menu_setup(e, MODE_CANDIDATE_IDS[0], true);
  EXPECT_EQ(e.cs.a_options & OPT_MODE_ALL, OPT_CANDS);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(can_test(b.sudpath[0].can, bu_member(0, k))) << k;
  const int before = e.undo.ud_size;
  menu_setup(e, MODE_CANDIDATE_IDS[1], true);  // the same mode again: nothing to convert
  EXPECT_EQ(e.undo.ud_size, before);
  menu_setup(e, MODE_TRUTH_IDS[0], true);  // back to truths: one undo step, truths kept
  EXPECT_EQ(e.cs.a_options & OPT_MODE_ALL, OPT_TRUTHS);
  EXPECT_EQ(e.undo.ud_size, before + 1);
  EXPECT_EQ(truths_of(0), (Ids{0}));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// step_path moves g_pathno by delta, clamped to 0..count-1. From 0 the steps give 1, 2, then 2
// again; -50 gives 0, -1 stays at 0, and +50 gives 2.
TEST_F(Buffer, StepPathStaysInsideTheBuffer) {
  ASSERT_EQ(insert({1}), 0);
  ASSERT_EQ(insert({2}), 0);
  ASSERT_EQ(insert({3}), 0);
  ASSERT_EQ(nspath(), 3);
  e.cs.g_pathno = 0;
  const struct {
    int delta, expect;
  } steps[] = {{1, 1}, {1, 2}, {1, 2}, {-50, 0}, {-1, 0}, {50, 2}};
  for (const auto& s : steps) {
    step_path(e, s.delta);
    EXPECT_EQ(e.cs.g_pathno, s.expect) << s.delta;
  }
}

}  // namespace
}  // namespace kelvo
