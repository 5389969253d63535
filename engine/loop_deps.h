// Procedures of other modules the engine loop calls (until their headers settle).
#pragma once

namespace kelvo {

struct Engine;

void GxInit(Engine& e);
void init_colors(Engine& e);
void to_windows(Engine& e);
int load_test_case(Engine& e, int index, char* name, int what);
int save_lastload(Engine& e, int full);
void auto_solve_quiet(Engine& e, int kind);
int auto_solve(Engine& e, int limit, int save);
int clear_candidates(Engine& e, int mask);

}  // namespace kelvo
