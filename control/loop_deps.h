// Procedures of other modules the engine loop calls.
#pragma once

#include "display/gx.h"
#include "display/pointer.h"
#include "model/bits.h"
#include "model/edit.h"
#include "control/editor.h"
#include "model/singles.h"
#include "model/undo.h"
#include "io/paste_chains.h"
#include "io/sudfile.h"
