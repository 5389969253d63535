// Procedures of other modules the engine loop calls.
#pragma once

#include "display/gx.h"
#include "engine/bits.h"
#include "engine/edit.h"
#include "engine/editor.h"
#include "engine/singles.h"
#include "engine/undo.h"
#include "io/paste_chains.h"
#include "io/sudfile.h"
