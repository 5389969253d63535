/*
 * PTree shows one arrangement, arr_, of the engine's method trees and rebuilds itself completely
 * from the model on every change. mirror records in ids_ the control item for each model index,
 * and model_of maps a control item back to its index by searching ids_. Right clicks and finished
 * drags call tree_cycle_state or tree_move. Both run under hold_engine, which first asks a running
 * search to stop and then takes the engine lock. mirror and a reselection by model index follow.
 * Arrangement 2, the Default tree, accepts neither edits nor drags.
 */
#include "app/method_tree_ctrl.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <mutex>

#include "control/engine.h"
#include "solver/method_tree.h"

namespace kelvo {

namespace {

// Image-list order: each TreeItem::icon value from 0 to 9 selects the entry at that position, so
// this array must stay in this order.
constexpr const char* kIcons[10] = {"tree0.ico",  "tree1.ico",  "tree2.ico",  "tree3.ico",
                                    "rtree0.ico", "rtree1.ico", "rtree2.ico", "rtree3.ico",
                                    "rtree4.ico", "yield.ico"};

// A plain square in place of an icon file that cannot be read.
wxBitmap fallback_icon(int k) {
  // Each index gets its own grey level: k = 0 gives 60, and k = 9 gives 60 + 162 = 222.
  wxImage im(16, 16);
  const unsigned char v = static_cast<unsigned char>(60 + 18 * k);
  im.SetRGB(wxRect(0, 0, 16, 16), v, v, v);
  return wxBitmap(im);
}

// Where the engine lets go of its tables: a running search is stopped first.
std::unique_lock<std::mutex> hold_engine(Engine& e) {
  // exitflag is raised to 1 only when it reads 0. The lock call then blocks until the search lets
  // go, and the returned lock is held until the caller's scope ends.
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;
  return std::unique_lock<std::mutex>(e.lock);
}

}  // namespace

PTree::PTree(wxWindow* parent, Engine& e, int arr, const wxPoint& pos, const wxSize& size,
             const std::string& bitmaps)
    : wxTreeCtrl(parent, ID_TREE_FIRST + arr, pos, size,
                 wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE),
      e_(e),
      arr_(arr),
      images_(16, 16, true, 10) {
  // A missing or unreadable icon file is replaced rather than skipped, so the list always holds
  // ten entries at the indices the model uses.
  for (int k = 0; k < 10; ++k) {
    wxImage im;
    const wxString path = wxString::FromUTF8(bitmaps + "/" + kIcons[k]);
    if (wxFileExists(path) && im.LoadFile(path, wxBITMAP_TYPE_ANY) && im.IsOk()) {
      // Every image in a wxImageList must match the list's 16x16 size, so larger or smaller icons
      // are rescaled first.
      if (im.GetWidth() != 16 || im.GetHeight() != 16) im.Rescale(16, 16);
      images_.Add(wxBitmap(im));
    } else {
      images_.Add(fallback_icon(k));
    }
  }
  SetImageList(&images_);
  SetBackgroundColour(parent->GetBackgroundColour());
  Bind(wxEVT_RIGHT_DOWN, &PTree::OnRightDown, this);
  // The drag events are bound to this control's own id. That id is ID_TREE_FIRST + arr, so each of
  // the three trees handles only its own drags.
  Bind(wxEVT_TREE_BEGIN_DRAG, &PTree::OnBeginDrag, this, GetId());
  Bind(wxEVT_TREE_END_DRAG, &PTree::OnEndDrag, this, GetId());
  Bind(wxEVT_MOTION, &PTree::OnMotion, this);
}

// Depth first and in model order, so siblings appear in the order of the children list. A node is
// expanded only after its children exist, because a node without children cannot expand.
void PTree::add_children(const wxTreeItemId& parent, int item, const std::vector<bool>& open) {
  const MethodTree& t = e_.solv.xtree[arr_];
  for (int c : t.items[item].children) {
    const TreeItem& it = t.items[c];
    const wxTreeItemId id = AppendItem(parent, wxString::FromUTF8(it.text), it.icon);
    SetItemTextColour(id, wxColour(static_cast<unsigned char>(it.cat),
                                   static_cast<unsigned char>(it.kind),
                                   static_cast<unsigned char>(it.state)));
    ids_[c] = id;
    add_children(id, c, open);
    if (c < static_cast<int>(open.size()) && open[c]) Expand(id);
  }
}

void PTree::mirror() {
  const MethodTree& t = e_.solv.xtree[arr_];
  // Folders keep their open state across a rebuild (items keep their index).
  std::vector<bool> open(t.items.size(), false);
  for (size_t i = 0; i < ids_.size() && i < open.size(); ++i)
    open[i] = ids_[i].IsOk() && ItemHasChildren(ids_[i]) && IsExpanded(ids_[i]);
  // Freeze and Thaw suppress redraws while every item is removed and re-added.
  Freeze();
  DeleteAllItems();
  // Every slot starts as an invalid id, so model items that are not reachable from the root stay
  // unmapped and model_of never returns them.
  ids_.assign(t.items.size(), wxTreeItemId());
  // A negative root leaves the control empty.
  if (t.root >= 0) {
    const TreeItem& r = t.items[t.root];
    const wxTreeItemId id = AddRoot(wxString::FromUTF8(r.text), r.icon);
    SetItemBold(id);
    SetItemTextColour(id, wxColour(static_cast<unsigned char>(r.cat),
                                   static_cast<unsigned char>(r.kind),
                                   static_cast<unsigned char>(r.state)));
    ids_[t.root] = id;
    add_children(id, t.root, open);
    Expand(id);
  }
  Thaw();
}

int PTree::model_of(const wxTreeItemId& id) const {
  if (!id.IsOk()) return -1;
  // A linear search over every model item, repeated for each lookup; an invalid or unknown id
  // gives -1.
  for (size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return static_cast<int>(i);
  return -1;
}

std::vector<int> PTree::selected_items() const {
  wxArrayTreeItemIds sel;
  GetSelections(sel);
  std::vector<int> v;
  for (const wxTreeItemId& id : sel)
    if (int m = model_of(id); m >= 0) v.push_back(m);
  return v;
}

void PTree::OnRightDown(wxMouseEvent& ev) {
  int flags = 0;
  const wxTreeItemId hit = HitTest(ev.GetPosition(), flags);
  // arr_ > 1 is the third tree, the Default arrangement.
  if (!hit.IsOk() || arr_ > 1) return;  // the Default tree is not edited
  // A click outside the selection acts on the clicked item alone.
  if (!IsSelected(hit)) {
    // Clicking an unselected item drops the current selection first, so only that item is acted
    // on.
    UnselectAll();
    SelectItem(hit);
  }
  std::vector<int> sel = selected_items();
  // The clicked item decides the new state: it goes first.
  const int m = model_of(hit);
  // Example: a selection of model items [4, 7, 2], right-clicked on 7, becomes [7, 4, 2].
  sel.erase(std::remove(sel.begin(), sel.end(), m), sel.end());
  sel.insert(sel.begin(), m);
  {
    auto hold = hold_engine(e_);
    tree_cycle_state(e_, arr_, sel);
    // mirror reads the model, so it runs while the engine lock is still held.
    mirror();
  }
  // The rebuild discarded the old selection; it is restored through each model index, which the
  // rebuild preserves.
  for (int s : sel)
    if (s < static_cast<int>(ids_.size()) && ids_[s].IsOk()) SelectItem(ids_[s]);
}

void PTree::OnBeginDrag(wxTreeEvent& ev) {
  const int m = model_of(ev.GetItem());
  // Without Allow the drag never starts: for an unknown item, for the root, and in the Default
  // tree. dragged_ keeps the model index until the drag ends.
  if (arr_ > 1 || m < 0 || m == e_.solv.xtree[arr_].root) return;  // the root stays
  dragged_ = m;
  ev.Allow();
}

void PTree::OnEndDrag(wxTreeEvent& ev) {
  // dragged_ is cleared and the cursor restored before any early return, so an aborted drop leaves
  // no drag state behind.
  const int dragged = dragged_;
  dragged_ = -1;
  SetCursor(wxNullCursor);
  const int target = model_of(ev.GetItem());
  if (dragged < 0 || target < 0) return;
  bool moved;
  {
    auto hold = hold_engine(e_);
    moved = tree_move(e_, arr_, dragged, target);
    if (moved) mirror();
  }
  // The moved item keeps its model index through the rebuild, so it can be selected again through
  // ids_.
  if (moved && dragged < static_cast<int>(ids_.size())) SelectItem(ids_[dragged]);
}

void PTree::OnMotion(wxMouseEvent& ev) {
  // Skip lets the tree's own motion handling run as usual. Outside a drag, nothing else happens
  // here.
  ev.Skip();
  if (dragged_ < 0) return;
  int flags = 0;
  // over is -1 when the pointer is not over an item; tree_drag_cursor decides which of the three
  // cursors applies.
  const int over = model_of(HitTest(ev.GetPosition(), flags));
  switch (tree_drag_cursor(e_.solv.xtree[arr_], dragged_, over)) {
    case DragCursor::PointLeft:
      SetCursor(wxCursor(wxCURSOR_POINT_LEFT));
      break;
    case DragCursor::Arrow:
      SetCursor(wxCursor(wxCURSOR_ARROW));
      break;
    case DragCursor::NoEntry:
      SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
      break;
  }
}

}  // namespace kelvo
