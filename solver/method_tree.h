// The method trees: the user's arrangements of the catalogue as a plain tree
// model that the solver window mirrors in its tree controls and tests drive
// without a display.
//
// Three trees exist side by side, arrangement 0 "User 1 Settings" (mor_usr1),
// 1 "User 2 Settings" (mor_usr2) and 2 "Default Settings" (the catalogue
// order). Only the two user trees are edited: state cycling, drag reordering
// within a parent, Save and Restore. Every edit writes the tree back into its
// arrangement and into the active one, mor_set, and refreshes ID2U.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

constexpr int NARRANGE = 3;
constexpr int MAXTREECHILD = 999;  // children visited per item

// Icons of the image list: 0-3 leaf in state 0-3, 4-7 folder whose members are
// all in state 0-3, 8 folder with mixed members including a favoured one,
// 9 locked item.
enum : int { ICON_FOLDER = 4, ICON_MIXED = 7, ICON_MIXED_FAV = 8, ICON_LOCKED = 9 };

struct TreeItem {
  std::string text;
  int cat = 0;    // catalogue index
  int kind = 0;   // node kind of the record
  int state = 0;  // check state
  int icon = 0;
  bool folder = false;  // root, category or subcategory
  bool bold = false;
  int parent = -1;
  std::vector<int> children;
};

struct MethodTree {
  std::vector<TreeItem> items;  // items[root] is the root; moved items keep their index
  int root = -1;
};

// "User 1 Settings", "User 2 Settings", "Default Settings".
const char* arrangement_name(int arr);

// Fills the tree with count items of arrangement arr (0 User 1, 1 User 2,
// 2 Default, the catalogue order) and runs tree_setflags.
void load_tree(Engine& e, MethodTree& t, int count, int arr);
// Every item's icon and every folder's state from the states of its members.
void tree_setflags(MethodTree& t);
// Writes the tree's depth-first order and states into arrangement arr (0 or 1)
// and into mor_set.
void tree_save(Engine& e, const MethodTree& t, int arr);
// Items in depth-first order, root first (the order tree_save writes).
std::vector<int> tree_order(const MethodTree& t);
// Depth of an item below the root (the root is 0).
int tree_depth(const MethodTree& t, int item);

// Computes meth_total when it is not known yet and builds the three trees.
void pop2_start_tree(Engine& e);
// Makes arrangement arr the active one: mor_set, then ID2U.
void tree_select(Engine& e, int arr);

// Right click on a user tree: the first selected item's state s goes to s+1
// for 0 and 1, else to 0, on every selected item and all below it (locked
// items stay). Ignored on the Default tree and for a locked first item.
void tree_cycle_state(Engine& e, int arr, const std::vector<int>& selection);

// Pointer shape while dragging `dragged` over `over` (-1: no item).
enum class DragCursor { PointLeft, Arrow, NoEntry };
DragCursor tree_drag_cursor(const MethodTree& t, int dragged, int over);
// Drop of `dragged` on `target` in user tree arr: after a sibling, or first
// under its own parent. Returns true when the tree changed.
bool tree_move(Engine& e, int arr, int dragged, int target);

// Save (mode 0) copies user arrangement arr over the other one; Restore
// (mode 1) copies the default arrangement over it. Both need arr 0 or 1.
enum : int { TREE_SAVE = 0, TREE_RESTORE = 1 };
void tree_copy(Engine& e, int arr, int mode);

}  // namespace kelvo
