// The Engine: all mutable state of one Kelvo engine, made of the subsystems' own
// state structs. Procedures take the engine first: loadall(e), load_test_case(e, ...).
// Several engines may live in one process; an engine is never copied or moved
// (its records point into its own tables).
#pragma once

#include <cstdarg>
#include <memory>
#include <mutex>

#include "display/cube3d.h"
#include "display/grid.h"
#include "display/gx.h"
#include "display/layout.h"
#include "display/pointer.h"
#include "model/bits.h"
#include "model/cube.h"
#include "model/edit.h"
#include "control/gthread.h"
#include "model/host.h"
#include "model/stop.h"
#include "control/loop.h"
#include "model/undo.h"
#include "io/case_settings.h"
#include "io/defaults.h"
#include "io/export.h"
#include "io/paste.h"
#include "io/sudfile.h"
#include "logic/als.h"
#include "logic/aur.h"
#include "logic/cover.h"
#include "logic/cover_groups.h"
#include "logic/diagram.h"
#include "logic/edit_buffer.h"
#include "logic/grave.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "solver/maker.h"
#include "logic/search.h"
#include "solver/solver_state.h"

namespace kelvo {

struct Engine {
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Host* host = nullptr;
  std::mutex lock;  // held by the engine thread except while idle in KELVO

  CubeState cube;
  LoopState loop;
  StopState stop;
  CaseSettings cs;
  FileState files;
  DefaultsState defs;
  DisplayState gx;
  GridState grid;
  BtState bt;
  Layout lay;
  EditState edit;
  UndoState undo;
  PasteState paste;
  ExportState xport;
  EditBuffer ebuf;
  PermState perm;
  CoverState cover;
  CoverGroupState cgroups;
  AlsState als;
  AurState aur;
  GraveState grave;
  DiagramState diag;
  SceneState scene;  // the 3D view and the bars of the shown path
  PointerState ptr;
  SolverState solv;
  MakerState maker;
  SearchState srch;
  MorphState morph;
  ThreadPool pool;  // last: its threads are joined before the state above goes
};

// Engine log: the text goes to the host's log window in the level's colour.
void sim_log(Engine& e, const char* text, int level);
void sim_logf(Engine& e, int level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Posts a callback to the host.
void callbackns(Engine& e, int code, int value, const char* text);
inline void callbackn(Engine& e, int code, int value) { callbackns(e, code, value, ""); }
inline void callback(Engine& e, int code) { callbackns(e, code, 0, ""); }

}  // namespace kelvo
