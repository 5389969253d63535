/*
 * Turns menu ids into engine work through the command table. Some commands run their procedure on
 * the calling thread at once; the rest store the command's bit in the o or p word for KELVO's next
 * poll. While an operation runs (exitflag 0), most requests only ask it to stop and return
 * MENU_STOPPED without posting anything.
 */
#include "control/menu_commands.h"

#include "control/command_table.h"
#include "control/engine.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// A command whose word is neither O nor P stores nothing.
void store(LoopState& L, const Command& c) {
  if (c.word == CmdWord::O) L.o_command = c.bit;
  if (c.word == CmdWord::P) L.p_command = c.bit;
}

}  // namespace

// A running operation is told to stop and the request is dropped; only an idle engine lets the
// caller go on.
bool idle_or_stop(Engine& e) {
  if (e.loop.exitflag.load() == 0) {
    e.loop.exitflag = 1;
    return false;
  }
  return true;
}

bool menu_needs_lock(int id) {
  const Command* c = command_of(id);
  if (!c) return false;
  switch (c->post) {
    case Post::Cover:
    case Post::Assume:
    case Post::NewGame:
    case Post::ApplyLogic:
    case Post::NewPath:
    case Post::SaveBase:
    case Post::Run:
      return true;
    default:
      return false;
  }
}

int menu_execute(Engine& e, int id) {
  const Command* c = command_of(id);
  // Unknown ids, GUI and paste commands are left to the GUI side.
  if (!c || c->post == Post::Gui || c->post == Post::Paste) return MENU_GUI;
  LoopState& L = e.loop;
  switch (c->post) {
    case Post::Stop:
      run_procedure(e, *c);
      return MENU_POSTED;
    case Post::WordStop:
      // Undo and redo act even during a search, which they also end.
      store(L, *c);
      if (L.exitflag.load() == 0) L.exitflag = 1;
      return MENU_POSTED;
    case Post::ApplyLogic:
      // Applying changes only the grid; the engine then re-runs its pass when idle.
      run_procedure(e, *c);
      // The word is posted only when idle; during an operation only the grid changes.
      if (L.exitflag.load() == 1) store(L, *c);
      return MENU_POSTED;
    case Post::Cover:
      if (!(e.cs.a_options & OPT_COVER)) return MENU_IGNORED;
      run_procedure(e, *c);
      return MENU_POSTED;
    default:
      break;
  }
  if (!idle_or_stop(e)) return MENU_STOPPED;
  switch (c->post) {
    case Post::Marks:
      L.g_tmpvar = c->aux;
      store(L, *c);
      break;
    case Post::Assume:
    case Post::NewPath:
    case Post::Run:
      run_procedure(e, *c);
      break;
    case Post::SaveBase:
      save_base(e);
      L.g_redraw = 1;
      store(L, *c);
      break;
    case Post::NewGame:
      clear_game_state(e);
      store(L, *c);
      break;
    default:
      store(L, *c);
      break;
  }
  return MENU_POSTED;
}

int32_t paste_command_word(int id) {
  const Command* c = command_of(id);
  return c && c->post == Post::Paste ? c->bit : 0;
}

int menu_paste(Engine& e, int id, const std::string& text) {
  const int32_t word = paste_command_word(id);
  if (!word || text.empty()) return MENU_IGNORED;
  if (!idle_or_stop(e)) return MENU_STOPPED;
  // The text is stored before the word, so the engine finds it once it sees the word.
  e.paste.pastebuf = text;
  e.loop.o_command = word;
  return MENU_POSTED;
}

}  // namespace kelvo
