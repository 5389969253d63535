// kelvo-cli commands on puzzle files:
//   cases  FILE.sud            the name list as the puzzle list shows it
//   import TEXTFILE FILE.sud   appends one case per 81-character puzzle line
//   export FILE.sud            one 81-character line per case (givens, '.' elsewhere)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/line_reader.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "io/case_record.h"
#include "io/sud_open.h"

namespace kelvo::cli {
namespace {

namespace fs = std::filesystem;

// An engine whose current puzzle file is the one named on the command line.
struct FileEngine {
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  RecordingHost host;

  explicit FileEngine(const std::string& sud) {
    e->host = &host;
    fs::path p(sud);
    e->files.pathname = p.parent_path().empty() ? "." : p.parent_path().string();
    e->files.filename = p.filename().string();
    e->files.suddirname = e->files.pathname;
  }
  // Log lines of warning level and above go to stderr.
  void flush_errors() {
    for (const auto& [text, level] : host.logs)
      if ((level & 15) >= 3)
        std::fprintf(stderr, "kelvo-cli: %s%s", text.c_str(),
                     text.empty() || text.back() != '\n' ? "\n" : "");
    host.logs.clear();
  }
};

// Reads the name list; false (with the reason on stderr) when the file is no usable puzzle file.
bool read_names(FileEngine& fe, int& count) {
  count = load_casenames(*fe.e);
  fe.flush_errors();
  return fe.e->files.list_ok;
}

// Length of the character at p[i] when it prints as itself: printable ASCII
// other than the backslash, or a well-formed UTF-8 sequence that is not a C1
// control. 0 otherwise.
size_t plain_char(const unsigned char* p, size_t i, size_t n) {
  const unsigned char c = p[i];
  if (c < 0x80) return c >= 0x20 && c != 0x7F && c != '\\' ? 1 : 0;
  const size_t len = c >= 0xC2 && c <= 0xDF   ? 2
                     : (c & 0xF0) == 0xE0     ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4
                                              : 0;
  if (len == 0 || i + len > n) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((p[i + k] & 0xC0) != 0x80) return 0;
  if (c == 0xC2 && p[i + 1] < 0xA0) return 0;  // U+0080..U+009F
  return len;
}

// A case name as one line of plain text: every other byte is written as an
// escape (\n, \t, \r, \\, \xNN), so that a name can neither start a line of
// its own nor send codes to the terminal. The stored name is not changed.
std::string escape_name(const std::string& name) {
  static const char hex[] = "0123456789abcdef";
  const auto* p = reinterpret_cast<const unsigned char*>(name.data());
  std::string out;
  for (size_t i = 0; i < name.size();) {
    if (size_t len = plain_char(p, i, name.size())) {
      out.append(name, i, len);
      i += len;
      continue;
    }
    const unsigned char c = p[i++];
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Lines as the puzzle list shows them with a case loaded elsewhere: the "*" form of a list
// without a loaded case would mark every line and tell a script nothing.
struct FileArgs {
  std::string text, sud;
};

void sud_options(CLI::App& app, FileArgs& a) {
  app.add_option("FILE.sud", a.sud, "the puzzle file")->required();
}

void import_options(CLI::App& app, FileArgs& a) {
  app.add_option("TEXTFILE", a.text, "a text of 81-character puzzle lines, or - for standard input")->required();
  app.add_option("FILE.sud", a.sud, "the puzzle file (made when missing)")->required();
}

int cmd_cases(FileArgs& a) {
  FileEngine fe(a.sud);
  int count;
  if (!read_names(fe, count)) return 1;
  const FileState& f = fe.e->files;
  for (int k = 0; k < count; ++k)
    std::fprintf(out(), "%-3d %s%s\n", k + 1, escape_name(f.gamenames[k]).c_str(),
                 f.urlflag[k] ? " &&" : "");
  std::fprintf(out(), "<new case %d>\n", count + 1);
  return 0;
}

// An 81-character puzzle line: digits, '.' or '0' for an empty cell.
bool parse_puzzle(std::string line, std::string& out) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  line.erase(0, start == std::string::npos ? line.size() : start);
  if (line.size() != 81) return false;
  for (char& ch : line) {
    if (ch == '.') ch = '0';
    if (ch < '0' || ch > '9') return false;
  }
  out = line;
  return true;
}

int cmd_import(FileArgs& a) {
  const std::string& text = a.text;
  const bool stdin_ = text == "-";
  const int fd = stdin_ ? STDIN_FILENO : ::open(text.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))) {
    const int why = fd < 0 ? errno : EISDIR;
    if (fd >= 0) close(fd);
    std::fprintf(stderr, "kelvo-cli: cannot read %s: %s\n",
                 stdin_ ? "standard input" : ("'" + text + "'").c_str(), std::strerror(why));
    return 1;
  }
  // The whole text is checked before the puzzle file is touched; a puzzle
  // file holds SUD_MAXCASE cases, so no more puzzles are kept.
  std::vector<std::pair<int, std::string>> puzzles;
  int status = 0;
  {
    LineReader in(fd);
    std::string line, puzzle;
    int64_t no = 0;
    for (LineReader::Got got; (got = in.next(line, no)) != LineReader::Got::end;) {
      if (got == LineReader::Got::error) {
        std::fprintf(stderr, "kelvo-cli: cannot read %s: %s\n", text.c_str(), in.error().c_str());
        if (!stdin_) close(fd);
        return 1;
      }
      if (got != LineReader::Got::line) {
        std::fprintf(stderr, "kelvo-cli: %s:%lld: %s\n", text.c_str(), static_cast<long long>(no),
                     got == LineReader::Got::too_long
                         ? "longer than 64 KiB, skipped"
                         : "not text (a NUL byte); the rest of the input is not read");
        status = 1;
      } else if (parse_puzzle(line, puzzle)) {
        if (puzzles.size() > static_cast<size_t>(SUD_MAXCASE)) continue;
        puzzles.emplace_back(static_cast<int>(no), puzzle);
      } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
        std::fprintf(stderr, "kelvo-cli: %s:%lld: not a puzzle line, skipped\n", text.c_str(),
                     static_cast<long long>(no));
      }
    }
  }
  if (!stdin_) close(fd);
  if (puzzles.empty()) {
    std::fprintf(stderr, "kelvo-cli: no puzzles in %s\n", text.c_str());
    return 1;
  }
  if (puzzles.size() > static_cast<size_t>(SUD_MAXCASE)) {
    std::fprintf(stderr, "kelvo-cli: %s holds more than %d puzzles, the most a puzzle file takes\n",
                 text.c_str(), SUD_MAXCASE);
    return 1;
  }
  // All cases go in with one rewrite of the file (made when missing), or none do.
  FileEngine fe(a.sud);
  Engine& e = *fe.e;
  std::string stem = fs::path(text).stem().string();
  auto make = [&](int k, std::string& name) {
    const auto& [no, p] = puzzles[static_cast<size_t>(k)];
    e.cs = CaseSettings{};
    std::memset(e.cube.cmark, 0, sizeof e.cube.cmark);
    for (int cell = 0; cell < 81; ++cell) {
      int d = p[cell] - '0';
      for (int j = 0; j < 9; ++j) e.cube.G99[9 * cell + j] = d ? (j + 1 == d ? 1 : 0) : 2;
    }
    save_puzzleo(e);
    name = stem + " " + std::to_string(no);
  };
  const bool ok = append_test_cases(e, static_cast<int>(puzzles.size()), make) > 0;
  fe.flush_errors();
  if (!ok) return 1;
  std::fprintf(out(), "%zu puzzles imported\n", puzzles.size());
  return status;
}

// Records that are not valid puzzles print as 81 '.', so line k is always case k.
int cmd_export(FileArgs& a) {
  const std::vector<std::string> args{a.sud};
  BinFile f;
  SudHeader h;
  const SudOpen opened = open_sud_read(args[0], f);
  if (opened != SudOpen::ok) {
    const std::string why = sud_open_message(opened, args[0]);
    if (why.empty())
      std::fprintf(stderr, "kelvo-cli: cannot read %s\n", args[0].c_str());
    else
      std::fprintf(stderr, "kelvo-cli: %s", why.c_str());
    return 1;
  }
  if (!read_sud_header(f, h) || h.count < 0) {
    std::fprintf(stderr, "kelvo-cli: %s is not a puzzle file\n", args[0].c_str());
    return 1;
  }
  if (h.count > SUD_MAXCASE) {
    std::fprintf(stderr, "kelvo-cli: File limit: %d puzzles\n", SUD_MAXCASE);
    return 1;
  }
  uint8_t slot[REC_HEADER + GRID_BYTES];
  for (int k = 0; k < h.count; ++k) {
    char out[82];
    std::memset(out, '.', 81);
    out[81] = 0;
    size_t got = f.read_at(slot_offset(k), slot, sizeof slot);
    if (got == sizeof slot && get_i32(slot, 0) == SUD_MAGIC) {
      for (int cell = 0; cell < 81; ++cell)
        for (int d = 0; d < 9; ++d)
          if (slot[REC_HEADER + 9 * cell + d] == 1) {
            out[cell] = static_cast<char>('1' + d);
            break;
          }
    } else {
      std::fprintf(stderr, "kelvo-cli: case %d is not a valid puzzle record\n", k + 1);
    }
    std::fprintf(cli::out(), "%s\n", out);
  }
  return 0;
}

const CliCommand reg_cases{"cases", "FILE.sud", "print the puzzle list of a puzzle file", sud_options,
                           cmd_cases};
const CliCommand reg_import{"import", "TEXTFILE FILE.sud",
                            "append the 81-character puzzle lines of a text file", import_options,
                            cmd_import};
const CliCommand reg_export{"export", "FILE.sud", "print each case as an 81-character line",
                            sud_options, cmd_export};

}  // namespace
}  // namespace kelvo::cli
