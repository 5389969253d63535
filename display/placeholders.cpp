/*
 * Empty bodies: set_cursor and chain_click do nothing here.
 */
#include "display/pointer.h"

namespace kelvo {

void set_cursor(Engine&) {}
void chain_click(Engine&, int) {}

}  // namespace kelvo
