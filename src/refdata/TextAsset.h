#pragma once
// A text resource as the asset loader hands it over: its name and its contents.
#include "host/ResourceTypes.h"

using TextAsset = host::TextAsset;
