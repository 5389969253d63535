/*
 * Holds the method catalogue as one array that flattens a tree of folders and leaves: each record
 * carries a display name, a kind with optional MF_ flags, and a method id, and a METH_END record
 * closes it. The record index is the position in the tree, while the id numbers methods on its own
 * and need not follow it (record 55 has id 99). load_cross_reference builds ID2M, id to record,
 * and then, through load_cross_reference_usr, ID2U, id to the position in mor_set that names the
 * method. method_state reads a method's six state bits through ID2U, so ID2U must be rebuilt
 * whenever mor_set is reordered.
 */
#include "solver/catalogue.h"

#include "control/engine.h"

namespace kelvo {

// Kinds: 0 root, 1 category, 2 subcategory, 5 leaf under the category, 7 leaf
// under the most recent folder. Names are shown as stored, blanks included.
const MethodRecord methname[NMETHREC] = {
    {"All Logic", 0, 0},  // 0
    {"Singles", 1, 1},  // 1
    {"Naked Singles", 7, 3},  // 2
    {"Hidden Singles", 7, 2},  // 3
    {"Full House", 7, 5},  // 4
    {"Last Digit", 7, 4},  // 5
    {"Multi House", 7, 6},  // 6
    {"Intersections", 1, 7},  // 7
    {"Locked Candidates, Pointing", 7, 8},  // 8
    {"Locked Candidates, Claiming", 7, 9},  // 9
    {"Locked Pairs", 7, 10},  // 10
    {"Locked Triples", 7, 11},  // 11
    {"Locked Quads, single lock", 7, 12},  // 12
    {"Locked Quads, multi- ock", 7, 13},  // 13
    {"ALC, Almost Locked Candidates", 1, 14},  // 14
    {"ALC, 2 Digits", 2, 15},  // 15
    {"ALC-2, Box-R (M-Ring D)", 7, 16},  // 16
    {"ALC-2, Box-C (M-Ring D)", 7, 17},  // 17
    {"ALC-2, Row (M-Ring C)", 7, 18},  // 18
    {"ALC-2, Col (M-Ring C)", 7, 19},  // 19
    {"ALC, 3 Digits", 2, 20},  // 20
    {"ALC, 3 Digits (box-row)", 7, 21},  // 21
    {"ALC, 3 Digits (box-col)", 7, 22},  // 22
    {"ALC, 3 Digits (row-box)", 7, 23},  // 23
    {"ALC, 3 Digits (col-box)", 7, 24},  // 24
    {"Single Digit Patterns", 1, 25},  // 25
    {"Two_String_Kite", 7, 26},  // 26
    {"Two_String_Kite, Grouped", 7, 27},  // 27
    {"Empty Rectangle", 7, 28},  // 28
    {"Double Empty Rectangle", 7, 29},  // 29
    {"Triple Empty Rectangle", 7, 30},  // 30
    {"Turbo_Fish", 7, 31},  // 31
    {"Turbo_Fish, 3 Box", 7, 32},  // 32
    {"Turbo_Fish, Grouped", 7, 33},  // 33
    {"Skyscraper", 7, 34},  // 34
    {"X-Cycles", 7, 35},  // 35
    {"Finned X-Cycles", 7, 36},  // 36
    {"X-Cycles, Reduced", 7, 37},  // 37
    {"Complex S.D. Patterns", 7, 38},  // 38
    {"Other SDPs with Endofins", 7, 39},  // 39
    {"XY-Wings, etc.", 1, 40},  // 40
    {"XY-Wings", 7, 41},  // 41
    {"XYZ-Wings", 7, 42},  // 42
    {"WXYZ-Wings", 7, 43},  // 43
    {"Extended WXYZ-Wings", 7, 44},  // 44
    {"Reduced WXYZ-Wings", 7, 45},  // 45
    {"Rings, all ", 1, 46},  // 46
    {"W-Ring, continuous", 5, 47},  // 47
    {"W-Ring, continuous, locked", 5, 48},  // 48
    {"XY-Ring, continuous", 5, 49},  // 49
    {"M-Rings", 2 | MF_WINGS, 50},  // 50
    {"M-Rings, Type A", 7 | MF_WINGS, 51},  // 51
    {"M-Rings, Type B", 7 | MF_WINGS, 52},  // 52
    {"M-Rings, Type C (ALC Line)", 7 | MF_WINGS, 53},  // 53
    {"M-Rings, Type D (ALC Box)", 7 | MF_WINGS, 54},  // 54
    {"Subsets", 1, 99},  // 55
    {"Naked Pair", 7, 100},  // 56
    {"Naked Triple", 7, 102},  // 57
    {"Naked Quad", 7, 104},  // 58
    {"Naked Subsets,Large", 7, 106},  // 59
    {"Hidden Pair", 7, 101},  // 60
    {"Hidden Triple", 7, 103},  // 61
    {"Hidden Quad", 7, 105},  // 62
    {"Hidden Subsets,Large", 7, 107},  // 63
    {"Box/Line Subsets", 7, 108},  // 64
    {"Wings, (WMSH) ", 1 | MF_WINGS, 55},  // 65
    {"W-Wings", 5 | MF_WINGS, 56},  // 66
    {"M-Wings", 2 | MF_WINGS, 57},  // 67
    {"M-Wing, Type 1A", 7 | MF_WINGS, 58},  // 68
    {"M-Wing, Type 1B", 7 | MF_WINGS, 59},  // 69
    {"M-Wing, Type 2A", 7 | MF_WINGS, 60},  // 70
    {"M-Wing, Type 2B", 7 | MF_WINGS, 61},  // 71
    {"M-Wing, Type 2C", 7 | MF_WINGS, 62},  // 72
    {"M-Wing, Type 3A", 7 | MF_WINGS, 63},  // 73
    {"M-Wing, Type 3B", 7 | MF_WINGS, 64},  // 74
    {"M-Wing, Type 4A", 7 | MF_WINGS, 65},  // 75
    {"M-Wing, Type 4B", 7 | MF_WINGS, 66},  // 76
    {"M-Wing, Type 5A", 7 | MF_WINGS, 67},  // 77
    {"M-Wing, Type 5B", 7 | MF_WINGS, 68},  // 78
    {"M-Wing, Type 6A", 7 | MF_WINGS, 69},  // 79
    {"M-Wing, Type 6B", 7 | MF_WINGS, 70},  // 80
    {"M-Wing, Type 7A", 7 | MF_WINGS, 71},  // 81
    {"M-Wing, Type 7B", 7 | MF_WINGS, 72},  // 82
    {"M-Wing, Type Unknown", 7 | MF_WINGS, 73},  // 83
    {"S-Wings", 2 | MF_WINGS, 74},  // 84
    {"S-Wing, Type 1", 7 | MF_WINGS, 75},  // 85
    {"S-Wing, Type 1A", 7 | MF_WINGS, 76},  // 86
    {"S-Wing, Type 1B", 7 | MF_WINGS, 77},  // 87
    {"S-Wing, Type 2", 7 | MF_WINGS, 78},  // 88
    {"S-Wing, Type 2A", 7 | MF_WINGS, 79},  // 89
    {"S-Wing, Type 2B", 7 | MF_WINGS, 80},  // 90
    {"S-Wing, Type 3", 7 | MF_WINGS, 81},  // 91
    {"S-Wing, Type 3A", 7 | MF_WINGS, 82},  // 92
    {"S-Wing, Type 4", 7 | MF_WINGS, 83},  // 93
    {"S-Wing, Type 4A", 7 | MF_WINGS, 84},  // 94
    {"S-Wing, Type 4B", 7 | MF_WINGS, 85},  // 95
    {"S-Wing, Type 4C", 7 | MF_WINGS, 86},  // 96
    {"S-Wing, Type 5", 7 | MF_WINGS, 87},  // 97
    {"S-Wing, Type 5A", 7 | MF_WINGS, 88},  // 98
    {"S-Wing, Type 6", 7 | MF_WINGS, 89},  // 99
    {"S-Wing, Type 6A", 7 | MF_WINGS, 90},  // 100
    {"S-Wing, Type 6B", 7 | MF_WINGS, 91},  // 101
    {"S-Wing, Type Unknown", 7 | MF_WINGS, 92},  // 102
    {"Hybrid, H-Wings", 2 | MF_WINGS, 93},  // 103
    {"H-Wing, type 1", 7 | MF_WINGS, 94},  // 104
    {"H-Wing, type 2", 7 | MF_WINGS, 95},  // 105
    {"H-Wing, type 3", 7 | MF_WINGS, 96},  // 106
    {"Purple Cows,Rows", 5 | MF_WINGS, 97},  // 107
    {"Purple Cows,Columns", 5 | MF_WINGS, 98},  // 108
    {"Fish, Basic", 1 | MF_FISH, 109},  // 109
    {"X-Wings", 7 | MF_FISH, 110},  // 110
    {"Swordfish", 7 | MF_FISH, 111},  // 111
    {"Jellyfish", 7 | MF_FISH, 112},  // 112
    {"Starfish", 7 | MF_FISH, 113},  // 113
    {"Whales", 7 | MF_FISH, 114},  // 114
    {"Larger Fish", 7 | MF_FISH, 115},  // 115
    {"Fish, Fraken/Mutant", 1 | MF_FISH, 116},  // 116
    {"Franken X-Wings", 7 | MF_FISH, 117},  // 117
    {"Franken Swordfish", 7 | MF_FISH, 118},  // 118
    {"Franken Jellyfish", 7 | MF_FISH, 119},  // 119
    {"Franken Starfish", 7 | MF_FISH, 120},  // 120
    {"Franken Whale", 7 | MF_FISH, 121},  // 121
    {"Larger Franken Fish", 7 | MF_FISH, 122},  // 122
    {"Mutant X-Wings", 7 | MF_FISH, 123},  // 123
    {"Mutant Swordfish", 7 | MF_FISH, 124},  // 124
    {"Mutant Jellyfish", 7 | MF_FISH, 125},  // 125
    {"Mutant Starfish", 7 | MF_FISH, 126},  // 126
    {"Mutant Whale", 7 | MF_FISH, 127},  // 127
    {"Larger Mutant Fish", 7 | MF_FISH, 128},  // 128
    {"Fish, Sashimi/Finned", 1 | MF_FISH, 129},  // 129
    {"Finned X-Wings", 7 | MF_FISH, 135},  // 130
    {"Finned Swordfish", 7 | MF_FISH, 136},  // 131
    {"Finned Jellyfish", 7 | MF_FISH, 137},  // 132
    {"Finned Starfish", 7 | MF_FISH, 138},  // 133
    {"Larger Finned Fish", 7 | MF_FISH, 139},  // 134
    {"Sashimi X-Wings", 7 | MF_FISH, 130},  // 135
    {"Sashimi Swordfish", 7 | MF_FISH, 131},  // 136
    {"Sashimi Jellyfish", 7 | MF_FISH, 132},  // 137
    {"Sashimi Starfish", 7 | MF_FISH, 133},  // 138
    {"Larger Sashimi Fish", 7 | MF_FISH, 134},  // 139
    {"Fish, Other", 1 | MF_FISH, 140},  // 140
    {"Fish, Endo Fins", 2 | MF_FISH, 141},  // 141
    {"X-Wings, Endo Fins", 7 | MF_FISH, 142},  // 142
    {"Swordfish, Endo Fins", 7 | MF_FISH, 143},  // 143
    {"Jellyfish, Endo Fins", 7 | MF_FISH, 144},  // 144
    {"Starfish, Endo Fins", 7 | MF_FISH, 145},  // 145
    {"Whales, Endo Fins", 7 | MF_FISH, 146},  // 146
    {"Larger Fish, Endo Fins", 7 | MF_FISH, 147},  // 147
    {"Fish, Reduced", 2, 148},  // 148
    {"X-Wings, Reduced", 7, 149},  // 149
    {"Swordfish, Reduced", 7, 150},  // 150
    {"Jellyfish, Reduced", 7, 151},  // 151
    {"Starfish, Reduced", 7, 152},  // 152
    {"Whale, Reduced", 7, 153},  // 153
    {"Larger Fish, Reduced", 7, 154},  // 154
    {"Fish, Complex", 2, 155},  // 155
    {"X-Wings, Complex", 7, 156},  // 156
    {"Swordfish, Complex", 7, 157},  // 157
    {"Jellyfish, Complex", 7, 158},  // 158
    {"Starfish, Complex", 7, 159},  // 159
    {"Whale, Complex", 7, 160},  // 160
    {"Larger Fish, Complex", 7, 161},  // 161
    {"Kraken Fish", 1, 162},  // 162
    {"Kraken X-Wings", 7, 163},  // 163
    {"Kraken Swordfish", 7, 164},  // 164
    {"Larger Kraken Fish", 7, 167},  // 165
    {"Kraken Cells, Sets", 1, 168},  // 166
    {"Kraken Cells", 7, 172},  // 167
    {"Kraken Rows", 7, 169},  // 168
    {"Kraken Columns", 7, 170},  // 169
    {"Kraken Boxes", 7, 171},  // 170
    {"Other Kraken Logic", 7, 173},  // 171
    {"Chains", 1, 185},  // 172
    {"X-Chain", 7, 186},  // 173
    {"X-Chain, Grouped", 7, 187},  // 174
    {"XY-Chain", 7, 188},  // 175
    {"XY-Chain, Dual End", 7, 189},  // 176
    {"Discontinuous Nice Loop", 7, 190},  // 177
    {"Discon. Nice Loop, Len=3", 7, 191},  // 178
    {"Discon. Nice Loop, Grouped", 7, 192},  // 179
    {"Grouped Turbot Chain", 7, 193},  // 180
    {"Grouped Turbot Chain", 7, 193},  // 181
    {"Finned Chain", 7, 194},  // 182
    {"Finned 1-Digit Chain", 7, 195},  // 183
    {"Chain, Reduced", 7, 198},  // 184
    {"Chain, 3-Way Overlap", 7, 196},  // 185
    {"Chain, 4-Way Overlap", 7, 197},  // 186
    {"Branched Chains", 7, 199},  // 187
    {"Branched Chains, Reduced", 7, 200},  // 188
    {"Loops", 1, 174},  // 189
    {"XY Loop", 7, 175},  // 190
    {"Continuous Loops", 7, 176},  // 191
    {"Continuous Loops,Grouped", 7, 177},  // 192
    {"Cont. Double Loop", 7, 178},  // 193
    {"Cont. Double Loop, Grouped", 7, 179},  // 194
    {"All Row Loop", 7, 181},  // 195
    {"All Column Loop", 7, 182},  // 196
    {"All Box Loop", 7, 180},  // 197
    {"Finned Loop", 7, 183},  // 198
    {"Other Continuous Loops", 7, 184},  // 199
    {"ALS and AHS Loops", 1, 201},  // 200
    {"Sue De Coq", 7 | MF_ALS, 202},  // 201
    {"Sue De Coq, Locked", 7 | MF_ALS, 203},  // 202
    {"Single ALS Loop", 7 | MF_ALS, 204},  // 203
    {"ALS-XZ Rule, Double Link", 7 | MF_ALS, 205},  // 204
    {"ALS-XZ Rule, 2-Link Cell", 7 | MF_ALS, 206},  // 205
    {"ALS-XZ Rule, Triple Link", 7 | MF_ALS, 207},  // 206
    {"Multi ALS Loop", 7 | MF_ALS, 208},  // 207
    {"Multi ALS+Cell Loop", 7 | MF_ALS, 209},  // 208
    {"Mixed Logic 1-AHS Loop", 7, 210},  // 209
    {"Mixed Logic 1-ALS Loop", 7, 211},  // 210
    {"Mixed Logic 2-AHS Loop", 7, 212},  // 211
    {"Mixed Logic 2-ALS Loop", 7, 213},  // 212
    {"Mixed Logic AHS Loop", 7, 214},  // 213
    {"Mixed Logic ALS Loop", 7, 215},  // 214
    {"Mixed Logic ALS+AHS Loop", 7, 216},  // 215
    {"ALS and AHS Chains", 1, 217},  // 216
    {"Death Blossom", 7 | MF_ALS, 218},  // 217
    {"ALS-XZ Rule", 7 | MF_ALS, 219},  // 218
    {"ALS-XY Wing", 7 | MF_ALS, 220},  // 219
    {"ALS-XY Chain", 7 | MF_ALS, 221},  // 220
    {"ALS,AHS Chains, Reduced", 2 | MF_ALS, 222},  // 221
    {"Death Blossom, Reduced", 7 | MF_ALS, 223},  // 222
    {"ALS-XZ Rule, Reduced", 7 | MF_ALS, 224},  // 223
    {"ALS-XY Wing, Reduced", 7 | MF_ALS, 225},  // 224
    {"ALS-XY Chain, Reduced", 7 | MF_ALS, 226},  // 225
    {"More ALS/AHS Logic", 1 | MF_ALS, 227},  // 226
    {"Single ALS Logic", 7 | MF_ALS, 228},  // 227
    {"Single AHS Logic", 7 | MF_ALS, 229},  // 228
    {"ALS Logic", 7 | MF_ALS, 230},  // 229
    {"AHS Logic", 7 | MF_ALS, 231},  // 230
    {"ALS+AHS Logic", 7 | MF_ALS, 232},  // 231
    {"Complex ALS/AHS Logic", 7 | MF_ALS, 233},  // 232
    {"More ALS/AHS Logic, Reduced", 2, 234},  // 233
    {"Single ALS Logic, Red.", 7, 236},  // 234
    {"Single AHS Logic, Red.", 7, 235},  // 235
    {"ALS Logic, Red.", 7, 237},  // 236
    {"AHS Logic, Red.", 7, 238},  // 237
    {"ALS/AHS Logic, Red.", 7, 239},  // 238
    {"Complex ALS/AHS Logic, Red.    ", 7, 240},  // 239
    {"SK and Monster Loops", 1, 241},  // 240
    {"SK Loops Row/Column", 7 | MF_SKLOOP, 242},  // 241
    {"SK Loops All Cells", 7 | MF_SKLOOP, 243},  // 242
    {"Monster Loops, All Rank 0", 7 | MF_SKLOOP, 244},  // 243
    {"Monster Loops, Part Rank 0", 7 | MF_SKLOOP, 245},  // 244
    {"Miscellaneous", 1, 246},  // 245
    {"Other Rank 0 Logic", 7, 247},  // 246
    {"Other Reduced Logic", 7, 248},  // 247
    {"Uncovered Candidates", 7, 250},  // 248
    {"Cannibalized Logic", 7, 249},  // 249
    {"Everthing Else", 7, 251},  // 250
    {" ", 1, 0},  // 251
    {"", METH_END, 0},  // 252
};

// Returns the index of the last record before METH_END, searched within both NMETHREC and NMETHID.
// Here METH_END is record 252, so the result is 251, the blank kind-1 record, provided both bounds
// exceed 252; with the marker out of reach the result is METH_NOTREE.
int catalogue_meth_total() {
  for (int i = 0; i < NMETHREC && i < NMETHID; ++i)
    if (methname[i].flags == METH_END) return i - 1;
  return METH_NOTREE;
}

// Rebuilds ID2M from the whole table; it reads only methname, so it does not depend on the
// arrangements, but it ends by rebuilding ID2U, which does.
void load_cross_reference(Engine& e) {
  MethodXref& x = e.solv.xref;
  // Zeroing first sends any id that no record carries to record 0, the root, instead of leaving a
  // stale record.
  for (int32_t& m : x.ID2M) m = 0;
  // The loop ends at the marker, so METH_END never enters the map and records after it are not
  // read.
  for (int i = 0; i < NMETHREC && i < NMETHID && methname[i].flags != METH_END; ++i) {
    const int id = methname[i].id;
    // An id outside 0..NMETHID-1 would index past ID2M, so it is logged and its record skipped.
    if (id < 0 || id >= NMETHID) {
      sim_log(e, "method id oor\n", LOG_ERROR);
      continue;
    }
    // Records sharing an id leave the later one: records 180 and 181 both carry id 193, so
    // ID2M[193] ends as 181 when NMETHID exceeds 193.
    x.ID2M[id] = i;
  }
  // Record 251 also carries id 0 and, when the loop reaches it, sets ID2M[0] to 251; this returns
  // id 0 to the root.
  x.ID2M[0] = 0;
  // Rebuilding the user map here lets one call refresh both; after a change to mor_set alone,
  // load_cross_reference_usr can be called by itself.
  load_cross_reference_usr(e);
}

// Builds ID2U, from method id to the position p in mor_set whose entry names that method's record,
// over positions 0..NMETHID-1.
void load_cross_reference_usr(Engine& e) {
  MethodXref& x = e.solv.xref;
  // An id named at no position stays 0, so method_state reads position 0's entry for it.
  for (int32_t& u : x.ID2U) u = 0;
  // One position is read per possible id, so mor_set must hold at least NMETHID entries.
  for (int p = 0; p < NMETHID; ++p) {
    // Read as unsigned, a negative entry such as -1 becomes 0xFFFF and fails the check below
    // instead of passing as a small value.
    const auto entry = static_cast<uint16_t>(e.defs.mor_set[p]);
    // A bad entry is logged and its position names nothing; the remaining positions are still
    // read.
    if (entry >= 0x4000) {
      sim_log(e, "methodx id oor\n", LOG_ERROR);
      continue;
    }
    // Entries past the table's end (a fresh arrangement's last three
    // positions) name no method; they are passed over without a word.
    const int m = mor_record(entry);
    // A skipped position leaves the ids it would name at their value so far in this pass, 0 unless
    // another position names them.
    if (m < 0) continue;
    // The map is keyed by the record's id, not its index; an id outside the table is logged and
    // the position skipped, as in load_cross_reference.
    const int id = methname[m].id;
    if (id < 0 || id >= NMETHID) {
      sim_log(e, "methodx2 id oor\n", LOG_ERROR);
      continue;
    }
    // A method named at two positions keeps the later one.
    x.ID2U[id] = p;
  }
  // Id 0 is pinned to position 0, matching ID2M[0]; otherwise it would hold the last position
  // naming record 0 or record 251.
  x.ID2U[0] = 0;
}

// Gives the low six bits of the mor_set entry at the method's position. With default arrangements
// entry p is 64 p + 1, so each state reads 1: position 5 holds 321 and 321 & 63 = 1.
int method_state(const Engine& e, int id) {
  // Id 0, the root, and ids past the table have no entry and read 0.
  if (id <= 0 || id >= NMETHID) return 0;
  // mor_set is read live, so an edited state is seen at once; only a change of positions needs
  // ID2U rebuilt.
  const int p = e.solv.xref.ID2U[id];
  return static_cast<uint16_t>(e.defs.mor_set[p]) & 63;
}

}  // namespace kelvo
