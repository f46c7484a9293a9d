#pragma once

#include <string>

class TImage;

// Loads the named picture resource into the picture control, afresh every
// time: nothing is cached.
void LoadPicture(TImage& image, const std::string& name);
