#pragma once
// Report: the end of an autoplay run. Prints the milestone table and the
// pacing figures, and draws cash and income over time (log scale) as an SVG
// from the run's samples.csv.
#include "Progress.h"

#include <cstdio>
#include <string>

namespace autoplay {

void PrintReport(const Progress &progress, std::FILE *out);
// Writes plot.svg beside samples.csv; false when there is nothing to draw or it cannot be written.
bool WritePlot(const std::string &folder);

// "1:05:09" for 3909 seconds.
std::string Clock(double seconds);

} // namespace autoplay
