// Puzzle files (".sud"): up to 2000 cases in fixed 2000-byte slots.
//
// Every operation opens the file, does its work and closes it again. Rewrites
// go to a scratch file in the target's directory that replaces the target in
// one rename.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct Engine;

constexpr int SUD_MAXCASE = 2000;
constexpr int SUD_SLOT = 2000;
constexpr int SUD_HEADER = 128;
constexpr int SUD_MAGIC = 99998;
constexpr int SUD_RECVERSION = 63;

struct FileState {
  std::string suddirname = ".";      // home directory
  std::string pathname = "./puzzle";  // directory of the current puzzle file
  std::string filename = "kelvon.sud";
  int case_number = -1;   // loaded case, -1 when only in the buffer
  int csel_number = 0;    // case selected in the puzzle list
  int cdef_number = 0;    // header's current case as last read or written
  int g_ncase = 0;        // count as last read
  int fversion = 0;
  int64_t puzzleid = 0;
  int g_version = 0;
  int g_haveurl = 0;
  int g_newcase = 0;
  int g_library = 0;
  int g_fixup = 0;
  int paulflag = 0;
  int loadwhat = 1;
  int m_orsave = 0;
  char last_case_name[92] = "<no case>";
};

}  // namespace kelvo
