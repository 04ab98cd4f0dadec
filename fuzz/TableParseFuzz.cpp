// libFuzzer entry: any bytes as a table text, parsed and loaded into the
// floor and boost record classes (integers, floats, enumerations, texts).
#include "host/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefFloor.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static bool quiet = [] {
        host::Log::SetLevel(static_cast<host::LogLevel>(3)); // expected error lines stay off the console
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char *>(data), size);
    ParsedTable parsed = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    RefFloor::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefFloor::cacheMap, parsed);
    RefBoost::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefBoost::cacheMap, parsed);
    return 0;
}
