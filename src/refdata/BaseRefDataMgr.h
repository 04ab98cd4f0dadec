#pragma once
// The generic table loading routine: loads one table asset into a record
// map and ends once every load started through the same manager has finished.
#include "framework/LocalAssetMgr.h"
#include "framework/Singleton.h"
#include "host/Routine.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefTable.h"

template <class T> class BaseRefDataMgr : public Singleton<T> {
public:
    // The loading routine of one table.
    template <class TValue> static host::Routine Co_LoadGeneric(RefTable<TValue> &_table) {
        ++pendings;
        LocalAssetMgr::Instance().Load_RefData(TValue::TableName(), [&_table](const TextAsset *asset) {
            D2TableMgr::LoadByTable(_table, D2TableMgr::LoadTable(asset, 2, 3));
            --pendings;
        });
        while (pendings > 0) {
            co_await host::NextFrame();
        }
    }

    // Table loads started and not yet finished.
    static int Pendings() { return pendings; }

private:
    static inline int pendings = 0;
};
