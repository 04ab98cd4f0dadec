#pragma once
// One column of a shipped table (line 1 a comment for authors, line 2 the
// column names, then one row per record): its non-empty cells, in row order.
#include "common/TableMutation.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitTableLine(const std::string &line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) {
        if (!cell.empty() && cell.back() == '\r') {
            cell.pop_back();
        }
        cells.push_back(cell);
    }
    return cells;
}

// Empty when the table or the column is missing.
inline std::vector<std::string> ShippedColumnCells(const std::string &table, const std::string &column) {
    std::stringstream in(ReadShippedTable(table));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    const std::vector<std::string> names = SplitTableLine(line);
    const auto at = std::find(names.begin(), names.end(), column);
    std::vector<std::string> cells;
    if (at == names.end()) {
        return cells;
    }
    const size_t index = static_cast<size_t>(at - names.begin());
    while (std::getline(in, line)) {
        const std::vector<std::string> row = SplitTableLine(line);
        if (index < row.size() && !row[index].empty()) {
            cells.push_back(row[index]);
        }
    }
    return cells;
}
