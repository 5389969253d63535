// The puzzle-file commands of the Load+Save menu, without their dialogs.
//
// The GUI asks the user (a name, a URL, a yes/no, a file) and hands the answer
// to these procedures, which check it, write the current puzzle file and keep
// the case numbers of the puzzle list in step:
//   save to the selected slot, before or after it, resave with a new name or
//   URL, delete the selected case, and switch to another puzzle file.
// Saving as new and plain resaving go through the same path.
//
// A refused command changes neither the file nor the engine. Call with the
// engine lock held.
#pragma once

#include <string>

namespace kelvo {

struct Engine;

// Menu identifiers of the commands.
enum : int {
  FILE_SELECT = 190,
  FILE_SAVE_PATTERN = 194,           // "Save Logic as Pattern"
  FILE_SAVE_PATTERN_NO_ELIMS = 195,  // "Save Pattern, No Eliminations"
  FILE_SAVE_SELECTED = 219,
  FILE_SAVE_NEW = 220,
  FILE_SAVE_AFTER = 221,
  FILE_SAVE_BEFORE = 222,
  FILE_DELETE = 224,
  FILE_RESAVE = 225,
  FILE_RESAVE_NOTES = 226,
  FILE_RESAVE_URL = 227,
};

// The text-entry dialog of a saving command.
struct FilePrompt {
  std::string caption;
  std::string message;
  std::string text;  // default text: the case name, or the URL for 227
};

// Whether id is one of the saving commands above (194, 195, 219..222, 225..227).
bool file_is_save(int id);
// Whether id writes back into the loaded case's own slot (225..227).
bool file_is_resave(int id);
// The saving command a menu item stands for: "Resave This Puzzle" of a puzzle
// that has no case yet (pasted, made, entered) saves it as a new puzzle, so a
// new puzzle is added and never written over another case.
int save_command_for(const Engine& e, int id);
// The dialog of a saving command; false for Resave This Puzzle, which asks nothing.
bool file_prompt(const Engine& e, int id, FilePrompt& p);
// Before a resave: nullptr when the loaded case still sits in its slot,
// otherwise the message that refuses the resave.
const char* resave_refusal(Engine& e);
// Saves the engine's case for command id with the entered text (the name, or
// the URL for 227). Returns the index written, or -1 when nothing was saved.
// On success the written case becomes the loaded and selected one; a sample
// (194, 195: the grid reduced to the current logic, appended with " (S)" after
// a name of at most 86 characters) is only selected, the grid and the loaded
// case staying what they were.
int file_save(Engine& e, int id, const std::string& text);

// The question asked before deleting the selected case, or nullptr when the
// selection holds no case (the "new case" line).
const char* delete_question(const Engine& e);
// Deletes the selected case and moves the loaded case's number with it.
// 1 when deleted, 0 when not.
int delete_selected(Engine& e);

// Checks that path is a puzzle file the program can work with: an existing
// ".sud" file with a valid header whose slots are all there. Empty when it
// is, otherwise the message (ending in a newline).
std::string check_puzzle_file(const std::string& path);
// Makes path the current puzzle file: the name list is read again, the
// selection becomes 0, and the loaded case becomes 0 (to be loaded by the
// caller) or -1 when the file is empty. Returns the number of cases, or -1
// when the file was refused (logged; nothing changed).
int use_puzzle_file(Engine& e, const std::string& path);

// Load Puzzle by number (1 = the first case): the case becomes the selected
// one and the one the engine loads next (the caller raises g_reload). 1 when
// accepted, 0 for a number outside the file (logged; nothing changed).
int load_number(Engine& e, int number);

// Cuts a text to at most max bytes without splitting a UTF-8 character.
std::string cut_text(const std::string& s, size_t max);

}  // namespace kelvo
