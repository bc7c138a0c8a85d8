// DataWritten: called after each durable write of the player's data (a prefs file replaced, an
// analytics line appended). The browser copies its files to IndexedDB there; on the desktop the
// files are on disk already and no flush is set.
#pragma once

#include <functional>

namespace prank {

// Sets (or, with an empty function, clears) what DataWritten runs. Single-threaded use only.
void SetDataFlush(std::function<void()> flush);
void DataWritten();

}  // namespace prank
