#include "app/help.h"

#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include <memory>

namespace kelvo {

void install_help_provider() { wxHelpProvider::Set(new wxSimpleHelpProvider); }

bool show_help(wxWindow* parent, const std::string& home, int id) {
  const char* page = nullptr;
  switch (id) {
    case 3: {
      wxContextHelp pick(parent);  // the next click shows that control's help text
      return true;
    }
    case 4:
      page = "index.html";
      break;
    case 5:
      page = "getting_started.html";
      break;
    case 6:
      page = "kelvo.html";
      break;
    case 7:
      page = "tutorials.html";
      break;
    case 9:
      page = "sudoku.html";
      break;
    default:
      return false;
  }
  // One viewer for the whole run; it lives until the program ends.
  static wxHtmlHelpController* help = nullptr;
  if (!help) {
    help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent);
    if (!help->AddBook(wxFileName(wxString::FromUTF8(home + "/help/shelp.hhp")))) {
      wxLogError("Can't open the help book %s/help/shelp.hhp", home.c_str());
      return true;
    }
  }
  help->Display(page);
  return true;
}

}  // namespace kelvo
