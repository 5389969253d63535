// The navigator's field rules over the search settings, kept here so that
// they hold without a window: set names of the range fields, the two target
// fields and the limit fields' maximums.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// A set id (0..325) from its name ("R35", "N47", "5R3", "4N7"; any case), or -1.
int search_set_id(const std::string& text);

// A target field's text: the setting it stores, and whether the field is
// rewritten (with "999"). 1000 and above: none, rewritten; 10..110: none;
// 9 or less: -v (digit v); 111..999: the candidate of the digits r, c, d.
int target_from_text(const std::string& text, bool& rewrite);
// What a target field shows: d for digit -d, else rcd of the index (none shows 1341).
std::string target_to_text(int value);

// The number a limit field holds (a non-number reads as 0), cut to its maximum;
// clamped tells that the field must show the maximum.
long limit_from_text(const std::string& text, long maximum, bool& clamped);

}  // namespace kelvo
