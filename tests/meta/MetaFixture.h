#pragma once
// Shared set-up of the meta tests: tables from inline text, a fresh memory
// store, a seeded random source and a recorder of bus messages.
#include "framework/BroadcastCallBack.h"
#include "framework/Send.h"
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

// Counts the messages of the types it listens to.
class BusRecorder {
public:
    explicit BusRecorder(std::initializer_list<SendType> types) {
        for (SendType type : types) {
            Send::RegisterMsg(
                type, BroadcastCallBack(this, static_cast<int>(type), [this, type](const MsgArgs &args) {
                    ++m_counts[type];
                    m_last[type] = args;
                }));
        }
    }
    int Count(SendType type) const {
        auto it = m_counts.find(type);
        return it == m_counts.end() ? 0 : it->second;
    }
    const MsgArgs &Last(SendType type) { return m_last[type]; }
    void Reset() {
        m_counts.clear();
        m_last.clear();
    }

private:
    std::map<SendType, int> m_counts;
    std::map<SendType, MsgArgs> m_last;
};

class MetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SeedRandom(12345);
    }
    host::KeyValueStore &Store() { return host::Services::Get().Store(); }
};
