#pragma once
// What every record class shares: its record map `cacheMap` and the lookup
// `GetRef`. A record class T derives from RefRecord<T> and names itself in
// T::CLASS_NAME ("RefFloor"); its table asset is that name without "Ref",
// in lower case ("floor").
#include "refdata/RefBase.h"
#include "refdata/RefTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace refrecord {
void LogMissingKey(std::string_view className, int32_t key);
std::string TableName(std::string_view className);
} // namespace refrecord

template <class T> class RefRecord : public RefBase {
public:
    // Every record of the table, filled once at start-up.
    static inline RefTable<T> cacheMap;

    // The record with that key, or null after the error "error <class> key:<key>".
    static const T *GetRef(int32_t key) {
        const T *record = cacheMap.Find(key);
        if (!record) {
            refrecord::LogMissingKey(T::CLASS_NAME, key);
        }
        return record;
    }

    // The asset name of the table ("floor" for RefFloor).
    static std::string TableName() { return refrecord::TableName(T::CLASS_NAME); }

protected:
    std::string_view ClassName() const override { return T::CLASS_NAME; }
};
