// The byte layout of a puzzle file: file header, record header and the case
// settings block, encoded and decoded field by field at their fixed offsets.
//
//   0      file header (128): count, current case, version 1, zeros
//   128+2000i  slot i: record header (128) | grid G99 (729) | settings (1033) | 110 unused
//
// The last slot of a file may end after the settings block (a save does not
// write the 110 unused bytes), so a slot is complete once SLOT_USED bytes exist.
#pragma once

#include <cstdint>

#include "io/binio.h"

namespace kelvo {

struct Engine;

constexpr int REC_HEADER = 128;
constexpr int GRID_BYTES = 729;
constexpr int CASE_DATA = 1033;
constexpr int SLOT_USED = REC_HEADER + GRID_BYTES + CASE_DATA;  // 1890
constexpr int CASE_NAME_MAX = 91;
constexpr int CASE_URL_MAX = 99;
constexpr int REC_NAME_OFF = 36;
constexpr int REC_ID_OFF = 16;
constexpr int REC_FLAGS_OFF = 4;
constexpr int FLAG_ID = 1;   // the id field holds a valid puzzle id
constexpr int FLAG_URL = 2;  // the case has a URL

inline long slot_offset(int i) { return 128L + 2000L * i; }

struct SudHeader {
  int32_t count = 0;
  int32_t current = 0;
  int32_t version = 1;
};

// Reads the 128-byte file header; false when the file is shorter than that,
// except that an empty file reads as the header of an empty puzzle file.
bool read_sud_header(BinFile& f, SudHeader& h);
bool write_sud_header(BinFile& f, const SudHeader& h);

struct RecordHeader {
  int32_t magic = 0;
  int32_t flags = 0;
  int32_t version = 0;
  int64_t id = 0;
  char name[CASE_NAME_MAX + 1] = {};
};

void decode_record_header(const uint8_t* p, RecordHeader& r);
void encode_record_header(const RecordHeader& r, uint8_t* p);  // all other bytes zero
// Reads slot i's record header; false when the file ends inside it.
bool read_record_header(BinFile& f, int i, RecordHeader& r);

// A new record header for the engine's case: magic, version 63, a fresh id,
// the URL flag when the case's URL is valid, and the name cut to 91 characters.
RecordHeader new_record_header(Engine& e, const char* name);
// Low 32 bits of the time-stamp counter, sign-extended.
int64_t new_puzzle_id();

// The case settings block from and to the engine's globals. take_marks_only
// copies just the two set bitmaps and the cell marks (the 2D-only records).
void encode_case_data(const Engine& e, uint8_t* p);
void decode_case_data(Engine& e, const uint8_t* p, bool take_marks_only);
constexpr int CASE_BOARD_MODE_OFF = 28;

}  // namespace kelvo
