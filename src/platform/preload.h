#pragma once
// Loading, on a thread of the global pool, what the first windows of the
// start-up will need and what every thread shares: the font list (the
// first font asked for costs its whole scan), the named font families, and
// the image plug-ins (the first image read loads every one of them). The
// start-up goes on meanwhile; when it reaches its first text or image it
// finds them loaded, or waits only for the rest. Both are thread-safe in Qt,
// and the pool is waited for before the application object goes.
#include <QStringList>

namespace platform {

// Starts the loading and returns at once. `image` is a picture of the
// program's, read only to bring in the image readers.
void PreloadFontsAndImageReaders(const QStringList &families, const QString &image);

} // namespace platform
