#pragma once
// Giving freed memory back to the system.
//
// Closing a large document frees everything it held, but the C library keeps
// the freed heap pages for later allocations: a closed document of 200,000
// lines left the process some 90 MB larger than before it was opened, and
// each further open and close of it grew the heap again (its small
// allocations scattered over the old pages). Trimming the heap once the
// document is gone returns those pages.
#include <QObject>
#include <functional>

namespace platform {

// Returns the heap's free pages to the system (glibc: malloc_trim). Where the
// C library has no such call it does nothing.
void ReturnFreeMemory();

// Calls ReturnFreeMemory once `object` has been destroyed, with its children:
// from the event loop, after the destruction has finished.
void ReturnFreeMemoryAfter(QObject *object);

// Tests watch the calls of ReturnFreeMemory (an empty function stops that).
void SetFreeMemoryObserver(std::function<void()> observer);

} // namespace platform
