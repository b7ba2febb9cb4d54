#pragma once
// The program's logging categories. Failures that no caller can mend (a
// settings file that cannot be written, a compiled-in table that cannot be
// read) are reported here, naming the file; where a user acted, the caller
// shows a message as well.
#include <QLoggingCategory>

namespace platform {
// The settings store (registry.ini) and the lists kept in it.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
// Compiled-in resources: the string table.
Q_DECLARE_LOGGING_CATEGORY(lcResources)
} // namespace platform
