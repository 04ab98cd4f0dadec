#pragma once
// Shared set-up of the meta tests: tables from inline text, a fresh memory
// store, a seeded random source and the test kit's recorder of bus messages.
#include "common/BusRecorder.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "refdata/D2TableMgr.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string_view>

// Fills a record table from table text (line 1 free, line 2 the columns).
template <class T> void LoadTable(std::string_view text) {
    T::cacheMap.Clear();
    D2TableMgr::LoadByTable(T::cacheMap, D2TableMgr::LoadTableByText(T::TableName(), text, 2, 3));
}

using testkit::BusRecorder;

class MetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SeedRandom(12345);
    }
    host::KeyValueStore &Store() { return host::Services::Get().Store(); }
};
