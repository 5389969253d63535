// BmpBut: a bitmap button with three pictures (normal, selected, disabled)
// that also reports the modifier keys of the mouse press that clicked it.
#pragma once

#include <wx/bmpbuttn.h>

#include <atomic>
#include <string>

namespace kelvo {

// Loads "<dir>/<name>.bmp" (or .png); a missing picture gives a plain grey one
// of the given size so a lost file never leaves a button without a face.
wxBitmap load_picture(const std::string& dir, const std::string& name, int w, int h);

class BmpBut : public wxBitmapButton {
 public:
  // keystat receives the modifiers of each left press (1 Shift, 2 Alt, 4 Ctrl).
  BmpBut(wxWindow* parent, int id, const wxPoint& pos, const wxBitmap& normal,
         const wxBitmap& selected, const wxBitmap& disabled, int* keystat);

  void set_selected(bool on);
  bool selected() const { return selected_; }
  // Replaces the pictures (the maker button shows the maker level).
  void set_pictures(const wxBitmap& normal, const wxBitmap& selected, const wxBitmap& disabled);

 private:
  void OnLeftDown(wxMouseEvent& ev);

  wxBitmap normal_, selected_bmp_;
  bool selected_ = false;
  int* keystat_;
};

}  // namespace kelvo
