// The settings kept with each case of a puzzle file.
//
// These are the engine's working values of the analysis, display, maker and
// search options; a case save writes them into the 1033-byte settings block of
// its slot and a load reads them back (io/sudfile.h). Initial values are those
// of a fresh start.
#pragma once

#include <cstdint>

#include "model/options.h"

namespace kelvo {

struct CaseSettings {
  int32_t g_testmode = 0;
  int32_t g_startflag = 1;
  int32_t board_mode = 5;    // BOARD_* bits
  uint8_t o_lsetview = 0;
  uint8_t o_noperms = 0;     // NOPERMS_VIEW
  int16_t g_set_o = 0;
  int16_t g_set_n = 323;
  int16_t g_mark_prob = 14;
  int32_t puzzleo[9] = {};   // original givens, one decimal-coded row each
  uint16_t g_vapply = 1;
  uint8_t _buset[42] = {};   // truth-set bitmap of the edit buffer
  float g_trans = 0.9f;
  uint32_t a_options = OPT_TRUTHS | OPT_LOAD_SET;  // OPT_* bits, model/options.h
  uint32_t g_filter = 0;
  uint8_t ng_setc = 1, ng_rep = 15, ng_avg = 1, ng_min_sel = 0, ng_avg_sel = 10, ng_mask = 1;
  float anglex = 0, angley = 0, anglez = 0;
  int32_t g_pathno = 0;
  int32_t g_analmode = 0;
  uint32_t g_dispmode = DM_LABELS_3D | DM_3D_NORMAL | DM_CASE_LOADED | DM_FILTER_GROUP;
  char urladdress[100] = {};
  uint8_t _bubase[42] = {};
  uint8_t _bubaseo[42] = {};
  int16_t _curx = 0, _cury = 0;
  uint8_t _buseto[42] = {};  // link-set bitmap of the edit buffer
  int32_t ck_values = 127;
  int32_t e_plim1 = 9999;
  int32_t e_plim2 = 3500000;
  int16_t e_tlim1 = 999, e_tlim2 = 777, e_slim1 = 100, e_slim2 = 77;
  int16_t e_find1 = 626, e_findn = 414;
  int16_t g_seto = 162, g_setn = 242;
  uint8_t t_mode = 1, s_mode = 0, r_mode = 2;
  int8_t r_sub = -1;
  uint8_t bf_scale = 0;
  int32_t m_orsets = 0, m_orlets = 0, m_orflag = 0;  // stored logic diagram
  int16_t m_oss[100] = {};
  int16_t m_ols[100] = {};
};

}  // namespace kelvo
