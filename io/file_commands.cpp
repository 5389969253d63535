#include "io/file_commands.h"

#include <strings.h>

#include <cstring>
#include <filesystem>

#include "control/engine.h"
#include "io/binio.h"
#include "io/case_record.h"
#include "io/sud_open.h"
#include "io/sudfile.h"
#include "logic/sample.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;

std::string field_text(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// After a successful save or insert the written case is the loaded and selected one.
int saved_as(Engine& e, int index) {
  e.files.case_number = e.files.csel_number = index;
  ud_mark_saved(e);  // nothing unsaved now
  save_lastload(e, 1);
  return index;
}

// Resave with a new URL: the name stays; a failed save keeps the old URL.
int resave_url(Engine& e, const std::string& url) {
  char old[sizeof e.cs.urladdress];
  std::memcpy(old, e.cs.urladdress, sizeof old);
  const std::string cut = cut_text(url, CASE_URL_MAX);
  std::memset(e.cs.urladdress, 0, sizeof e.cs.urladdress);
  std::memcpy(e.cs.urladdress, cut.data(), cut.size());
  const std::string name = field_text(e.files.last_case_name, sizeof e.files.last_case_name);
  const int number = e.files.case_number;
  if (!save_test_case(e, number, name.c_str())) {
    std::memcpy(e.cs.urladdress, old, sizeof old);
    return -1;
  }
  // Anything but a web address is kept as text only; Goto URL will not open it.
  if (!cut.empty() && !valid_url(e.cs.urladdress))
    sim_log(e, "The URL is not an http:// or https:// address; it is kept but can't be opened\n",
            LOG_NOTE);
  return saved_as(e, number);
}

// Save as Sample: the grid reduced to the logic is appended; the grid, the
// loaded case and what is unsaved stay as they were.
int save_sample(Engine& e, int id, const std::string& name) {
  FileState& f = e.files;
  std::string sample = name;
  if (sample.size() <= 86) sample += " (S)";
  SampleBackup grid;
  if (!prepare_sample(e, id == FILE_SAVE_PATTERN ? SAMPLE_PATTERN : SAMPLE_NO_ELIMS, grid)) {
    sim_log(e, "No logic to save as a pattern\n", LOG_ERROR);
    return -1;
  }
  char loaded_name[sizeof f.last_case_name];
  std::memcpy(loaded_name, f.last_case_name, sizeof loaded_name);
  const int64_t loaded_id = f.puzzleid;
  const int haveurl = f.g_haveurl, unsaved = e.undo.ud_save_size;
  const int ok = save_test_case(e, -1, sample.c_str());
  restore_sample(e, grid);
  std::memcpy(f.last_case_name, loaded_name, sizeof loaded_name);
  f.puzzleid = loaded_id;
  f.g_haveurl = haveurl;
  e.undo.ud_save_size = unsaved;
  if (!ok) return -1;
  f.csel_number = f.g_ncase - 1;
  return f.csel_number;
}

}  // namespace

std::string cut_text(const std::string& s, size_t max) {
  if (s.size() <= max) return s;
  size_t n = max;
  // Step back over continuation bytes so the cut falls before a character's lead byte.
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

bool file_is_resave(int id) {
  return id == FILE_RESAVE || id == FILE_RESAVE_NOTES || id == FILE_RESAVE_URL;
}

bool file_is_save(int id) {
  return (id >= FILE_SAVE_SELECTED && id <= FILE_SAVE_BEFORE) || file_is_resave(id) ||
         id == FILE_SAVE_PATTERN || id == FILE_SAVE_PATTERN_NO_ELIMS;
}

int save_command_for(const Engine& e, int id) {
  return id == FILE_RESAVE && e.files.case_number < 0 ? FILE_SAVE_NEW : id;
}

bool file_prompt(const Engine& e, int id, FilePrompt& p) {
  const char* caption = nullptr;
  switch (id) {
    case FILE_SAVE_SELECTED:
      caption = "Save Puzzle to Selected";
      break;
    case FILE_SAVE_NEW:
      caption = "Save as New Puzzle";
      break;
    case FILE_SAVE_BEFORE:
      caption = "Insert Puzzle Before";
      break;
    case FILE_SAVE_AFTER:
      caption = "Insert Puzzle After.";
      break;
    case FILE_RESAVE_NOTES:
      caption = "Resave Puzzle and Edit";
      break;
    case FILE_RESAVE_URL:
      caption = "Resave Puzzle with URL";
      break;
    case FILE_SAVE_PATTERN:
    case FILE_SAVE_PATTERN_NO_ELIMS:
      caption = "Save as Sample";
      break;
    default:
      return false;
  }
  p.caption = p.message = caption;
  if (id == FILE_SAVE_PATTERN || id == FILE_SAVE_PATTERN_NO_ELIMS)
    p.message = "Save as Sample\n (Reload after saving to edit)";
  if (id == FILE_RESAVE_URL)
    p.text = field_text(e.cs.urladdress, sizeof e.cs.urladdress);
  else
    p.text = field_text(e.files.last_case_name, sizeof e.files.last_case_name);
  return true;
}

const char* resave_refusal(Engine& e) {
  const int number = e.files.case_number;
  const int check = number >= 0 ? current_test_case(e, nullptr, number) : -2;
  if (check == -2) return "Can't resave this puzzle, please save as a new puzzle.";
  if (check < 0) return "The puzzle's file has changed, please save as a new puzzle.";
  return nullptr;
}

int file_save(Engine& e, int id, const std::string& text) {
  FileState& f = e.files;
  if (file_is_resave(id) && resave_refusal(e)) return -1;
  if (id == FILE_RESAVE_URL) return resave_url(e, text);
  const std::string name = cut_text(text, CASE_NAME_MAX);
  // No selection at all counts as the "new case" line: nothing is overwritten.
  const int sel = f.csel_number < 0 ? f.g_ncase : f.csel_number;
  switch (id) {
    case FILE_SAVE_PATTERN:
    case FILE_SAVE_PATTERN_NO_ELIMS:
      return save_sample(e, id, name);
    case FILE_SAVE_SELECTED: {
      // The "new case" line (or a selection past a shrunken file) appends.
      if (!save_test_case(e, sel, name.c_str())) return -1;
      return saved_as(e, sel < f.g_ncase ? sel : f.g_ncase - 1);
    }
    case FILE_SAVE_NEW:
      if (!save_test_case(e, -1, name.c_str())) return -1;
      return saved_as(e, f.g_ncase - 1);
    case FILE_SAVE_BEFORE:
    case FILE_SAVE_AFTER: {
      int at = id == FILE_SAVE_AFTER ? sel + 1 : sel;
      if (at >= f.g_ncase) {
        // After the last case (or the "new case" line): appended instead.
        if (!save_test_case(e, -1, name.c_str())) return -1;
        return saved_as(e, f.g_ncase - 1);
      }
      const int r = insert_test_case(e, at, name.c_str());
      if (r <= 0) return -1;
      return saved_as(e, r - 1);
    }
    case FILE_RESAVE:
    case FILE_RESAVE_NOTES: {
      const int number = f.case_number;
      if (!save_test_case(e, number, name.c_str())) return -1;
      return saved_as(e, number);
    }
    default:
      return -1;
  }
}

const char* delete_question(const Engine& e) {
  const FileState& f = e.files;
  if (f.csel_number < 0 || f.csel_number >= f.g_ncase) return nullptr;
  if (f.csel_number == f.case_number)
    return "Deleting the current puzzle from file!\nPuzzle can be resaved elsewhere.\nDelete?";
  return "Delete ?";
}

int delete_selected(Engine& e) {
  FileState& f = e.files;
  const int i = f.csel_number;
  if (i < 0 || i >= f.g_ncase) {
    sim_log(e, "Select a puzzle in the list to delete\n", LOG_ERROR);
    return 0;
  }
  if (!delete_test_case(e, i)) {
    // The file no longer holds that case (changed by another program): say so.
    sim_log(e, "The puzzle was not deleted\n", LOG_ERROR);
    return 0;
  }
  if (i < f.case_number) {
    --f.case_number;
  } else if (i == f.case_number) {
    f.case_number = -1;  // the puzzle stays in the buffer
  }
  // The selection stays at the same line, which now shows the next case.
  if (f.csel_number > f.g_ncase) f.csel_number = f.g_ncase;
  if (f.havelastload) save_lastload(e, 0);
  return 1;
}

int load_number(Engine& e, int number) {
  FileState& f = e.files;
  if (number < 1 || number > f.g_ncase) {
    sim_logf(e, LOG_ERROR, "No puzzle number %d in this file\n", number);
    return 0;
  }
  f.case_number = f.csel_number = number - 1;
  e.loop.w_keystat = 0;  // the engine's own number question is answered already
  return 1;
}

std::string check_puzzle_file(const std::string& path) {
  const fs::path p(path);
  const std::string ext = p.extension().string();
  if (strcasecmp(ext.c_str(), ".sud") != 0) return "Not a puzzle file (.sud): " + path + "\n";
  if (p.filename().string().size() > 255) return "Puzzle file name too long\n";
  BinFile f;
  const SudOpen opened = open_sud_read(path, f);
  if (opened == SudOpen::missing) return "No such puzzle file: " + path + "\n";
  if (opened != SudOpen::ok) {
    const std::string why = sud_open_message(opened, path);
    return why.empty() ? "Can't open puzzle file: " + path + "\n" : why;
  }
  SudHeader h;
  if (!read_sud_header(f, h) || h.version != 1 || h.count < 0)
    return "Not a puzzle file: " + path + "\n";
  if (h.count > SUD_MAXCASE) return "File limit: " + std::to_string(SUD_MAXCASE) + " puzzles\n";
  const long size = f.size();
  // A last slot written by a save ends 110 bytes short; anything less lacks cases.
  const long need = h.count > 0 ? SUD_HEADER + SUD_SLOT * static_cast<long>(h.count) - 110 : 0;
  if (size < need) return "The puzzle file is cut short: " + path + "\n";
  return {};
}

int use_puzzle_file(Engine& e, const std::string& path) {
  const std::string why = check_puzzle_file(path);
  if (!why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return -1;
  }
  FileState& f = e.files;
  const fs::path p(path);
  f.pathname = p.parent_path().empty() ? "." : p.parent_path().string();
  f.filename = p.filename().string();
  const int n = load_casenames(e);
  f.csel_number = 0;
  f.case_number = n > 0 ? 0 : -1;
  return n;
}

}  // namespace kelvo
