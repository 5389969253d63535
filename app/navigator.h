// The search navigator (D_POP6): the window that edits the chaotic search's
// settings and starts a scan, a trace and retrace, the marks run or the grid
// solver. At most one exists; its settings are the engine's case settings.
#pragma once

namespace kelvo {

struct Engine;

}  // namespace kelvo

class wxWindow;

namespace kelvo {

// Menu command 57 ("Kelvo Chaotic Search"): opens the navigator or raises the
// open one. False for every other identifier.
bool navigator_command(wxWindow* parent, Engine& e, int id);
// A case was loaded: an open navigator shows its settings.
void reload_navigation(Engine& e);

}  // namespace kelvo
