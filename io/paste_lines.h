// Pasting the texts kelvo-cli reads: as "Paste Grid + Puzzle" (ascii_multiple),
// except that one line of exactly 81 digits, dots and zeros is a puzzle
// whatever its givens (see paste::plan_parts).
#pragma once

namespace kelvo {

struct Engine;

void ascii_multiple_lines(Engine& e);

}  // namespace kelvo
