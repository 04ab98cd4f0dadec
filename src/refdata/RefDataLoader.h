#pragma once
// Reads one table asset, "refdata/<name>", from the assets folder and hands
// it to the callback at once: the text asset, or null when it is missing
// (after the error "Failed Load_RefData from <path>").
#include "refdata/TextAsset.h"

#include <functional>
#include <string_view>

namespace refdataloader {

void Load_RefData(std::string_view name, const std::function<void(const TextAsset *)> &callback);

} // namespace refdataloader
