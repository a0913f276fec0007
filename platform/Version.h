// The program's version, set once: by the project's version in CMake (the window, zentrikctl,
// the packages, the man pages and the manual all take it from there).
#pragma once

/// "2.0.0": the version of this build.
extern const char kProgramVersion[];
