// Pasting truths written as chains: nrc truths ("5r3{c1c4}", "r3c4{n57}"),
// ribbon truths (cell names only), Eureka chains ("(5)r3c4=(5)r3c7-...") and
// nice loops ("[r3c4]=5=[r3c7]-5-...").
//
// Each reader reads its whole text before anything changes. The truths it
// finds replace the edit buffer as one path of truths, whose links are then
// filled in (fix_nrct_whip). Bad input is reported in the log (level 0x1000 +
// n) and leaves the puzzle and the logic exactly as they were.
#pragma once

namespace kelvo {

struct Engine;

// The text versions return 1 when truths were inserted; the engine versions
// read the paste buffer.
int ascii_nrct_text(Engine& e, const char* text, bool ribbon);
void ascii_nrct(Engine& e);
void ascii_ribbon(Engine& e);
// mode bit 1: add to the current path's truths; bit 0: as is (no cleanup).
int ascii_eurk_text(Engine& e, const char* text, int mode);
void ascii_eurk(Engine& e, int mode);
int ascii_nice_text(Engine& e, const char* text);
void ascii_nice(Engine& e);

}  // namespace kelvo
