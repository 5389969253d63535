// The methods catalogue: the constant table `methname` of 253 records in a
// fixed order (the position is the catalogue index), and the two cross
// references a classified method id is looked up through:
//   ID2M  method id -> catalogue index (the last record with the id wins)
//   ID2U  method id -> position of its method in the active arrangement mor_set
//
// An arrangement (mor_def, mor_set, mor_usr1, mor_usr2, in e.defs) is 256
// unsigned 16-bit entries, one per tree item in depth-first order:
// catalogue index * 64 + check state. Entries of 0x4000 or more are invalid.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

constexpr int NMETHREC = 253;    // records of the catalogue, terminator included
constexpr int NMETHID = 256;     // size of the cross references and arrangements
constexpr int METH_END = 99;     // flags of the terminator record
constexpr int METH_NOTREE = 255; // meth_total when no terminator is found

// Node kinds (flags bits 0-2).
enum : int {
  MK_ROOT = 0,
  MK_CATEGORY = 1,
  MK_SUBCATEGORY = 2,
  MK_ROOTLEAF = 4,
  MK_CATLEAF = 5,
  MK_SUBLEAF = 6,
  MK_LEAF = 7,
};
// Family bits (flags bits 16-20): the special searches a favoured method switches on.
enum : uint32_t {
  MF_FISH = 1u << 16,
  MF_WINGS = 1u << 17,
  MF_ALS = 1u << 18,
  MF_RANK0 = 1u << 19,
  MF_SKLOOP = 1u << 20,
};
// Check states of an arrangement entry (its low 6 bits).
enum : int {
  MS_UNCHECKED = 0,
  MS_CHECKED = 1,
  MS_FAVOURED = 2,
  MS_SPARE = 3,
  MS_LOCKED = 9,
};

struct MethodRecord {
  const char* name;
  uint32_t flags;
  int32_t id;
};

extern const MethodRecord methname[NMETHREC];

inline int meth_kind(const MethodRecord& r) { return static_cast<int>(r.flags & 7); }

// The number of records that form the tree: the terminator's index minus one
// (251), or METH_NOTREE when no terminator lies within NMETHID records.
int catalogue_meth_total();

struct MethodXref {
  int32_t ID2M[NMETHID] = {};
  int32_t ID2U[NMETHID] = {};
};

// Fills ID2M from the catalogue, then ID2U (load_cross_reference_usr).
void load_cross_reference(Engine& e);
// Fills ID2U from e.defs.mor_set; called after every change of the active arrangement.
void load_cross_reference_usr(Engine& e);

// The catalogue record of an arrangement entry, or -1 when the entry is invalid.
inline int mor_record(uint16_t entry) {
  const int m = entry >> 6;
  return entry < 0x4000 && m < NMETHREC ? m : -1;
}
// Check state of method id in the active arrangement (0 for an id without a record).
int method_state(const Engine& e, int id);

}  // namespace kelvo
