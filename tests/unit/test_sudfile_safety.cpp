// Puzzle and settings files under faults: a full disk, a lock held by another
// program, a link or a special file under a puzzle file's name, a file made
// but never written, and the import that goes in whole or not at all; an
// interrupted rewrite leaves no scratch file, and one a killed writer left is
// swept by the next rewrite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "control/engine.h"
#include "io/defaults.h"
#include "io/file_commands.h"
#include "io/scratch.h"
#include "sudfile_fixture.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;
using Op = std::function<bool()>;  // true when the operation reported success

// While this lives, a file may grow to `bytes` only: a write past that fails
// with EFBIG, as on a full disk (the signal that would end the process is
// ignored, as a program that checks its writes would have it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

// The lock another program (a second kelvo-cli, another window) holds.
class OtherProgramsLock {
 public:
  explicit OtherProgramsLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~OtherProgramsLock() { release(); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::optional<std::string> contents(const std::string& path) {
  if (!fs::exists(fs::symlink_status(path))) return std::nullopt;
  return read_file(path);
}

// The file with every record's id zeroed: ids are made anew by each save.
std::string without_ids(std::string b) {
  if (b.size() < SUD_HEADER) return b;
  const int count = get_i32(reinterpret_cast<const uint8_t*>(b.data()), 0);
  for (int k = 0; k < count; ++k)
    if (static_cast<size_t>(slot_offset(k) + REC_ID_OFF + 8) <= b.size())
      b.replace(static_cast<size_t>(slot_offset(k) + REC_ID_OFF), 8, 8, '\0');
  return b;
}

class SudSafetyTest : public SudFileTest {
 protected:
  // Appends n cases of P2 named "imported <k>" in one rewrite.
  int import(int n) {
    return append_test_cases(*te, n, [&](int k, std::string& name) {
      set_grid(*te, P2);
      name = "imported " + std::to_string(k);
    });
  }
  // Whether some log line starts with text and has the error level.
  int error_lines(const std::string& text) const {
    int n = 0;
    for (const auto& [line, level] : te.host.logs)
      if (line.rfind(text, 0) == 0 && (level & 15) == 3) ++n;
    return n;
  }
  std::vector<std::string> names() {
    load_casenames(*te);
    return te->files.gamenames;
  }
};

TEST_F(SudSafetyTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
  fill(5);  // 10018 bytes: the last slot ends short
  const uint16_t second[] = {1};
  ASSERT_EQ(copy_n_test_cases(*te, second, 1), 1);
  ASSERT_EQ(save_defs(*te), 1);
  save_orgiload(*te);
  ASSERT_TRUE(te->files.haveorgiload);
  const long size = static_cast<long>(bytes().size());
  const uint16_t first[] = {0};
  struct Fault {
    const char* what;
    long limit;           // bytes any file may grow to
    const char* watched;  // the file that must stay as it was
    Op op;
    const char* message;
  };
  const Fault faults[] = {
      {"save: append cut off mid-slot", size + 1000, "t.sud",
       [&] { return save_test_case(*te, -1, "x") == 1; }, "Can't write puzzle file "},
      {"insert", 4096, "t.sud", [&] { return insert_test_case(*te, 0, "x") != 0; },
       "Can't write puzzle file "},
      {"delete", 4096, "t.sud", [&] { return delete_test_case(*te, 0) != 0; },
       "Can't write puzzle file "},
      {"delete several", 4096, "t.sud",
       [&] { return delete_n_test_cases(*te, first, 1, 2) != -2; }, "Can't write puzzle file "},
      {"paste", 4096, "t.sud", [&] { return paste_n_test_cases(*te, 0) != 0; },
       "Can't write puzzle file "},
      {"import", size + 3000, "t.sud", [&] { return import(3) != 0; },
       "Can't write puzzle file "},
      {"copy to the clipboard", 1000, "__temp__.cbf",
       [&] { return copy_n_test_cases(*te, first, 1) != 0; }, "Can't write puzzle file "},
      {"new file", 64, "new.sud", [&] { return new_case_file(*te, dir, "new.sud") != 0; },
       "Can't write puzzle file "},
      {"import into a new file", 1000, "fresh.sud",
       [&] {
         te->files.filename = "fresh.sud";
         const bool ok = import(1) != 0;
         te->files.filename = "t.sud";
         return ok;
       },
       "Can't write puzzle file "},
      {"settings", 500, "kelvo.dfs", [&] { return save_defs(*te) != 0; },
       "Can't save defs file\n"},
      {"backup of the loaded case", 1000, "puzzle.bak",
       [&] {
         save_orgiload(*te);
         return te->files.haveorgiload;
       },
       "Can't open backup file\n"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const std::string watched = dir + "/" + f.watched;
    const auto before = contents(watched);
    te.host.logs.clear();
    bool ok;
    {
      FileSizeLimit limit(static_cast<rlim_t>(f.limit));
      ok = f.op();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(contents(watched), before);
    EXPECT_EQ(error_lines(f.message), 1) << log();
    EXPECT_EQ(scratch_files(), 0);
  }
  // Without the fault every one of them works.
  EXPECT_EQ(save_test_case(*te, -1, "x"), 1);
  EXPECT_EQ(import(3), 3);
  EXPECT_EQ(save_defs(*te), 1);
}

TEST_F(SudSafetyTest, EveryChangeWaitsForAnotherProgramsLockOrRefuses) {
  fill(3);
  const uint16_t first[] = {0};
  ASSERT_EQ(copy_n_test_cases(*te, first, 1), 1);
  te->files.lock_wait_ms = 100;
  char name[SUD_NAMESIZE];
  const std::pair<const char*, Op> changes[] = {
      {"save", [&] { return save_test_case(*te, -1, "x") == 1; }},
      {"load (records the current case)", [&] { return load_test_case(*te, 1, name, 1) == 1; }},
      {"insert", [&] { return insert_test_case(*te, 0, "x") != 0; }},
      {"delete", [&] { return delete_test_case(*te, 0) != 0; }},
      {"delete several", [&] { return delete_n_test_cases(*te, first, 1, 2) != -2; }},
      {"paste", [&] { return paste_n_test_cases(*te, 0) != 0; }},
      {"import", [&] { return import(2) != 0; }},
  };
  const std::string before = bytes();
  {
    OtherProgramsLock other(path());
    for (const auto& [what, change] : changes) {
      SCOPED_TRACE(what);
      te.host.logs.clear();
      EXPECT_FALSE(change());
      EXPECT_EQ(error_lines("The puzzle file is in use by another program; try again: "), 1);
      EXPECT_EQ(bytes(), before);
    }
    // Reading needs no lock.
    EXPECT_EQ(load_casenames(*te), 3);
  }
  // A lock let go within the wait is waited for.
  te->files.lock_wait_ms = 5000;
  auto other = std::make_unique<OtherProgramsLock>(path());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other->release();
  });
  EXPECT_EQ(save_test_case(*te, -1, "after the wait"), 1);
  release.join();
  EXPECT_EQ(names().back(), "after the wait");
}

TEST_F(SudSafetyTest, AWaitingChangeGoesIntoTheFileRenamedOverTheName) {
  fill(3);
  // What the other program writes while this one waits: a rewrite with one case.
  {
    TestEngine other;
    other->files = te->files;
    other->files.filename = "theirs.sud";
    ASSERT_EQ(new_case_file(*other, dir, "theirs.sud"), 1);
    set_grid(*other, P2);
    ASSERT_EQ(save_test_case(*other, -1, "theirs"), 1);
  }
  auto other = std::make_unique<OtherProgramsLock>(path());
  std::thread rewrite([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::rename(dir + "/theirs.sud", path());
    other->release();
  });
  EXPECT_EQ(save_test_case(*te, -1, "mine"), 1);
  rewrite.join();
  EXPECT_EQ(names(), (std::vector<std::string>{"theirs", "mine"}));
}

TEST_F(SudSafetyTest, LinksAndSpecialFilesAreNeverUsedAsPuzzleFiles) {
  fill(2);
  const uint16_t first[] = {0};
  ASSERT_EQ(copy_n_test_cases(*te, first, 1), 1);
  const std::string linked = bytes();
  const std::string odd = dir + "/odd.sud";
  const std::string link_refused = "The puzzle file is a symbolic link; it is not used: " + odd;
  const std::string special_refused =
      "The puzzle file is not a regular file; it is not used: " + odd;
  struct Kind {
    const char* what;
    std::function<void()> make;
    const std::string& message;
  };
  const Kind kinds[] = {
      {"link to a puzzle file", [&] { fs::create_symlink(path(), odd); }, link_refused},
      {"link to nowhere", [&] { fs::create_symlink(dir + "/nowhere.sud", odd); }, link_refused},
      {"directory", [&] { fs::create_directory(odd); }, special_refused},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0); }, special_refused},
  };
  char name[SUD_NAMESIZE];
  const std::pair<const char*, Op> uses[] = {
      {"name list", [&] { return load_casenames(*te) != 0 || te->files.list_ok; }},
      {"load", [&] { return load_test_case(*te, 0, name, 1) != 0; }},
      {"save", [&] { return save_test_case(*te, -1, "x") != 0; }},
      {"insert", [&] { return insert_test_case(*te, 0, "x") != 0; }},
      {"delete", [&] { return delete_test_case(*te, 0) != 0; }},
      {"delete several", [&] { return delete_n_test_cases(*te, first, 1, 0) != -2; }},
      {"paste", [&] { return paste_n_test_cases(*te, 0) != 0; }},
      {"copy", [&] { return copy_n_test_cases(*te, first, 1) != 0; }},
      {"import", [&] { return import(1) != 0; }},
  };
  te->files.filename = "odd.sud";
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    k.make();
    for (const auto& [what, use] : uses) {
      SCOPED_TRACE(what);
      te.host.logs.clear();
      EXPECT_FALSE(use());
      EXPECT_EQ(error_lines(k.message), 1) << log();
    }
    EXPECT_EQ(check_puzzle_file(odd), k.message + "\n");
    EXPECT_EQ(current_test_case(*te, nullptr, 0), -2);
    EXPECT_EQ(find_test_case(*te, nullptr, te->files.puzzleid), -2);
    EXPECT_EQ(read_file(path()), linked);
    EXPECT_FALSE(fs::exists(dir + "/nowhere.sud"));
    EXPECT_EQ(scratch_files(), 0);
    fs::remove(odd);
  }
}

TEST_F(SudSafetyTest, AnEmptyFileIsAnEmptyPuzzleFile) {
  // A writer killed right after making the file leaves it empty. Every
  // operation takes it as a file without cases, and a change writes what it
  // would write into a new puzzle file.
  const std::string fresh = bytes();
  const std::pair<const char*, Op> changes[] = {
      {"save", [&] { return save_test_case(*te, -1, "one") == 1; }},
      {"insert", [&] { return insert_test_case(*te, 0, "one") == 1; }},
      {"import", [&] { return import(2) == 2; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    write_file(path(), fresh);
    set_grid(*te, P1);
    ASSERT_TRUE(change());
    const std::string from_new = bytes();
    write_file(path(), "");
    te.host.logs.clear();
    EXPECT_EQ(load_casenames(*te), 0);
    EXPECT_TRUE(te->files.list_ok);
    EXPECT_EQ(check_puzzle_file(path()), "");
    char name[SUD_NAMESIZE];
    EXPECT_EQ(load_test_case(*te, 0, name, 1), 0);
    EXPECT_EQ(error_lines(""), 0) << log();
    set_grid(*te, P1);
    ASSERT_TRUE(change());
    EXPECT_EQ(without_ids(bytes()), without_ids(from_new));
  }
}

TEST_F(SudSafetyTest, ImportWritesWhatOneSaveAfterAnotherWrites) {
  fill(2);
  const std::string start = bytes();
  for (int k = 0; k < 3; ++k) {
    set_grid(*te, P2);
    ASSERT_EQ(save_test_case(*te, -1, ("imported " + std::to_string(k)).c_str()), 1);
  }
  const std::string saved = bytes();
  write_file(path(), start);
  ASSERT_EQ(import(3), 3);
  EXPECT_EQ(without_ids(bytes()), without_ids(saved));
  EXPECT_EQ(te->files.g_ncase, 5);
  EXPECT_EQ(te->files.cdef_number, 4);
  // Too many for the file: nothing goes in.
  fill(1990);
  const std::string full = bytes();
  EXPECT_EQ(import(6), 0);
  EXPECT_EQ(error_lines("File limit: 2000 puzzles\n"), 1);
  EXPECT_EQ(bytes(), full);
  EXPECT_EQ(import(5), 5);
  EXPECT_EQ(header(0), 2000);
}

TEST_F(SudSafetyTest, AnImportInterruptedBySignalLeavesNoScratchFile) {
  fill(2);
  const std::string before = bytes();
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      install_scratch_cleanup();
      append_test_cases(*te, 50, [&](int k, std::string& name) {
        set_grid(*te, P2);
        name = "imported";
        if (k == 20) ::kill(::getpid(), sig);  // halfway through the scratch file
      });
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(scratch_files(), 0);
    EXPECT_EQ(bytes(), before);
  }
}

TEST_F(SudSafetyTest, TheNextRewriteSweepsScratchFilesAKilledWriterLeft) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::vector<int> held;
  struct Case {
    const char* name;
    bool old, locked, link;
    bool swept;
  };
  const Case cases[] = {
      {"___temp.tmp.abc123", true, false, false, true},   // left by a killed import
      {"___temp.tmp.def456", true, true, false, false},   // a writer still holds it
      {"___temp.tmp.ghi789", false, false, false, false}, // just made, not locked yet
      {"___temp.tmp.ab", true, false, false, false},      // not one of our names
      {"___temp.tmp.lnk000", true, false, true, false},   // a link
      {"notes.txt", true, false, false, false},
  };
  write_file(dir + "/target.txt", "someone's file");
  for (const Case& c : cases) {
    const std::string p = dir + "/" + c.name;
    if (c.link) {
      fs::create_symlink("target.txt", p);
      continue;
    }
    write_file(p, "partial");
    if (c.old) fs::last_write_time(p, old);
    if (c.locked) {
      const int fd = ::open(p.c_str(), O_RDONLY);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      held.push_back(fd);
    }
  }
  ASSERT_EQ(import(1), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(fs::symlink_status(dir + "/" + c.name)), !c.swept);
  }
  EXPECT_EQ(read_file(dir + "/target.txt"), "someone's file");
  for (int fd : held) ::close(fd);
}

}  // namespace
}  // namespace kelvo::test
