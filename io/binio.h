// Little-endian field access on byte buffers and a small binary file handle.
//
// Every on-disk format of the program is read and written through these, one
// field at a time at its table offset, so the layout does not depend on the
// compiler's struct packing and a short or hostile file is never read past.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace kelvo {

static_assert(std::numeric_limits<float>::is_iec559, "float must be IEEE 754 single");

inline uint8_t get_u8(const uint8_t* p, int off) { return p[off]; }
inline uint16_t get_u16(const uint8_t* p, int off) {
  return static_cast<uint16_t>(p[off] | (p[off + 1] << 8));
}
inline int16_t get_i16(const uint8_t* p, int off) { return static_cast<int16_t>(get_u16(p, off)); }
inline uint32_t get_u32(const uint8_t* p, int off) {
  return static_cast<uint32_t>(p[off]) | (static_cast<uint32_t>(p[off + 1]) << 8) |
         (static_cast<uint32_t>(p[off + 2]) << 16) | (static_cast<uint32_t>(p[off + 3]) << 24);
}
inline int32_t get_i32(const uint8_t* p, int off) { return static_cast<int32_t>(get_u32(p, off)); }
inline int64_t get_i64(const uint8_t* p, int off) {
  return static_cast<int64_t>(static_cast<uint64_t>(get_u32(p, off)) |
                              (static_cast<uint64_t>(get_u32(p, off + 4)) << 32));
}
inline float get_f32(const uint8_t* p, int off) {
  uint32_t u = get_u32(p, off);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

inline void put_u8(uint8_t* p, int off, uint8_t v) { p[off] = v; }
inline void put_u16(uint8_t* p, int off, uint16_t v) {
  p[off] = static_cast<uint8_t>(v);
  p[off + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put_i16(uint8_t* p, int off, int16_t v) { put_u16(p, off, static_cast<uint16_t>(v)); }
inline void put_u32(uint8_t* p, int off, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put_i32(uint8_t* p, int off, int32_t v) { put_u32(p, off, static_cast<uint32_t>(v)); }
inline void put_i64(uint8_t* p, int off, int64_t v) {
  auto u = static_cast<uint64_t>(v);
  put_u32(p, off, static_cast<uint32_t>(u));
  put_u32(p, off + 4, static_cast<uint32_t>(u >> 32));
}
inline void put_f32(uint8_t* p, int off, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  put_u32(p, off, u);
}

// Copies a NUL-terminated text of at most max characters out of a fixed field
// of size bytes; a field without a NUL is cut at max.
inline void get_text(const uint8_t* p, int off, int size, int max, char* out) {
  int n = 0;
  while (n < size && n < max && p[off + n]) ++n;
  std::memcpy(out, p + off, static_cast<size_t>(n));
  out[n] = 0;
}
// Writes text cut to max characters, NUL-padded to the field's size.
inline void put_text(uint8_t* p, int off, int size, int max, const char* text) {
  std::memset(p + off, 0, static_cast<size_t>(size));
  size_t n = strnlen(text, static_cast<size_t>(max));
  std::memcpy(p + off, text, n);
}

// A binary file open for one operation; closed by the destructor. The first
// failed write, flush, sync or close is remembered with its errno, so that the
// caller can report why.
class BinFile {
 public:
  BinFile() = default;
  BinFile(const std::string& path, const char* mode) { open(path, mode); }
  ~BinFile() { close(); }
  BinFile(const BinFile&) = delete;
  BinFile& operator=(const BinFile&) = delete;

  bool open(const std::string& path, const char* mode) {
    close();
    f_ = std::fopen(path.c_str(), mode);
    return f_ != nullptr;
  }
  // Takes over an open descriptor (closed here when fdopen fails).
  bool adopt(int fd, const char* mode);
  // Returns false when a write failed or the data could not be flushed.
  bool close();
  explicit operator bool() const { return f_ != nullptr; }
  std::FILE* get() const { return f_; }

  // Bytes read, short at the end of the file.
  size_t read_at(long off, void* buf, size_t n) {
    if (std::fseek(f_, off, SEEK_SET) != 0) return 0;
    return std::fread(buf, 1, n, f_);
  }
  size_t read(void* buf, size_t n) { return std::fread(buf, 1, n, f_); }
  bool write_at(long off, const void* buf, size_t n) {
    return checked(std::fseek(f_, off, SEEK_SET) == 0 && std::fwrite(buf, 1, n, f_) == n);
  }
  bool write(const void* buf, size_t n) { return checked(std::fwrite(buf, 1, n, f_) == n); }
  bool flush() { return checked(std::fflush(f_) == 0); }
  // Writes straight to the file, past the stdio buffer, so that a failure
  // shows at once and the bytes before it are known.
  bool write_through(long off, const void* buf, size_t n);
  // Pushes the data to the disk before a rename makes it the real file.
  bool sync();
  // Size of the open file, -1 when unknown.
  long size() const;
  // Cuts the file to n bytes.
  bool truncate(long n);

  // errno of the first failure, 0 when none.
  int error() const { return err_; }

 private:
  bool checked(bool ok) {
    if (!ok && !err_) err_ = errno ? errno : EIO;
    return ok;
  }
  std::FILE* f_ = nullptr;
  int err_ = 0;
};

}  // namespace kelvo
