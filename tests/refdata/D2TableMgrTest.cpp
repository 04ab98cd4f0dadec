// The table text format: line numbering, the field line, trimming, short and
// long rows, the empty-line and duplicate-key errors.
#include "refdata/D2TableMgr.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::LogCapture;
using host::LogLevel;

namespace {

ParsedTable Parse(const std::string &text) { return D2TableMgr::LoadTableByText("t", text, 2, 3); }

// The keys come out in iteration order, so the comparisons also check that rows keep the order of
// the text.
std::vector<std::string> Keys(const ParsedTable &t) {
    std::vector<std::string> keys;
    for (const auto &[key, row] : t) {
        keys.push_back(key);
    }
    return keys;
}

// The two marker texts tell a missing row and a missing column apart from a cell that is present
// but empty.
std::string Cell(const ParsedTable &t, const std::string &key, const std::string &column) {
    const TableRow *row = t.Find(key);
    if (!row) {
        return "<no row>";
    }
    const std::string *cell = row->Find(column);
    return cell ? *cell : "<no column>";
}

} // namespace

TEST(D2TableMgr, WindowsLineEndsGiveTheSameRowsAsLineFeeds) {
    std::string lf = "comment\nId\tName\n1\tEgg\n2\tMilk\n";
    std::string crlf = "comment\r\nId\tName\r\n1\tEgg\r\n2\tMilk\r\n";
    LogCapture log;
    ParsedTable a = Parse(lf);
    ParsedTable b = Parse(crlf);
    ASSERT_EQ(Keys(a), Keys(b));
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Cell(b, "2", "Name"), "Milk");
    EXPECT_EQ(Cell(b, "1", "Name"), "Egg");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(D2TableMgr, LineNumbersSkipZeroLengthPiecesButCountBlankOnes) {
    LogCapture log;
    // Empty pieces between line feeds take no number, so "Id" is still line 2.
    ParsedTable t = Parse("comment\n\n\nId\tName\n1\ta\n \n2\tb\n");
    // The line holding a single space takes a number but gives neither a row nor an error.
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A lone carriage return keeps its number: the field line moves to 3.
    log.Clear();
    ParsedTable shifted = Parse("comment\n\r\nId\tName\n1\ta\n");
    EXPECT_TRUE(log.Has(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: t"));
    EXPECT_TRUE(shifted.Empty());
}

TEST(D2TableMgr, ShortRowsFillEmptyAndLongRowsDropExtras) {
    // Row 1 has two cells for three columns, so B is filled with an empty text. Row 2 has five
    // cells, and the last two have no column to go to.
    ParsedTable t = Parse("c\nId\tA\tB\n1\tx\n2\tx\ty\tz\textra\n");
    EXPECT_EQ(Cell(t, "1", "A"), "x");
    EXPECT_EQ(Cell(t, "1", "B"), "");
    EXPECT_EQ(Cell(t, "2", "B"), "y");
    EXPECT_EQ(t.Find("2")->Size(), 3u);
}

TEST(D2TableMgr, OneCellRowsAreEmptyInWideTablesAndRecordsInOneColumnTables) {
    LogCapture log;
    // "lonely" has no tab and so only one cell where two columns are declared. It is reported as
    // an empty line, number 4 counting from the comment line.
    ParsedTable wide = Parse("c\nId\tName\n1\ta\nlonely\n2\tb\n");
    EXPECT_EQ(Keys(wide), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "这是一个空行,表:t , 行:4"));

    log.Clear();
    ParsedTable narrow = Parse("c\nId\nalone\r\n");
    EXPECT_EQ(Keys(narrow), (std::vector<std::string>{"alone\r"})); // the key is the untrimmed cell
    EXPECT_EQ(Cell(narrow, "alone\r", "Id"), "alone");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(D2TableMgr, CellsAndNamesAreTrimmedButTheRowKeyIsNot) {
    // Trimming covers the ideographic space U+3000 and the no-break space U+00A0 as well as
    // ordinary blanks. The space inside "spaced out" stays.
    ParsedTable t = Parse("c\n Id \t Name\u3000\n  7\t  spaced out \u00A0\n");
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"  7"}));
    EXPECT_EQ(Cell(t, "  7", "Id"), "7");
    EXPECT_EQ(Cell(t, "  7", "Name"), "spaced out");
}

TEST(D2TableMgr, DuplicateFirstCellKeepsTheEarlierRowWithAnError) {
    LogCapture log;
    ParsedTable t = Parse("c\nId\tName\n1\tfirst\n1\tsecond\n2\tthird\n");
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Cell(t, "1", "Name"), "first");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("t"));
    EXPECT_TRUE(log.Contains("key: 1"));
    // The reported line is that of the rejected second row: the comment is 1, the names are 2 and
    // the kept row is 3.
    EXPECT_TRUE(log.Contains("line: 4"));
}

TEST(D2TableMgr, RepeatedColumnNameTakesTheRightmostCell) {
    ParsedTable t = Parse("c\nId\tV\tV\n1\tleft\tright\n");
    EXPECT_EQ(Cell(t, "1", "V"), "right");
    // Both V columns share one entry, so three cells in the text leave two in the row.
    EXPECT_EQ(t.Find("1")->Size(), 2u);
}

TEST(D2TableMgr, EmptyAndTooShortTextsGiveNoRowsAndNoError) {
    LogCapture log;
    // The third text has a field line but no records, which counts as an empty table and not as an
    // error.
    for (const char *text : {"", "only a comment", "comment\nId\tName", "\n\n\n"}) {
        EXPECT_TRUE(Parse(text).Empty()) << text;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).Empty());
}

TEST(D2TableMgr, BlankFieldLineStopsAtTheFirstRecordLine) {
    LogCapture log;
    ParsedTable t = Parse("comment\n \t \n1\ta\n2\tb\n");
    EXPECT_TRUE(t.Empty());
    // Two record lines follow, but only one error is logged, because parsing gives up at the first
    // of them.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: t"));
}

TEST(D2TableMgr, LinesBeforeTheContentLineAreNotRead) {
    ParsedTable t = D2TableMgr::LoadTableByText("t", "Id\tName\nskipped\tx\n1\ta\n", 1, 3);
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"1"}));
}
