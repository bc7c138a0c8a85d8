// Numbers as text and back, the same on every build of the game: the shortest text that reads
// back as exactly the same float or double, and strict readers of a whole text as one number.
#pragma once

#include <string>
#include <string_view>

namespace prank {

// The shortest decimal text ("0.1", "-2.5e-07", "1e+20") that ParseFloat reads back as v. Not
// finite: "inf", "-inf" or "nan".
std::string ShortestText(float v);
// The same for a double, read back by ParseDouble.
std::string ShortestText(double v);

// The whole text as one number: an optional '-', digits with an optional '.', an optional
// exponent. No spaces, no '+' in front, no hexadecimal, no "inf" or "nan"; a value out of the
// type's range is refused. False leaves out unchanged.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace prank
