/*
 * Finds a cell by scanning the column names for an exact match.
 */
#include "refdata/TableRow.h"

const std::string *TableRow::Find(std::string_view column) const {
    if (!m_columns) {
        return nullptr;
    }
    // Bounded by the cells, so a column past a short row's end counts as absent.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if ((*m_columns)[i] == column) {
            return &m_cells[i];
        }
    }
    return nullptr;
}
