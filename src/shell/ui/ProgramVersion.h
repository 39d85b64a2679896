#pragma once
// The program version shown in the caption and the status bar
// (major.minor.release.build).

inline constexpr const char* kProgramVersion = "0.1.0.0";
