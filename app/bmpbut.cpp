/*
 * Bitmap buttons that swap between a normal and a selected picture and record the mouse modifiers
 * of each left press into a caller-owned int. load_picture supplies the pictures from disk, or a
 * plain grey image when no file loads. set_pictures keeps the current selection state when the
 * pictures change, and set_selected only swaps the shown label.
 */
#include "app/bmpbut.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <filesystem>

namespace kelvo {

// Tries ".bmp" before ".png". A file that exists but fails to load falls through to the next
// extension, and after both to a w by h image filled with grey 200,200,200.
wxBitmap load_picture(const std::string& dir, const std::string& name, int w, int h) {
  for (const char* ext : {".bmp", ".png"}) {
    const std::string path = dir + "/" + name + ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    wxImage img;
    if (img.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY) && img.IsOk())
      return wxBitmap(img);
  }
  wxImage blank(w, h);
  blank.SetRGB(wxRect(0, 0, w, h), 200, 200, 200);
  return wxBitmap(blank);
}

BmpBut::BmpBut(wxWindow* parent, int id, const wxPoint& pos, const wxBitmap& normal,
               const wxBitmap& selected, const wxBitmap& disabled, int* keystat)
    : wxBitmapButton(parent, id, normal, pos, wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE),
      keystat_(keystat) {
  set_pictures(normal, selected, disabled);
  // A click on a tool leaves the keyboard with the board.
  SetCanFocus(false);
  Bind(wxEVT_LEFT_DOWN, &BmpBut::OnLeftDown, this);
}

void BmpBut::set_pictures(const wxBitmap& normal, const wxBitmap& selected,
                          const wxBitmap& disabled) {
  normal_ = normal;
  selected_bmp_ = selected;
  // The label follows selected_, so replacing the pictures of a selected button keeps it looking
  // selected.
  SetBitmapLabel(selected_ ? selected_bmp_ : normal_);
  SetBitmapDisabled(disabled);
}

void BmpBut::set_selected(bool on) {
  // An unchanged state returns early and leaves the label as it is.
  if (on == selected_) return;
  selected_ = on;
  SetBitmapLabel(on ? selected_bmp_ : normal_);
}

void BmpBut::OnLeftDown(wxMouseEvent& ev) {
  // The bits combine: Shift with Ctrl writes 1|4 = 5. A press with no modifiers writes 0, so a
  // value from an earlier press never survives.
  if (keystat_)
    *keystat_ = (ev.ShiftDown() ? 1 : 0) | (ev.AltDown() ? 2 : 0) | (ev.ControlDown() ? 4 : 0);
  ev.Skip();  // the button still clicks
}

}  // namespace kelvo
