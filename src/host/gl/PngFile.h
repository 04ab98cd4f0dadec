#pragma once
// Reads a PNG into RGBA bytes (rows top-down), for tests that check written screenshots.
#include <string>
#include <vector>

namespace host {

bool ReadPng(const std::string &path, int &width, int &height, std::vector<unsigned char> &rgba);

} // namespace host
