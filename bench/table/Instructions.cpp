/*
 * Runs a program under callgrind with its dump files in a temporary directory, keeps the figures
 * the program prints, and adds the total from the dump whose trigger line names the requested
 * client-request dump.
 */
#include "Instructions.h"

#include "Child.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

Figures CountInstructions(const std::string& valgrind, const std::vector<std::string>& program,
    const std::string& dump, const std::string& log)
{
    const TempDir dumps;
    std::vector<std::string> command = {valgrind, "--tool=callgrind", "--dump-line=no",
        "--callgrind-out-file=" + (dumps.path / "out").string()};
    command.insert(command.end(), program.begin(), program.end());
    Figures figures = ParseFigures(Child(command, log).Finish());
    const std::string trigger = "desc: Trigger: Client Request: " + dump;
    for (const auto& entry : std::filesystem::directory_iterator(dumps.path)) {
        std::ifstream file(entry.path());
        bool ours = false;
        for (std::string line; std::getline(file, line);) {
            // Once the trigger line is seen, ours stays true for the rest of the file, so the
            // first "totals:" line after it is taken and the 7 characters of that prefix are
            // skipped; a file without the trigger adds nothing.
            ours = ours || line == trigger;
            if (ours && line.rfind("totals:", 0) == 0) {
                figures["instructions"] = std::strtod(line.c_str() + 7, nullptr);
                return figures;
            }
        }
    }
    throw std::runtime_error(program.at(0) + " made no callgrind dump \"" + dump + "\"");
}
