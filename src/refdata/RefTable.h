#pragma once
// The record map of one table: int32 key to record, iterated in the order the
// keys first appeared in the table. A later record with a known key replaces
// the earlier one in place. Records never move once stored, so pointers from
// Find stay valid for the life of the process.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

template <class TValue> class RefTable {
public:
    using Entry = std::pair<int32_t, TValue>;

    // Storing
    void Put(int32_t key, TValue value) {
        auto [it, added] = m_index.try_emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(key, std::move(value));
        } else {
            m_entries[it->second].second = std::move(value);
        }
    }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // Reading
    const TValue *Find(int32_t key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(int32_t key) const { return m_index.count(key) != 0; }
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::deque<Entry> m_entries;
    std::unordered_map<int32_t, size_t> m_index;
};
