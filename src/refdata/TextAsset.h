#pragma once
// A text resource as the asset loader hands it over: its name and its contents.
#include <string>

struct TextAsset {
    std::string name;
    std::string text;
};
