// Puzzle files (".sud"): up to 2000 cases in fixed 2000-byte slots.
//
// This module owns the current puzzle file (pathname/filename), the name list
// of its cases, the puzzle clipboard "__temp__.cbf" and the backup of the
// originally loaded case "puzzle.bak" (both in the home directory), and the
// last-load and original-load snapshots.
//
// Every operation opens the file, does its work and closes it again. Rewrites
// go to a scratch file in the target's directory that replaces the target in
// one rename; a save writes its slot in place and puts the file back when a
// write fails. Every change holds the file's lock (io/sud_open.h), and only
// regular files are opened. An empty file is an empty puzzle file. A file
// holds at most SUD_MAXCASE cases in every operation ("File limit: 2000
// puzzles"). Layout and codecs: io/case_record.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;
class BinFile;

constexpr int SUD_MAXCASE = 2000;
constexpr int SUD_SLOT = 2000;
constexpr int SUD_HEADER = 128;
constexpr int SUD_MAGIC = 99998;
constexpr int SUD_RECVERSION = 63;
constexpr int SUD_NAMESIZE = 92;  // name buffers: 91 characters and the NUL

struct FileState {
  std::string suddirname = ".";       // home directory
  std::string pathname = "./puzzle";  // directory of the current puzzle file
  std::string filename = "kelvon.sud";
  int case_number = -1;  // loaded case, -1 when only in the buffer
  int csel_number = 0;   // case selected in the puzzle list
  int cdef_number = 0;   // header's current case as last read or written
  int g_ncase = 0;       // count as last read
  int fversion = 0;
  int64_t puzzleid = 0;
  int g_version = 0;
  int g_haveurl = 0;
  int g_newcase = 0;
  int g_library = 0;
  int g_fixup = 0;
  int paulflag = 0;  // 1 or 2: the loaded record was a 2D-only one (board_mode 0 or 2)
  int loadwhat = 1;
  int m_orsave = 0;
  char last_case_name[SUD_NAMESIZE] = "<no case>";
  // How long a change waits for another program's lock on the file.
  int lock_wait_ms = 5000;

  // Name list of the current file, filled by load_casenames; list_ok is false
  // when the last attempt could not read the file.
  std::vector<std::string> gamenames;
  std::vector<uint8_t> urlflag;  // 1 when the case has a URL
  bool list_ok = false;

  // Last-load snapshot.
  bool havelastload = false;
  std::string last_loadpath, last_loadfile;
  int last_cnumber = -1, last_snumber = 0;
  int64_t last_puzzleid = 0;

  // Original-load snapshot (with "puzzle.bak").
  bool haveorgiload = false;
  std::string orgi_loadpath, orgi_loadfile;
  int orgi_cnumber = -1, orgi_snumber = 0;
  int64_t orgi_puzzleid = 0;
};

// "%s/%s" of pathname and filename.
std::string sud_path(const Engine& e);

// Loading and saving one case (what: 0 grid only, 1 grid and settings, 3 from "puzzle.bak").
// name receives the case name and must hold SUD_NAMESIZE bytes.
int load_test_case(Engine& e, int i, char* name, int what);
int save_test_case(Engine& e, int i, const char* name);
void fix_data(Engine& e, int version);
// The case settings block at the file position; a short block is not taken.
bool load_case_data(Engine& e, BinFile& f);
bool save_case_data(Engine& e, BinFile& f);

// Rewrites of the current file.
int insert_test_case(Engine& e, int i, const char* name);
int delete_test_case(Engine& e, int i);
int copy_n_test_cases(Engine& e, const uint16_t* list, int n);
int delete_n_test_cases(Engine& e, const uint16_t* list, int n, int follow);
int paste_n_test_cases(Engine& e, int i);
// Appends n cases in one rewrite, making the file when it is missing:
// make(k, name) puts case k into the engine (grid and settings) and names it.
// All or nothing; returns n, or 0 with the reason logged.
int append_test_cases(Engine& e, int n, const std::function<void(int, std::string&)>& make);
void copy_file_clean(Engine& e);

// The name list and lookups. file: full path, or nullptr for the current file.
int load_casenames(Engine& e);
int current_test_case(Engine& e, const char* file, int i);
int find_test_case(Engine& e, const char* file, int64_t id);

int new_case_file(Engine& e, const std::string& dir, const std::string& name);
int new_default_file(Engine& e, const std::string& dir);

// Snapshots: 14 a case is loaded again, 13 the puzzle stays in the buffer, 0 no snapshot.
void save_orgiload(Engine& e);
int restore_orgiload(Engine& e);
int save_lastload(Engine& e, int full);
int restore_lastload(Engine& e);

// Original givens, one decimal-coded row each.
void save_puzzleo(Engine& e);
void restore_puzzleo(Engine& e);
int get_puzzleo(const Engine& e, char* out);  // out: 82 bytes

// A URL the program may hand to the browser: http:// or https://, a host that begins
// with a letter or digit, and URL characters no shell acts on.
bool valid_url(const char* url);

}  // namespace kelvo
