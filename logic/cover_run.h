// Helpers the cover procedures share: the run guard for the stop request, the
// path's decoded lists, stamps, working lists and writing links back.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;
struct SudPath;

// Every cover command clears the stop request while it runs and raises it
// again at the end. Inside a running search (the request already clear) it is
// left to the search.
class CoverRun {
 public:
  explicit CoverRun(Engine& e);
  ~CoverRun();
  CoverRun(const CoverRun&) = delete;
  CoverRun& operator=(const CoverRun&) = delete;

 private:
  Engine& e_;
  int before_;
};

// The decoded lists of a path, positions and counts checked.
struct CoverLists {
  uint16_t* truths;
  uint16_t* links;
  int nt, nl;
};
void cover_fix_positions(SudPath& p);
CoverLists cover_lists(Engine& e, SudPath& p);
// A path of the buffer.
bool cover_path_ok(const Engine& e, int pathno);
// A new icode: nothing is stamped after it.
void cover_new_stamp(Engine& e);
// The working list e.cover.coset: truths then links, or links then truths;
// kept_only takes only links whose role has 0x08. e.cover.nlinks counts links.
void cover_coset(Engine& e, SudPath& p, bool truths_first, bool kept_only);
// Counts the eliminated and assigned candidates of the last analysis and stamps them.
int cover_stamp_results(Engine& e);
// Keeps in the path's link list, link bitmap and Lflag only the links whose role has 0x08.
void cover_keep_links(Engine& e, int pathno);

}  // namespace kelvo
