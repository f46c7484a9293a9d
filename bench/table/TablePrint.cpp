/*
 * Formats numbers and sample spreads as text, and prints table lines through a printf format of
 * eight string fields.
 */
#include "TablePrint.h"

#include "Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Cell(std::optional<double> value, int decimals)
{
    if (!value) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

int Decimals(double value)
{
    const double size = std::abs(value);
    // 123.4 gives 0 decimals, 42.3 gives 1 and 3.14 gives 2.
    return size >= 100 ? 0 : size >= 10 ? 1 : 2;
}

void PrintLine(const char* format, const std::vector<std::string>& cells)
{
    std::string text(512, '\0');
    std::vector<const char*> c;
    for (const std::string& cell : cells) {
        c.push_back(cell.c_str());
    }
    // Missing cells become empty strings so the format always gets its eight arguments; cells past
    // the eighth are ignored.
    c.resize(8, "");
    const int length
        = std::snprintf(text.data(), text.size(), format, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    // A line longer than 511 characters is cut there, and a negative snprintf result leaves it
    // empty.
    text.resize(static_cast<std::size_t>(std::max(0, std::min(length, 511))));
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
}

std::string Spread(const std::vector<double>& values)
{
    if (values.empty()) {
        return "-";
    }
    char text[128];
    std::snprintf(text, sizeof text, "median %.1f, quartiles %.1f-%.1f, range %.1f-%.1f, %zu samples",
        Median(values), Percentile(values, 25), Percentile(values, 75),
        *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
        values.size());
    return text;
}
