#pragma once
// The rows of one table text, in file order, each under the untrimmed text
// of its first cell.
#include "refdata/TableRow.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class ParsedTable {
public:
    // Adding: false (and nothing added) when the key is already present.
    bool Add(std::string key, TableRow row);

    // Reading
    const TableRow *Find(std::string_view key) const;
    size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

private:
    std::vector<std::pair<std::string, TableRow>> m_rows;
    std::unordered_map<std::string, size_t> m_index;
};
