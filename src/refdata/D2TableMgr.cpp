/*
 * Turns the text of one tab-separated table into a ParsedTable and supplies the key lookup and end
 * message the record loader in the header relies on. LoadTable unwraps the asset and passes its
 * text to LoadTableByText, which walks the lines once. The field line must come before the first
 * content row, because it fixes which cell each column reads from. Each later row is then cut at
 * tabs, put in column order and added under its first cell. Problems in single rows are logged and
 * skipped, while a missing field line ends the parse.
 */
#include "refdata/D2TableMgr.h"

#include "host/Log.h"
#include "refdata/CellText.h"

#include <memory>
#include <vector>

namespace {

// A line with n tabs gives n + 1 pieces, empty ones included: "a\t\tb" gives "a", "" and "b". Even
// an empty line gives one piece, so callers may read cells[0] unchecked. The pieces are views into
// the line and last only as long as the table text does.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        // After a trailing tab, start equals the line's length; substr accepts that and yields the
        // empty last cell.
        start = tab + 1;
    }
}

// The column names of the field line, each once; a repeated name takes the
// cell further to the right.
struct Columns {
    // Shared by the rows of a table, so the names are stored once; const because a change would
    // affect each row that holds them.
    std::shared_ptr<const std::vector<std::string>> names;
    // Runs parallel to names: entry k belongs to name k.
    std::vector<size_t> cellIndex; // per unique name, the position of its cell
    // Tells a real one-column table from a row that lacks its tabs.
    size_t rawCount = 0;           // names on the field line, repeats included
};

// Example: "Id\tA\tB\tA" gives the names Id, A, B with cell positions 0, 3, 2 and a rawCount of 4.
// Names are trimmed, then compared with letter case. Blank names count as names too, so several of
// them share one column.
Columns ParseColumns(std::string_view line) {
    Columns c;
    auto names = std::make_shared<std::vector<std::string>>();
    std::vector<std::string_view> pieces = SplitTabs(line);
    c.rawCount = pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string_view name = celltext::Trim(pieces[i]);
        bool known = false;
        for (size_t k = 0; k < names->size(); ++k) {
            if ((*names)[k] == name) {
                // Only the cell position moves; the name keeps the place in the column order where
                // it first appeared.
                c.cellIndex[k] = i;
                known = true;
            }
        }
        if (!known) {
            names->emplace_back(name);
            c.cellIndex.push_back(i);
        }
    }
    c.names = std::move(names);
    return c;
}

std::string Format2(std::string_view a, std::string_view mid, std::string_view b) {
    std::string s(a);
    s += mid;
    s += b;
    return s;
}

} // namespace

ParsedTable D2TableMgr::LoadTable(const TextAsset *tableText, int fieldLine, int contentLine) {
    if (!tableText) {
        return {};
    }
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                        int contentLine) {
    // Rows are added only once the columns are known, so the early return below hands back an
    // empty table.
    ParsedTable result;
    Columns columns;
    bool haveColumns = false;
    int number = 0;
    size_t pos = 0;
    // The test is <= so that a text ending in a line feed leaves one last empty piece, which is
    // dropped. Without a final line feed, pos becomes size + 1 after the last line and the loop
    // ends.
    while (pos <= tableText.size()) {
        size_t lf = tableText.find('\n', pos);
        size_t end = lf == std::string_view::npos ? tableText.size() : lf;
        std::string_view line = tableText.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) {
            continue; // a zero-length piece takes no number
        }
        // Lines holding only white space are counted before they are skipped, unlike zero-length
        // ones. In "a\n\n \nb" the line a is 1, the single space is 2 and b is 3, so fieldLine and
        // contentLine must be given in this count.
        ++number;
        if (celltext::IsBlank(line)) {
            continue;
        }
        // Tested before contentLine, so the field line is not taken as a row even when its number
        // is at or past contentLine.
        if (number == fieldLine) {
            columns = ParseColumns(line);
            haveColumns = true;
            continue;
        }
        if (number < contentLine) {
            continue;
        }
        // Reached when the field line was blank or has not come by the first content row.
        // Returning here logs one error instead of one for each row.
        if (!haveColumns) {
            host::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                             "), name: " + std::string(tableName));
            return result;
        }
        std::vector<std::string_view> cells = SplitTabs(line);
        // The line has text but no tab although the table has several columns, so it is reported
        // as an empty row and left out.
        if (cells.size() == 1 && columns.rawCount > 1) {
            host::Log::Error(Format2("这是一个空行,表:", tableName, " , 行:") + std::to_string(number));
            continue;
        }
        std::vector<std::string> row;
        row.reserve(columns.cellIndex.size());
        for (size_t index : columns.cellIndex) {
            // The row is laid out in the order of names, not of the file's cells. A short line is
            // padded with empty cells, and cells beyond the field line are ignored.
            row.emplace_back(index < cells.size() ? celltext::Trim(cells[index]) : std::string_view());
        }
        // The key keeps its blanks while the stored cell is trimmed. " 5" and "5" are therefore
        // different keys here, yet both give the number 5 if that column is also the record's key
        // column.
        std::string key(cells[0]);
        // On a duplicate the first row stays. Add receives a copy of the key, so the message can
        // still print it.
        if (!result.Add(key, TableRow(columns.names, std::move(row)))) {
            host::Log::Error("ParseTable duplicate key, table: " + std::string(tableName) + ", key: " + key +
                             ", line: " + std::to_string(number));
        }
    }
    return result;
}

// Looks the key up by column name, so it need not be the first cell that ParsedTable uses. "12"
// gives 12; "abc", an empty cell or a missing column gives 0, and rows like that share key 0,
// where the last one loaded replaces the others.
int32_t D2TableMgr::KeyOf(const TableRow &row, std::string_view keyName) {
    const std::string *text = row.Find(keyName);
    int32_t key = 0;
    if (!text || !celltext::ParseInt(*text, key)) {
        return 0;
    }
    return key;
}

// The count passed in is the size of the store after loading, so rows that ended under the same
// key are counted once.
void D2TableMgr::LogLoadEnd(const std::string &name, size_t count) {
    host::Log::Info("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(count));
}
