#pragma once
// What the measured programs print: "key value" lines, read into figures, and
// the samples of each key gathered over many runs.

#include <map>
#include <optional>
#include <string>
#include <vector>

using Figures = std::map<std::string, double>;
using Samples = std::map<std::string, std::vector<double>>;

// The text split at white space.
std::vector<std::string> Words(const std::string& text);

// "key value" lines; with a prefix word ("handler name value") the key is the name.
Figures ParseFigures(const std::string& output);

// The figure of the key; throws, naming the program, when it printed none.
double Require(const Figures& figures, const std::string& key, const std::string& program);

// None when the key has no samples.
std::optional<double> MedianOf(const Samples& samples, const std::string& key);
