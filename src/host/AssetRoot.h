#pragma once
// Where the game's assets are: $STACKYARD_ASSETS, else "assets" beside the
// executable, else "../share/stackyard" from it (an installed game), else
// "assets" in a folder above it (a build tree run from its tools/ or bench/).
#include <string>

namespace host {

// The absolute assets folder, without a trailing slash; empty when none was found.
const std::string &AssetRoot();
// Overrides the search (tests, the app's options).
void SetAssetRoot(const std::string &dir);

} // namespace host
