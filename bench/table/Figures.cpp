/*
 * Reads the "key value" lines a measured program prints into a map of numbers: Words splits each
 * line, ParseFigures keeps its last two words, and Require and MedianOf look keys up afterwards,
 * the first throwing and the second returning none when a key is absent.
 */
#include "Figures.h"

#include "Stats.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

Figures ParseFigures(const std::string& output)
{
    Figures figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> parts = Words(line);
        if (parts.size() >= 2) {
            // With two or more words the last two are key and value, so "handler x 12.5" stores
            // 12.5 under "x"; a later line with the same key overwrites the earlier one, and a
            // value strtod cannot read becomes 0.
            figures[parts[parts.size() - 2]] = std::strtod(parts.back().c_str(), nullptr);
        }
    }
    return figures;
}

double Require(const Figures& figures, const std::string& key, const std::string& program)
{
    const auto found = figures.find(key);
    if (found == figures.end()) {
        throw std::runtime_error(program + " printed no " + key);
    }
    return found->second;
}

std::optional<double> MedianOf(const Samples& samples, const std::string& key)
{
    const auto found = samples.find(key);
    if (found == samples.end() || found->second.empty()) {
        return std::nullopt;
    }
    return Median(found->second);
}
