#pragma once
// The tune's temporary file: its time-stamped name and its writing.

#include "Files.h"

#include <string>

class TStream;

// The system's temporary directory, ending with the separator.
std::string GetTempDir();

// dir + the separator + "yyMMddhhmmsszzz" + ".mp3". dir already ends with
// the separator, so two meet, which the system reads as one.
std::string MusicPath(const std::string& dir, const TLocalTime& time);

// Copies the resource "bgm" into a new file at musicPath. The directory is
// shared and the name predictable, so the file is created exclusively, for its
// owner only, never through a link; when the name is taken the next free one
// (stamp + "-1", "-2", ... before ".mp3") is used and musicPath changes to it.
// Raises EFCreateError or EWriteError; musicPath then holds the path it tried.
// Nothing of the tune stays in memory.
void WriteTuneFile(std::string& musicPath);
// The same with the tune's bytes from any stream, read from its position.
void WriteTuneFile(std::string& musicPath, TStream& tune);
