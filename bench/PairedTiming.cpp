#include "PairedTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace velisto::bench {

namespace {

double secondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string>& selectedLines() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

double medianOf(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void selectCompareLines(std::vector<std::string> names) {
    selectedLines() = std::move(names);
}

bool isCompareLineSelected(std::string_view name) {
    const auto& names = selectedLines();
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

PairedRatio pairedRatio(const std::function<void()>& ours, const std::function<void()>& theirs, int pairs) {
    ours();
    theirs();
    std::vector<double> ratios, a, b;
    for (int i = 0; i < std::max(pairs, 1); ++i) {
        a.push_back(secondsOf(ours));
        b.push_back(secondsOf(theirs));
        ratios.push_back(b.back() > 0 ? a.back() / b.back() : 0);
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return {medianOf(ratios), *low, *high, medianOf(a), medianOf(b)};
}

std::string compareLine(std::string_view name, const PairedRatio& ratio, std::string_view extra) {
    char line[256];
    std::snprintf(line, sizeof line, "compare %.*s: ratio %.3f spread %.3f-%.3f",
                  static_cast<int>(name.size()), name.data(), ratio.median, ratio.min, ratio.max);
    return std::string(line) + std::string(extra);
}

} // namespace velisto::bench
