/*
 * Keeps the checks for absent services in one place, so that callers can pass their services on
 * unchecked.
 */
#include "flow/feedback.h"

#include "platform/store/prefs_store.h"
#include "settings/settings_keys.h"

namespace prank {

std::int32_t StoredInt(const Services& services, std::string_view key, std::int32_t fallback) {
  return services.prefs ? services.prefs->GetInt(key, fallback) : fallback;
}

void HapticIfEnabled(const Services& services, HapticImpulse kind) {
  // Without a store the setting reads as 0, so no impulse fires.
  if (!services.haptics || StoredInt(services, settings::kVibrate) != 1) return;
  services.haptics->Impulse(kind);
}

}  // namespace prank
