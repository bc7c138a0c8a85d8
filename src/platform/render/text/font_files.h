// Where the game finds its fonts at run time: a folder named by PRANKSTER_FONT_DIR first, then the
// installed game's fonts folder, then the standard Debian font folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prank {

inline constexpr std::string_view kTextFontFile = "DejaVuSans-Bold.ttf";
inline constexpr std::string_view kEmojiFontFile = "NotoColorEmoji.ttf";

// The full path of the first folder that holds fileName, or "" when none does.
std::string FindFontFile(std::string_view fileName);

// A font's "RENDER:" line: kept in notes where given (a worker thread leaves the writing to its
// caller), else written to the log.
void ReportFontProblem(std::string line, std::vector<std::string>* notes);

}  // namespace prank
