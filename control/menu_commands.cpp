#include "control/menu_commands.h"

#include <cstdio>

#include "model/edit.h"
#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

constexpr MenuCommand kCommands[] = {
    {17, CmdKind::Stop, 0, 0},
    {23, CmdKind::PWord, 0x400000, 0},      // restore original puzzle
    {24, CmdKind::PWord, 0x4000, 0},        // remove unused links
    {25, CmdKind::PWord, 0x40000, 0},       // find all eliminations
    {28, CmdKind::Cover, 2048, 0},          // edit this cover group
    {29, CmdKind::Cover, 8192, 0},          // edit all groups
    {30, CmdKind::Cover, 4096, 0},          // return to edit
    {33, CmdKind::OWord, 0x2000000, 0},     // convert truths to links
    {34, CmdKind::PWord, 0x8000, 0},        // find base/cover sets
    {48, CmdKind::OWord, 2, 0},             // solve by backtrack
    {49, CmdKind::OWord, 0x4000000, 0},     // backtrack solve and save
    {52, CmdKind::OWord, 0x100, 0},         // editor: edit current
    {53, CmdKind::OWord, 0x200, 0},         // editor: clear and edit new
    {54, CmdKind::OWord, 0x400, 0},         // editor: save
    {55, CmdKind::OWord, 0x800, 0},         // editor: abort
    {56, CmdKind::OWord, 0x1000000, 0},     // editor: add candidates
    {66, CmdKind::ApplyLogic, 1, 0},        // apply visible assignments and eliminations
    {67, CmdKind::Stop, 0, 0},              // the solver button's stop
    {85, CmdKind::PWord, 0x100, 0},         // solve all singles once
    {86, CmdKind::PWord, 0x80, 0},          // loop puzzle maker and solver
    {124, CmdKind::NewPath, 0, 0},          // new logic path
    {129, CmdKind::OWord, 0x1000, 0},       // re-analyse
    {180, CmdKind::Assume, 0, 9},           // remove all assumptions
    {181, CmdKind::OWord, 0x80000, 0},      // manual assumption toggling
    {182, CmdKind::Assume, 0, 1},           // assume true
    {183, CmdKind::Assume, 0, -1},          // assume false
    {184, CmdKind::Assume, 0, 0},           // no assumption
    {191, CmdKind::PWord, 0x80000, 0},      // clear the logic buffer
    {232, CmdKind::SaveBase, 0x1000, 0},    // save the logic base
    {236, CmdKind::PWord, 0x40, 0},         // clear cell highlights
    {237, CmdKind::Marks, 0x200000, 0x0c},  // all user marks
    {238, CmdKind::Marks, 0x200000, 0x04},  // red marks
    {239, CmdKind::Marks, 0x200000, 0x08},  // blue marks
    {240, CmdKind::PWord, 0x400, 0},        // clear candidate marks
    {242, CmdKind::NewGame, 2, 0},          // make a new puzzle
    {243, CmdKind::PWordStop, 0x20, 0},     // undo
    {244, CmdKind::PWordStop, 0x200, 0},    // redo
};

constexpr int32_t kPasteWords[] = {0x100000, 0x20,    0x40,    0x80, 0x4000,
                                   0x8000,   0x10000, 0x20000, 0x1};

}  // namespace

bool idle_or_stop(Engine& e) {
  if (e.loop.exitflag.load() == 0) {
    e.loop.exitflag = 1;
    return false;
  }
  return true;
}

const MenuCommand* menu_command_word(int id) {
  for (const MenuCommand& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

bool menu_needs_lock(int id) {
  const MenuCommand* c = menu_command_word(id);
  return c &&
         (c->kind == CmdKind::Cover || c->kind == CmdKind::Assume || c->kind == CmdKind::NewGame ||
          c->kind == CmdKind::ApplyLogic || c->kind == CmdKind::NewPath ||
          c->kind == CmdKind::SaveBase);
}

int menu_execute(Engine& e, int id) {
  const MenuCommand* c = menu_command_word(id);
  if (!c) return MENU_GUI;
  LoopState& L = e.loop;
  switch (c->kind) {
    case CmdKind::Stop:
      L.exitflag = 1;
      return MENU_POSTED;
    case CmdKind::PWordStop:
      // Undo and redo act even during a search, which they also end.
      L.p_command = c->value;
      if (L.exitflag.load() == 0) L.exitflag = 1;
      return MENU_POSTED;
    case CmdKind::ApplyLogic:
      // Applying changes only the grid; the engine then re-runs its pass when idle.
      fixall_ss(e);
      if (L.exitflag.load() == 1) L.p_command = c->value;
      L.g_redraw = 1;
      return MENU_POSTED;
    case CmdKind::Cover:
      if (!(e.cs.a_options & 0x8000000)) return MENU_IGNORED;
      L.coverret = c->value;
      L.g_redraw = 1;
      return MENU_POSTED;
    default:
      break;
  }
  if (!idle_or_stop(e)) return MENU_STOPPED;
  switch (c->kind) {
    case CmdKind::OWord:
      L.o_command = c->value;
      break;
    case CmdKind::PWord:
      L.p_command = c->value;
      break;
    case CmdKind::Marks:
      L.g_tmpvar = c->aux;
      L.p_command = c->value;
      break;
    case CmdKind::Assume:
      set_assume_values(e, c->aux);
      L.g_redraw = 1;
      break;
    case CmdKind::NewPath:
      std::printf("============ sudw.cpp new_path nspath==%d\n", L.g_pathcount);
      new_path(e, 1);
      L.g_redraw = 1;
      break;
    case CmdKind::SaveBase:
      save_base(e);
      L.g_redraw = 1;
      L.o_command = c->value;
      break;
    case CmdKind::NewGame:
      clear_game_state(e);
      L.p_command = c->value;
      break;
    default:
      break;
  }
  return MENU_POSTED;
}

int32_t paste_command_word(int id) {
  if (id < 148 || id > 156) return 0;
  return kPasteWords[id - 148];
}

int menu_paste(Engine& e, int id, const std::string& text) {
  const int32_t word = paste_command_word(id);
  if (!word || text.empty()) return MENU_IGNORED;
  if (!idle_or_stop(e)) return MENU_STOPPED;
  e.paste.pastebuf = text;
  e.loop.o_command = word;
  return MENU_POSTED;
}

}  // namespace kelvo
