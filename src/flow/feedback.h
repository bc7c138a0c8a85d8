// Small helpers the level-flow behaviours share: reading the stored progress and settings, and the
// haptic impulse that fires only while the stored "Vibrate" is 1. A missing service means "skip".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/services/haptics.h"
#include "platform/services/services.h"

namespace prank {

// The stored value of key, or fallback when there is no store or no such key.
std::int32_t StoredInt(const Services& services, std::string_view key, std::int32_t fallback = 0);

// A light or medium impulse, read against the stored "Vibrate" at this moment.
void HapticIfEnabled(const Services& services, HapticImpulse kind);

}  // namespace prank
