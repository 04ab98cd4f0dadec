/*
 * Forwards the name and number checks of the enum templates to celltext, so that EnumInfo.h need
 * not include CellText.h.
 */
#include "refdata/EnumInfo.h"

#include "refdata/CellText.h"

namespace enuminfo {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return celltext::EqualsIgnoreCase(a, b); }

bool ParseNumber(std::string_view text, int32_t &out) { return celltext::ParseInt(text, out); }

} // namespace enuminfo
