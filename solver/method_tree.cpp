/*
 * Builds and edits the method trees in memory. load_tree reads an arrangement whose entries pack a
 * catalogue index times 64 plus a state. Each item's parent is the last root, category or
 * subcategory met before it, chosen by the record's kind. tree_setflags then derives icons and
 * folder states from the leaf states. Each user edit (tree_cycle_state, tree_move, Restore in
 * tree_copy) ends by writing the tree back with tree_save, in the depth-first order of tree_order,
 * and then reloads the cross reference. Items live in one vector and link by index; a drag only
 * reorders a parent's children list, so after it the vector order and the saved order differ.
 */
#include "solver/method_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "control/engine.h"
#include "solver/catalogue.h"

namespace kelvo {

namespace {

// Any index other than 0 and 1 gives the default array, so a caller that writes through the result
// checks user_tree first.
int16_t* arrangement(Engine& e, int arr) {
  switch (arr) {
    case 0:
      return e.defs.mor_usr1;
    case 1:
      return e.defs.mor_usr2;
    default:
      return e.defs.mor_def;
  }
}

// The catalogue count is cached in defs on first use, with any value of 0 or less counting as
// unknown. It is capped at NMETHID so arrays of that size stay in bounds.
int meth_total(Engine& e) {
  if (e.defs.meth_total <= 0) e.defs.meth_total = catalogue_meth_total();
  return std::min(e.defs.meth_total, NMETHID);
}

// The new item's index is its position in items, which later calls use as its identity. Kinds up
// to MK_SUBCATEGORY become folders, and a parent of -1 links to nothing.
int add_item(MethodTree& t, int parent, const std::string& text, int cat, int kind, int state) {
  TreeItem it;
  it.text = text;
  it.cat = cat;
  it.kind = kind;
  it.state = state;
  it.folder = kind <= MK_SUBCATEGORY;
  it.icon = it.folder ? ICON_FOLDER : 0;
  it.parent = parent;
  t.items.push_back(std::move(it));
  const int n = static_cast<int>(t.items.size()) - 1;
  if (parent >= 0) t.items[parent].children.push_back(n);
  return n;
}

// Adds the states of the leaves below item n to mask (bit s for state s < 32).
void leaf_states(const MethodTree& t, int n, uint32_t& mask, int depth) {
  const TreeItem& it = t.items[n];
  int k = 0;
  for (int c : it.children) {
    if (++k > MAXTREECHILD) break;
    const TreeItem& ch = t.items[c];
    // Recursion stops below depth 8, and deeper folders add nothing. States are clamped to 31 so
    // the shift stays inside 32 bits.
    if (ch.folder && depth < 8)
      leaf_states(t, c, mask, depth + 1);
    else if (!ch.folder)
      mask |= 1u << std::min(ch.state, 31);
  }
}

// Leaves in states 1, 1, 1 give mask 2, a single bit, so the folder takes state 1 and icon 5.
// Leaves in states 0 and 2 give mask 5, which is mixed. The check mask <= 8 limits a shared state
// to 0-3, and a locked folder keeps its state.
void set_folder(MethodTree& t, int n) {
  TreeItem& it = t.items[n];
  if (it.state == MS_LOCKED) {
    it.icon = ICON_LOCKED;
    return;
  }
  uint32_t mask = 0;
  leaf_states(t, n, mask, 0);
  if (!mask) mask = 1u << std::min(it.state, 31);  // a folder without members counts itself
  if (std::has_single_bit(mask) && mask <= 8) {
    it.state = std::countr_zero(mask);
    it.icon = ICON_FOLDER + it.state;
  } else {
    it.icon = (mask & (1u << MS_FAVOURED)) ? ICON_MIXED_FAV : ICON_MIXED;
  }
}

// Locked items keep their state, but their children are still visited. Unlike the other walks,
// this one does not apply the MAXTREECHILD limit.
void set_state_below(MethodTree& t, int n, int state, int depth) {
  TreeItem& it = t.items[n];
  if (it.state != MS_LOCKED) it.state = state;
  if (depth < 8)
    for (int c : t.items[n].children) set_state_below(t, c, state, depth + 1);
}

// The walk is preorder, and recursion stops at depth 3. Items more than four levels below the root
// are therefore left out of the order and out of tree_save.
void order_below(const MethodTree& t, int n, std::vector<int>& out, int depth) {
  int k = 0;
  for (int c : t.items[n].children) {
    if (++k > MAXTREECHILD) break;
    out.push_back(c);
    if (depth < 3) order_below(t, c, out, depth + 1);
  }
}

bool user_tree(int arr) { return arr == 0 || arr == 1; }

}  // namespace

const char* arrangement_name(int arr) {
  static const char* const names[NARRANGE] = {"User 1 Settings", "User 2 Settings",
                                              "Default Settings"};
  return arr >= 0 && arr < NARRANGE ? names[arr] : "";
}

// The count is clamped to 0..NMETHID. For the default tree, position p is catalogue record p in
// the checked state.
void load_tree(Engine& e, MethodTree& t, int count, int arr) {
  t.items.clear();
  t.root = -1;
  count = std::clamp(count, 0, NMETHID);
  const int16_t* mor = arrangement(e, arr);
  int category = -1, subcategory = -1, folder = -1;
  for (int p = 0; p < count; ++p) {
    int cat = p, state = MS_CHECKED;
    if (arr != 2) {
      const auto entry = static_cast<uint16_t>(mor[p]);
      // For example, entry 130 decodes to catalogue index 2 and state 2. An index not below count
      // is logged and replaced by 0.
      cat = entry >> 6;
      state = entry & 63;
      if (cat >= count) {
        sim_log(e, "settings oor\n", LOG_ERROR);
        cat = 0;
      }
    }
    const MethodRecord& r = methname[cat];
    if (r.id == 0 && p != 0) state = MS_LOCKED;
    int kind = meth_kind(r);
    // A second root (an entry replaced by record 0) cannot head the tree again:
    // it is kept as a locked item in the current folder.
    if (kind == MK_ROOT && t.root >= 0) kind = MK_LEAF;
    int parent = -1;
    switch (kind) {
      case MK_ROOT:
        break;
      case MK_CATEGORY:
      case MK_ROOTLEAF:
        parent = t.root;
        break;
      case MK_SUBCATEGORY:
      case MK_CATLEAF:
        parent = category;
        break;
      case MK_SUBLEAF:
        parent = subcategory;
        break;
      case MK_LEAF:
        parent = folder;
        break;
      default:
        sim_log(e, "bad group\b", LOG_ERROR);
        // Setting p to count makes the loop's ++p end the loop after the continue, so an unknown
        // kind stops the whole load.
        p = count;
        continue;
    }
    // Items met before the root have no place in the tree.
    if (kind != MK_ROOT && parent < 0) continue;
    const bool root = kind == MK_ROOT;
    const int n = add_item(t, parent, root ? arrangement_name(arr) : r.name, cat,
                           kind, state);
    if (root) {
      // After the root, all three current parents point at it, so categories, leaves and
      // subcategory leaves met before any category all attach to the root.
      t.root = category = subcategory = folder = n;
      t.items[n].bold = true;
    } else if (kind == MK_CATEGORY) {
      // A new category resets folder but not subcategory. A subcategory leaf that follows still
      // attaches to the last subcategory seen.
      category = folder = n;
    } else if (kind == MK_SUBCATEGORY) {
      subcategory = folder = n;
    }
  }
  tree_setflags(t);
}

void tree_setflags(MethodTree& t) {
  for (size_t n = 0; n < t.items.size(); ++n) {
    TreeItem& it = t.items[n];
    if (it.folder) continue;
    // States of 10 and above show no icon. Otherwise a leaf's icon number equals its state.
    it.icon = it.state == MS_LOCKED ? ICON_LOCKED : it.state >= 10 ? 0 : it.state;
  }
  // Members before their folders: subcategories, then categories, then the root.
  for (int kind : {MK_SUBCATEGORY, MK_CATEGORY, MK_ROOT})
    for (size_t n = 0; n < t.items.size(); ++n)
      if (t.items[n].folder && t.items[n].kind == kind) set_folder(t, static_cast<int>(n));
}

std::vector<int> tree_order(const MethodTree& t) {
  std::vector<int> out;
  if (t.root < 0) return out;
  out.push_back(t.root);
  order_below(t, t.root, out, 0);
  return out;
}

int tree_depth(const MethodTree& t, int item) {
  int d = 0;
  // The walk follows parent links and stops at 16 steps, so the returned depth never exceeds 16.
  while (item >= 0 && t.items[item].parent >= 0 && d < 16) {
    item = t.items[item].parent;
    ++d;
  }
  return d;
}

// Entry 0 holds only the root's state, because the root must be catalogue record 0. Each later
// entry is cat * 64 + state, the inverse of load_tree's decoding. Entries past the tree's order
// keep their old values, and mor_set is written even when arr is not the selected arrangement.
void tree_save(Engine& e, const MethodTree& t, int arr) {
  if (!user_tree(arr) || t.root < 0) return;
  int16_t* mor = arrangement(e, arr);
  int16_t* set = e.defs.mor_set;
  const TreeItem& root = t.items[t.root];
  if (root.cat != 0) {
    sim_log(e, "bad root id\n", LOG_ERROR);
    return;
  }
  mor[0] = set[0] = static_cast<int16_t>(root.state);
  const std::vector<int> order = tree_order(t);
  const int total = meth_total(e);
  for (size_t p = 1; p < order.size(); ++p) {
    if (static_cast<int>(p) > total || p >= NMETHID) {
      sim_log(e, "tree too loong\n", LOG_ERROR);
      break;
    }
    const TreeItem& it = t.items[order[p]];
    mor[p] = set[p] = static_cast<int16_t>(it.cat * 64 + it.state);
  }
}

void pop2_start_tree(Engine& e) {
  const int count = meth_total(e);
  for (int a = 0; a < NARRANGE; ++a) load_tree(e, e.solv.xtree[a], count, a);
}

// Out-of-range indices are ignored. The whole arrangement is copied into mor_set before the cross
// reference is rebuilt.
void tree_select(Engine& e, int arr) {
  if (arr < 0 || arr >= NARRANGE) return;
  e.solv.tree_sel = arr;
  std::memcpy(e.defs.mor_set, arrangement(e, arr), sizeof e.defs.mor_set);
  load_cross_reference_usr(e);
}

// Any selection index outside the tree makes the whole command a no-op. States move 0 to 1 and 1
// to 2; 2 and any other unlocked state go to 0.
void tree_cycle_state(Engine& e, int arr, const std::vector<int>& selection) {
  if (!user_tree(arr) || selection.empty()) return;
  MethodTree& t = e.solv.xtree[arr];
  const int n = static_cast<int>(t.items.size());
  for (int s : selection)
    if (s < 0 || s >= n) return;
  const int s = t.items[selection[0]].state;
  if (s == MS_LOCKED) return;
  const int next = s == 0 || s == 1 ? s + 1 : 0;
  for (int item : selection) set_state_below(t, item, next, 0);
  tree_setflags(t);
  tree_save(e, t, arr);
  load_cross_reference_usr(e);
}

// PointLeft means a drop on the own parent, and Arrow a drop after a sibling, including the
// dragged item itself. The root, which has no parent, always gets NoEntry.
DragCursor tree_drag_cursor(const MethodTree& t, int dragged, int over) {
  const int n = static_cast<int>(t.items.size());
  if (dragged < 0 || dragged >= n || over < 0 || over >= n) return DragCursor::NoEntry;
  const int parent = t.items[dragged].parent;
  if (parent >= 0 && over == parent) return DragCursor::PointLeft;
  if (parent >= 0 && t.items[over].parent == parent) return DragCursor::Arrow;
  return DragCursor::NoEntry;
}

// Only the order of one parent's children changes; the items vector and all indices stay put. With
// children a, b, c, dropping a on c gives b, c, a, and dropping it on the parent puts it first.
bool tree_move(Engine& e, int arr, int dragged, int target) {
  if (!user_tree(arr)) return false;
  MethodTree& t = e.solv.xtree[arr];
  const int n = static_cast<int>(t.items.size());
  if (dragged < 0 || dragged >= n || target < 0 || target >= n || dragged == target) return false;
  const int parent = t.items[dragged].parent;
  if (parent < 0) return false;  // the root stays
  std::vector<int>& kids = t.items[parent].children;
  if (target != parent && t.items[target].parent != parent) return false;
  // The dragged item is removed before the target is looked up, so the insert position is found in
  // the list without it.
  kids.erase(std::find(kids.begin(), kids.end(), dragged));
  if (target == parent)
    kids.insert(kids.begin(), dragged);
  else
    kids.insert(std::find(kids.begin(), kids.end(), target) + 1, dragged);
  tree_save(e, t, arr);
  load_cross_reference_usr(e);
  return true;
}

// Save copies only the raw arrangement and rebuilds the other tree, leaving mor_set untouched.
// Restore reloads the tree from the default array, then saves it, so mor_set and the cross
// reference follow.
void tree_copy(Engine& e, int arr, int mode) {
  if (!user_tree(arr)) return;
  const int other = 1 - arr;
  if (mode == TREE_SAVE) {
    std::memcpy(arrangement(e, other), arrangement(e, arr), sizeof e.defs.mor_usr1);
    load_tree(e, e.solv.xtree[other], meth_total(e), other);
    sim_log(e, arr == 0 ? "User 1 saved to User 2\n" : "User 2 saved to User 1\n", LOG_PLAIN);
  } else {
    std::memcpy(arrangement(e, arr), e.defs.mor_def, sizeof e.defs.mor_usr1);
    load_tree(e, e.solv.xtree[arr], meth_total(e), arr);
    tree_save(e, e.solv.xtree[arr], arr);
    load_cross_reference_usr(e);
    sim_log(e, arr == 0 ? "User 1 restored\n" : "User 2 restored\n", LOG_PLAIN);
  }
}

}  // namespace kelvo
