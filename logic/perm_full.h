// The full analysis of the current path, whatever its size.
//
// The display shows a path of more than MAXANALPATH truths by the kill map the
// solver stored with it (perm_display_path), which logic pasted or typed in
// does not have. A caller that asks for the analysis itself (kelvo-cli
// analyse) runs it in full instead: the permutation count bounds the work
// (PERM_LIMIT, reported as a size limit), so a large path costs time but
// never gives a wrong result.
#pragma once

namespace kelvo {

struct Engine;

// As perm_display_path, except that a path of more than MAXANALPATH truths
// is analysed like any other.
void perm_analyse_current(Engine& e);

}  // namespace kelvo
