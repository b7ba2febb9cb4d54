/*
 * Defines the settings and resources logging categories that logging.h declares.
 */
#include "platform/logging.h"

namespace platform {
// Logging rules enable or mute each category by this name.
Q_LOGGING_CATEGORY(lcSettings, "tqx.settings")
Q_LOGGING_CATEGORY(lcResources, "tqx.resources")
} // namespace platform
