/*
 * Gives tips that have no icon of their own a default sprite.
 */
#include "meta/TipInfo.h"

std::string TipInfo::GetIconStr(bool, int) const { return "tip!03"; }
