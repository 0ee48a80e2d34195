#pragma once
// The program's own version, as shown in the caption and compared with the
// update site's; and the last argument handed to the updater. The version
// itself comes from the build (project(... VERSION ...) in CMakeLists.txt).

#ifndef TARNWICK_VERSION
#error "TARNWICK_VERSION comes from the build"
#endif

inline constexpr char AppVersionText[] = TARNWICK_VERSION;
inline constexpr char UpdaterArg[] = "A";
