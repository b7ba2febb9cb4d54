#pragma once
// The platform version the program asks for (98, 95 or 0). This is not a
// Windows system, so the version reads 0; the mapping from a platform id and
// version numbers is kept for the callers that are given them.
namespace platform {
// 98, 95 or 0 from a platform id and version.
int WindowsVersionFor(int platformId, int major, int minor);
// Always 0 here.
int GetWindowsVersion();
} // namespace platform
