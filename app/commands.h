// The menu command handlers of SimFrame (declared in app/sim_frame.h):
// OnExecute routes a menu identifier to the engine's command words
// (control/menu_commands.h), to a check or radio setting
// (control/menu_settings.h), or to a GUI action (clipboard paste, loading the
// selected case, the puzzle URL, About). Commands whose windows are not built
// yet log "Not available yet" so nothing breaks.
#pragma once

namespace kelvo {

// Identifiers that OnExecute hands to the settings instead of the commands.
bool is_setup_id(int id);

}  // namespace kelvo
