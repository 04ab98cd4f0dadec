#pragma once
// One parsed content line of a table: the cell text under each column name.
// Rows of one table share their column list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
        : m_columns(std::move(columns)), m_cells(std::move(cells)) {}

    // The cell of a column, or null when the table has no such column.
    const std::string *Find(std::string_view column) const;
    bool Has(std::string_view column) const { return Find(column) != nullptr; }

    // Columns in table order (each name once) and their cells.
    size_t Size() const { return m_cells.size(); }
    const std::string &ColumnAt(size_t i) const { return (*m_columns)[i]; }
    const std::string &CellAt(size_t i) const { return m_cells[i]; }

private:
    std::shared_ptr<const std::vector<std::string>> m_columns;
    std::vector<std::string> m_cells;
};
