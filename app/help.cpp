/*
 * Maps Help menu identifiers to pages of the HTML help book and opens them in a single shared
 * wxHtmlHelpController; identifier 3 starts context help instead. The controller is built on the
 * first request from <home>/help/shelp.hhp and kept for the rest of the run. A failed open logs
 * the error, frees that attempt and leaves the next request to try again.
 */
#include "app/help.h"

#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include "app/help_context.h"

namespace kelvo {

namespace {

// One viewer for the whole run; it lives until the program ends. Null when
// the book could not be opened (the next request tries again).
wxHtmlHelpController* book(wxWindow* parent, const std::string& home) {
  static wxHtmlHelpController* help = nullptr;
  if (help) return help;
  auto* h = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent);
  const std::string hhp = home + "/help/shelp.hhp";
  if (!wxFileName::FileExists(wxString::FromUTF8(hhp)) ||
      !h->AddBook(wxFileName(wxString::FromUTF8(hhp)))) {
    wxLogError("Can't open the help book %s", hhp.c_str());
    delete h;
    return nullptr;
  }
  help = h;
  return help;
}

}  // namespace

void install_help_provider() { wxHelpProvider::Set(new wxSimpleHelpProvider); }

bool show_help_page(wxWindow* parent, const std::string& home, const std::string& page) {
  wxHtmlHelpController* help = book(parent, home);
  if (!help) return false;
  if (!help->Display(wxString::FromUTF8(page))) {
    wxLogError("The help book has no page %s", page.c_str());
    return false;
  }
  return true;
}

bool show_help(wxWindow* parent, const std::string& home, int id) {
  const char* page = nullptr;
  switch (id) {
    case 3:
      begin_context_help(parent, home);
      return true;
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
  // The page result is not passed on: a known id returns true even when the book or page is
  // missing, since show_help_page has already logged why.
  show_help_page(parent, home, page);
  return true;
}

}  // namespace kelvo
