// PTree: one arrangement of the methods library as a wx tree control. The
// tree rules (states, icons, moves, Save and Restore) live in the core's
// MethodTree (solver/method_tree.h); this control only mirrors that model and
// turns right clicks and drags into its calls.
#pragma once

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

namespace kelvo {

struct Engine;

// Window ids of the three trees: User 1, User 2, Default.
constexpr int ID_TREE_FIRST = 11111;

class PTree : public wxTreeCtrl {
 public:
  PTree(wxWindow* parent, Engine& e, int arr, const wxPoint& pos, const wxSize& size,
        const std::string& bitmaps);
  // Rebuilds the control from the engine's tree (engine lock held by the caller).
  void mirror();
  int arrangement() const { return arr_; }

 private:
  int model_of(const wxTreeItemId& id) const;
  std::vector<int> selected_items() const;
  void add_children(const wxTreeItemId& parent, int item, const std::vector<bool>& open);
  void OnRightDown(wxMouseEvent& ev);
  void OnBeginDrag(wxTreeEvent& ev);
  void OnEndDrag(wxTreeEvent& ev);
  void OnMotion(wxMouseEvent& ev);

  Engine& e_;
  int arr_;
  wxImageList images_;
  std::vector<wxTreeItemId> ids_;  // control item of each model item
  int dragged_ = -1;
};

}  // namespace kelvo
