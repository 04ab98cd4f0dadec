#pragma once
// The parser of the game's table text format, and the step that turns parsed
// rows into records. Lines are split at line feeds (empty pieces dropped, the
// rest numbered from 1); `fieldLine` names the columns; every line from
// `contentLine` on is one row, cells split at tabs and trimmed.
#include "refdata/ParsedTable.h"
#include "refdata/RefTable.h"
#include "refdata/TextAsset.h"

#include <cstdint>
#include <string>
#include <string_view>

class D2TableMgr {
public:
    // Parsing: an absent asset gives an empty table.
    static ParsedTable LoadTable(const TextAsset *tableText, int fieldLine, int contentLine);
    // `tableName` only names the table in error messages.
    static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                       int contentLine);

    // Records: every row becomes a TValue stored under its key column; logs
    // "LoadTable:<name> end !!! cnt:<records>" and returns true.
    template <class TValue> static bool LoadByTable(RefTable<TValue> &_table, const ParsedTable &tableInfo) {
        int line = 3;
        for (const auto &[key, row] : tableInfo) {
            LoadGenericLineBySelf(_table, row, line);
            ++line;
        }
        LogLoadEnd(TValue::TableName(), _table.Size());
        return true;
    }

    // One row into one record; a record with a known key replaces the old one.
    template <class TValue>
    static void LoadGenericLineBySelf(RefTable<TValue> &_table, const TableRow &_value, int _line) {
        TValue record;
        int32_t key = KeyOf(_value, record.GetFirstKeyName());
        record.LoadByLine(_value, _line);
        TValue::ClearData();
        _table.Put(key, std::move(record));
    }

private:
    // The key column's text as an int32: 0 when absent or not a number.
    static int32_t KeyOf(const TableRow &row, std::string_view keyName);
    static void LogLoadEnd(const std::string &name, size_t count);
};
