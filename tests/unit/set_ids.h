// Set ids and candidate indices for writing logic in tests (all 0-based).
#pragma once

namespace kelvo::test {

constexpr int RN(int r, int d) { return 9 * r + d; }  // digit d in row r
constexpr int CN(int c, int d) { return 81 + 9 * c + d; }
constexpr int RC(int r, int c) { return 162 + 9 * r + c; }  // the cell
constexpr int BN(int b, int d) { return 243 + 9 * b + d; }
constexpr int cand(int r, int c, int d) { return 81 * r + 9 * c + d; }

}  // namespace kelvo::test
