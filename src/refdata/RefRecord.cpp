/*
 * Helpers shared by the record classes, kept outside the template.
 */
#include "refdata/RefRecord.h"

#include "host/Log.h"
#include "refdata/CellText.h"

namespace refrecord {

void LogMissingKey(std::string_view className, int32_t key) {
    host::Log::Error("error " + std::string(className) + " key:" + std::to_string(key));
}

std::string TableName(std::string_view className) {
    // Guards substr(3), which throws on a name shorter than three characters; "RefFloor" gives
    // "floor".
    return celltext::ToLower(className.size() > 3 ? className.substr(3) : std::string_view());
}

} // namespace refrecord
