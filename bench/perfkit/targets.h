// The performance targets the benchmarks judge their figures by, each named
// once. Ratios are against the toolkit's floor (bare windows doing the same).
#pragma once

namespace perf::target {

// Start-up to the title screen's first paint, and until that paint is done.
inline constexpr double kStartupRatio = 1.15;
// A screen's first showing, from the navigation to the end of its paint.
inline constexpr double kFirstShowingMs = 10;
// A later showing of a screen, the same way.
inline constexpr double kLaterShowingMs = 1;
// Peak resident memory once every screen has been shown.
inline constexpr double kPeakMemoryRatio = 1.10;
// A later showing of the screen just left (the way back), and of a screen
// left long ago, each against a bare window's later showing of its size.
inline constexpr double kWayBackRatio = 1.5;
inline constexpr double kLongAgoRatio = 3;

// Huge texts pasted into the sheet's fields: each key, Tab, leaving the
// sheet and showing it again answers within kAnswerMs; waiting for input
// costs at most kIdleCpuMs of CPU over 2 s; resident memory grows by at most
// kMemoryPerUtf16 times the text's size in UTF-16.
inline constexpr double kAnswerMs = 100;
inline constexpr double kIdleCpuMs = 20;
inline constexpr double kMemoryPerUtf16 = 10;

}  // namespace perf::target
