/*
 * Keeps rows in a vector in the order they were added, with a map from key to vector position for
 * lookups. Positions are stored rather than pointers because the vector may move its rows as it
 * grows.
 */
#include "refdata/ParsedTable.h"

bool ParsedTable::Add(std::string key, TableRow row) {
    // The size before the append is the position the new row will get. The map takes a copy of the
    // key, which leaves the original free to be moved into the row below.
    auto [it, added] = m_index.try_emplace(key, m_rows.size());
    if (!added) {
        return false;
    }
    m_rows.emplace_back(std::move(key), std::move(row));
    return true;
}

const TableRow *ParsedTable::Find(std::string_view key) const {
    auto it = m_index.find(std::string(key));
    // The pointer refers into the vector, so a later Add may invalidate it.
    return it == m_index.end() ? nullptr : &m_rows[it->second].second;
}
