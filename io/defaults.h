// The defaults record (808 bytes, "kelvo.dfs", backup "kelvobak.dfs") and the
// logic settings tables ("xlogic.set"), both in the home directory.
//
// The record itself and its option words are in model/defaults_record.h.
// load_defs takes the fields with their own globals out of it; save_defs puts
// them back before writing.
#pragma once

#include <cstdint>

#include "model/defaults_record.h"

namespace kelvo {

struct Engine;

// Built-in values of a first start: 432-pixel grid with the symbols legend,
// light cream image background, and the default method tables.
void init_defaults(Engine& e);
// 1 when "kelvo.dfs" or "kelvobak.dfs" was read, 0 when neither exists.
int load_defs(Engine& e);
// 1 when both files were written; a file that could not be written is
// logged and keeps its old contents.
int save_defs(Engine& e);

}  // namespace kelvo
