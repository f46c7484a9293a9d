#pragma once
// Raw-data resources that the system keeps in the program file itself.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The program file's own raw-data resource of that name, found without regard
// to case, where it lies in memory; nothing when the system keeps none of
// that name (or none at all: then the program carries its own table).
std::optional<std::span<const std::uint8_t>> FindProgramResource(const std::string& name);
