#pragma once
// The pieces the tables are printed from: numbers as cells, lines of cells,
// and the spread of a figure's samples.

#include <optional>
#include <string>
#include <vector>

// "-" for none.
std::string Cell(std::optional<double> value, int decimals);

// Fewer decimals for larger numbers, so a column keeps about three figures.
int Decimals(double value);

// The cells (up to eight) through the printf format, without trailing blanks,
// so the table can be pasted as it is.
void PrintLine(const char* format, const std::vector<std::string>& cells);

// Median, quartiles, extremes and the number of samples; "-" for none.
std::string Spread(const std::vector<double>& values);
