// The 24-bit BMP writer and the BMP to PNG conversion.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/image.h"
#include "io/writepng.h"

namespace kelvo {

namespace {

// Sizes of the BMP file header and the 40-byte info header; together they are the 54 bytes before
// the pixels.
constexpr int kFileHeader = 14, kInfoHeader = 40;
constexpr int kMaxSide = 30000;  // larger pictures are refused as unsupported

// Little-endian writes and reads, the byte order of every BMP field, whatever the host's byte
// order.
void put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}
uint32_t get16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t get32(const uint8_t* p) { return get16(p) | get16(p + 2) << 16; }

// Each BMP row is padded to a multiple of 4 bytes: w = 5 gives 15 bytes of pixels, rounded up to
// 16.
size_t row_bytes(int w) { return (size_t(3) * w + 3) & ~size_t(3); }

// Formats the message with the path into msg when one is given and returns 0, so a failing branch
// can return report(...) directly.
int report(std::string* msg, const char* fmt, const std::string& path) {
  char buf[1200];
  std::snprintf(buf, sizeof buf, fmt, path.c_str());
  if (msg) *msg = buf;
  return 0;
}

}  // namespace

bool write_bmp24(const std::string& path, int w, int h, const uint8_t* bgr, size_t stride) {
  // With both sides at most 30000, rb * h stays below 2^32 and fits the header's 32-bit size
  // fields.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !bgr) return false;
  const size_t rb = row_bytes(w);
  uint8_t head[kFileHeader + kInfoHeader] = {};
  head[0] = 'B';
  head[1] = 'M';
  put32(head + 2, uint32_t(sizeof head + rb * h));
  put32(head + 10, sizeof head);
  uint8_t* info = head + kFileHeader;
  put32(info, kInfoHeader);
  put32(info + 4, uint32_t(w));
  put32(info + 8, uint32_t(h));  // positive: rows from the bottom up
  put16(info + 12, 1);
  put16(info + 14, 24);
  put32(info + 16, 0);
  put32(info + 20, uint32_t(rb * h));
  put32(info + 24, 2835);  // 72 dpi
  put32(info + 28, 2835);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
  std::vector<uint8_t> row(rb, 0);
  // The bottom row goes first to match the positive height; the padding bytes of row stay zero,
  // since only 3 * w bytes are copied over it.
  for (int y = h - 1; y >= 0 && ok; --y) {
    std::memcpy(row.data(), bgr + size_t(y) * stride, size_t(3) * w);
    ok = std::fwrite(row.data(), 1, rb, f) == rb;
  }
  // fclose runs even after a failed write, and its own failure also counts, since buffered bytes
  // may only reach the file there.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

int bmp2png_v3(const std::string& bmp, const std::string& png, std::string* msg) {
  std::FILE* f = std::fopen(bmp.c_str(), "rb");
  if (!f) return report(msg, "Cannot open BMP file: %s\n", bmp);
  uint8_t head[kFileHeader + kInfoHeader];
  const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
  const uint8_t* info = head + kFileHeader;
  const int32_t w = whole ? int32_t(get32(info + 4)) : 0;
  const int32_t hs = whole ? int32_t(get32(info + 8)) : 0;
  // A negative height marks rows stored top-down; h is the row count either way.
  const int h = hs < 0 ? -hs : hs;
  const uint32_t offset = whole ? get32(head + 10) : 0;
  // Only uncompressed 24-bit pictures pass; an info header longer than 40 bytes is allowed because
  // the pixels are found through the offset, not right after the header.
  if (!whole || head[0] != 'B' || head[1] != 'M' || get32(info) < kInfoHeader ||
      get16(info + 14) != 24 || get32(info + 16) != 0 || w <= 0 || w > kMaxSide || h == 0 ||
      h > kMaxSide || offset < sizeof head) {
    std::fclose(f);
    return report(msg, "Invalid or unsupported BMP: %s\n", bmp);
  }
  const size_t rb = row_bytes(w);
  std::vector<uint8_t> pixels;
  bool ok = std::fseek(f, long(offset), SEEK_SET) == 0;
  try {
    // Sizes from the header can ask for more memory than there is; a failed allocation becomes a
    // read failure instead of an escaping exception.
    pixels.resize(rb * h);
  } catch (...) {
    ok = false;
  }
  ok = ok && std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
  std::fclose(f);
  if (!ok) return report(msg, "Failed to read BMP pixels: %s\n", bmp);
  // Blue and red change places; rows stored bottom-up are turned over.
  std::vector<uint8_t> rgb(size_t(3) * w * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &pixels[rb * size_t(hs > 0 ? h - 1 - y : y)];
    uint8_t* dst = &rgb[size_t(3) * w * y];
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  const std::string part = png + ".part";
  if (!write_png_rgb(part, w, h, rgb.data(), size_t(3) * w) ||
      std::rename(part.c_str(), png.c_str()) != 0) {
    std::remove(part.c_str());
    return report(msg, "Cannot open PNG file: %s\n", png);
  }
  return 1;
}

}  // namespace kelvo
