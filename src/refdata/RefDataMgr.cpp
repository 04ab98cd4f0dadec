#include "refdata/RefDataMgr.h"

#include "host/Log.h"

void RefDataMgr::InitBasic() {}

host::Routine RefDataMgr::Init() {
    host::Log::Info("RefDataMgr Init Start!!!");
    host::Log::Info("RefDataMgr Init End!!!");
    co_return;
}
