#pragma once

// Side-by-side timing for the --compare lines. One timed pair per line
// cannot decide a target on a machine that others load, so each line times
// its two sides interleaved (A, B, A, B, ...) after a warm-up of each and
// reports the median of the per-pair ratios with their spread:
//   compare <name>: ratio <median> spread <min>-<max> [maxdiff <d>] ...
// "ratio" is followed by the number, as readers of the older form expect.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto::bench {

inline constexpr int kComparePairs = 9;

struct PairedRatio {
    double median = 0;
    double min = 0;
    double max = 0;
    // Medians of each side's own times, in seconds.
    double oursSeconds = 0;
    double theirsSeconds = 0;
};

// The median of `values`; 0 for none.
double medianOf(std::vector<double> values);

PairedRatio pairedRatio(const std::function<void()>& ours, const std::function<void()>& theirs,
                        int pairs = kComparePairs);

// `velisto_bench --compare name...` runs only the named lines (the info
// lines of image files are "image-files"); every line when none is named.
void selectCompareLines(std::vector<std::string> names);
bool isCompareLineSelected(std::string_view name);

// The compare line for `ratio`, with `extra` (" maxdiff 0.000015") appended; no line end.
std::string compareLine(std::string_view name, const PairedRatio& ratio, std::string_view extra = {});

} // namespace velisto::bench
