// The typed cell readers, record loading into the record maps, and lookups.
#include "host/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefEnums.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using host::LogCapture;
using host::LogLevel;

namespace {

// A record with one column of each reader, for the reader tables.
class RefProbe : public RefRecord<RefProbe> {
public:
    // This name appears in the error messages, and the table name "probe" is derived from it by
    // dropping "Ref" and lowering the rest.
    static constexpr std::string_view CLASS_NAME = "RefProbe";
    int32_t I = 0;
    float F = 0;
    bool B = false;
    std::string S;
    FactoryType E{};
    // Names the column that holds the record key. LoadByTable keys its map by this column, which
    // need not be the first one in the text.
    std::string_view GetFirstKeyName() const override { return "Id"; }
    // The base call has to come first: the readers below are given only a column name and take the
    // row and line from what it set.
    void LoadByLine(const TableRow &value, int _line) override {
        RefBase::LoadByLine(value, _line);
        I = GetInt("I");
        F = GetFloat("F");
        B = GetBool("B");
        S = GetString("S");
        E = GetEnum<FactoryType>("E");
    }
};

// One record whose column `column` holds `cell`; the other columns hold accepted values.
RefProbe ReadOne(const std::string &column, const std::string &cell) {
    const char *names[] = {"I", "F", "B", "S", "E"};
    const char *values[] = {"0", "0", "false", "", "Chicken"};
    std::string header = "Id", line = "1";
    for (int i = 0; i < 5; ++i) {
        header += std::string("\t") + names[i];
        line += "\t" + (column == names[i] ? cell : std::string(values[i]));
    }
    ParsedTable t = D2TableMgr::LoadTableByText("probe", "c\n" + header + "\n" + line + "\n", 2, 3);
    // The record is filled directly and never enters cacheMap, so these reads leave nothing behind
    // for the tests that use the map. The 3 is the line number expected in the messages.
    RefProbe p;
    p.LoadByLine(*t.Find("1"), 3);
    // The parsed table ends with this function, so the row state shared through RefBase is cleared
    // before returning. The record keeps its own values.
    RefBase::ClearData();
    return p;
}

} // namespace

TEST(RefBase, IntegerReader) {
    struct Case {
        const char *cell;
        int32_t want;
    } cases[] = {{"42", 42},
                 {"-7", -7},
                 {"+3", 3},
                 {"", 0},
                 {"12abc", 0},
                 {"1.5", 0},
                 {"1,000", 0},
                 {"abc", 0},
                 {"2147483647", 2147483647},
                 {"2147483648", 0},
                 {"-2147483648", INT32_MIN},
                 {"+-1", 0}};
    LogCapture log;
    for (const Case &c : cases) {
        EXPECT_EQ(ReadOne("I", c.cell).I, c.want) << c.cell;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u); // a bad integer is silent
}

TEST(RefBase, FloatReaderIsEnUsWhateverTheLocale) {
    // German uses the comma as decimal sign, so a reader that followed the locale would take "1,5"
    // as 1.5. If this locale is not installed, setlocale changes nothing and the expected values
    // are the same.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        const char *cell;
        // Commas after a digit are dropped as group separators wherever they stand, so "1,5" is
        // 15, but a leading comma makes the cell invalid. A value too large for a float, like
        // 1e39, becomes infinity, and one too small becomes 0.
        float want;
    } cases[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {"1,234.5", 1234.5f}, {"2e3", 2000.0f},
                 {"", 0},       {"1,5", 15.0f},    {"abc", 0},           {"1.5x", 0},
                 {",5", 0},     {"5.", 5.0f},      {"1e39", INFINITY},   {"1e-50", 0}};
    LogCapture log;
    for (const Case &c : cases) {
        EXPECT_EQ(ReadOne("F", c.cell).F, c.want) << c.cell;
    }
    // NaN is not equal to itself, so it cannot go through the EXPECT_EQ loop above.
    EXPECT_TRUE(std::isnan(ReadOne("F", "NaN").F));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, "C");
}

TEST(RefBase, BoolReaderLogsTextsItCannotRead) {
    LogCapture log;
    EXPECT_TRUE(ReadOne("B", "True").B);
    EXPECT_TRUE(ReadOne("B", "tRUE").B);
    EXPECT_FALSE(ReadOne("B", "False").B);
    // An empty cell counts as false without a message, while an unreadable text gives false with
    // one.
    EXPECT_FALSE(ReadOne("B", "").B);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(ReadOne("B", "yes").B);
    EXPECT_TRUE(log.Has(LogLevel::Error, "表\"RefProbe\"：第3行第B列数据填写错误: yes"));
    // Numbers are not accepted as truth values, so "1" reads as false and adds the second error.
    EXPECT_FALSE(ReadOne("B", "1").B);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(RefBase, EnumReaderTakesNamesInAnyCaseAndNumbers) {
    struct Case {
        const char *cell;
        int want;
        bool error;
    } cases[] = {{"Chicken", 1, false}, {"chicken", 1, false}, {"SHEEP", 3, false}, {"2", 2, false},
                 {"7", 7, false},       {"", 0, false},        {"Pig", 0, true},    {"Cow2", 0, true}};
    // A number is taken over as it stands. An empty cell gives 0 silently, whereas an unknown name
    // gives 0 with an error. "Cow2" shows that a name has to match as a whole.
    for (const Case &c : cases) {
        // A new capture for each cell keeps the count from adding up over the cases.
        LogCapture log;
        EXPECT_EQ(static_cast<int>(ReadOne("E", c.cell).E), c.want) << c.cell;
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u) << c.cell;
    }
    LogCapture log;
    ReadOne("E", "Pig");
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "字段名E:填写错误 FactoryType枚举不存在Pig这个值, 将返回一个默认值"));
}

TEST(RefBase, AbsentColumnsLogAndGiveDefaults) {
    LogCapture log;
    ParsedTable t = D2TableMgr::LoadTableByText("probe", "c\nId\n5\n", 2, 3);
    // The map is static and shared by all tests of this record type, so it is emptied before each
    // load.
    RefProbe::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefProbe::cacheMap, t);
    const RefProbe *p = RefProbe::GetRef(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->I, 0);
    EXPECT_EQ(p->F, 0);
    EXPECT_FALSE(p->B);
    EXPECT_EQ(p->S, "");
    EXPECT_EQ(static_cast<int>(p->E), 0);
    for (const char *col : {"I", "F", "B", "S", "E"}) {
        EXPECT_TRUE(
            log.Has(LogLevel::Error, std::string("表\"RefProbe\"：第3行第") + col + "列数据填写错误: "))
            << col;
    }
    // The enumeration also names the missing member, after the column error.
    EXPECT_TRUE(log.Has(LogLevel::Error, "字段名E:填写错误 FactoryType枚举不存在这个值, 将返回一个默认值"));
    // Five errors come from the absent columns and the sixth from the enumeration reader.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST(RefBase, LoadByTableKeysRecordsByTheirKeyColumnAndLogsTheCount) {
    LogCapture log;
    // The first cell differs, the key column repeats: the later record replaces the earlier.
    ParsedTable t = D2TableMgr::LoadTableByText(
        "probe", "c\nRow\tId\tI\na\t 10\t1\nb\t20\t2\nc\t10\t3\nd\tnope\t4\n", 2, 3);
    RefProbe::cacheMap.Clear();
    EXPECT_TRUE(D2TableMgr::LoadByTable(RefProbe::cacheMap, t));
    // Four rows give three records: " 10" and "10" are the same key once read as a number, and
    // "nope" becomes key 0.
    ASSERT_EQ(RefProbe::cacheMap.Size(), 3u);
    EXPECT_EQ(RefProbe::GetRef(10)->I, 3);
    // Records are counted from 3, so row a is 3, b is 4 and c, which replaced a, is 5.
    EXPECT_EQ(RefProbe::GetRef(10)->line, 5); // the row counter, not the text line
    EXPECT_EQ(RefProbe::GetRef(0)->I, 4);     // a key that is no number becomes 0
    std::vector<int> order;
    for (const auto &[key, rec] : RefProbe::cacheMap) {
        order.push_back(key);
    }
    // The replacing record keeps the place of the one it replaced, so 10 still comes before 20.
    EXPECT_EQ(order, (std::vector<int>{10, 20, 0}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<probe> end !!! cnt:3"));
}

TEST(RefBase, LeadingSpacesInTheFirstCellStayInTheRowKeyButNotInTheRecordKey) {
    ParsedTable t = D2TableMgr::LoadTableByText("probe", "c\nId\tI\n  7\t1\n", 2, 3);
    // The parsed table is looked up by the raw text of the first cell, blanks included. The record
    // map below uses the integer read from the key column, so there the same row is found as 7.
    ASSERT_NE(t.Find("  7"), nullptr);
    EXPECT_EQ(t.Find("7"), nullptr);
    RefProbe::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefProbe::cacheMap, t);
    ASSERT_NE(RefProbe::cacheMap.Find(7), nullptr);
    EXPECT_EQ(RefProbe::cacheMap.Find(7)->I, 1);
}

TEST(RefBase, GetRefOfAMissingKeyLogsAndGivesNothing) {
    // Key 12 has to be absent whatever rows an earlier test loaded.
    RefFloor::cacheMap.Clear();
    LogCapture log;
    EXPECT_EQ(RefFloor::GetRef(12), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "error RefFloor key:12"));
}

TEST(RefBase, TableNamesDropRefAndLowerTheRest) {
    EXPECT_EQ(RefFloor::TableName(), "floor");
    EXPECT_EQ(RefWorld::TableName(), "world");
    EXPECT_EQ(RefProbe::TableName(), "probe");
}

TEST(RefBase, EnumNamesForStoreKeys) {
    EXPECT_EQ(EnumName(BoostType::Boost_x10), "Boost_x10");
    EXPECT_EQ(EnumText(BoostType::Boost_x1000), "Boost_x1000");
    // No member has the value 0, so the text falls back to the number.
    EXPECT_EQ(EnumText(static_cast<FactoryType>(0)), "0");
    EXPECT_EQ(EnumName(MissionType::PlayTime), "PlayTime");
}

// The schema's own edge cases, read through the real record classes.
TEST(RefSchema, FloorUnlockTimeIsReadAsAWholeNumber) {
    ParsedTable t = D2TableMgr::LoadTableByText(
        "floor",
        "c\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
        "1\t1\t2\t1.5\tchicken\t1\tEGG\t1\n2\t1\t2\t3\t\t1\tEgg\t1\n",
        2, 3);
    LogCapture log;
    RefFloor::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefFloor::cacheMap, t);
    const RefFloor *a = RefFloor::GetRef(1);
    const RefFloor *b = RefFloor::GetRef(2);
    ASSERT_TRUE(a && b);
    // UnlockTime is a float field filled through the integer reader. "1.5" is not a whole number
    // and silently becomes 0, while "3" in the second row arrives as 3.0.
    EXPECT_EQ(a->UnlockTime, 0.0f);
    EXPECT_EQ(a->FactoryType, FactoryType::Chicken);
    EXPECT_EQ(a->ProductType, ProductType::Egg);
    EXPECT_EQ(a->GrindRate, 2);
    EXPECT_EQ(b->UnlockTime, 3.0f);
    EXPECT_EQ(static_cast<int>(b->FactoryType), 0); // empty: no member, no message
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(RefSchema, WorldNameComesOnlyFromTheMapNameColumn) {
    ParsedTable t = D2TableMgr::LoadTableByText(
        "world", "c\nIndex\tWorldID\tWorldName\tStartFactory\tEndFactory\n100\t1\tSunny\t1\t3\n", 2, 3);
    LogCapture log;
    RefWorld::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefWorld::cacheMap, t);
    const RefWorld *w = RefWorld::GetRef(100);
    ASSERT_NE(w, nullptr);
    // The text does have a WorldName column holding "Sunny", but the field is read from MapName.
    // That column is absent, so the name stays empty and an error is logged.
    EXPECT_EQ(w->WorldName, "");
    EXPECT_EQ(w->EndFactory, 3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "表\"RefWorld\"：第3行第MapName列数据填写错误: "));
}

TEST(RefSchema, BoostTypeInLowerCaseAndColumnsInAnyOrder) {
    ParsedTable t = D2TableMgr::LoadTableByText(
        "boost", "c\nIconStr\tTime\tMultiple\tBoostType\tIndex\tUnused\nicon\t600\t10\tboost_x10\t4\tx\n", 2,
        3);
    RefBoost::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefBoost::cacheMap, t);
    // Cells are found by column name, so the key is 4 from the Index column although the row
    // starts with "icon". The extra column Unused does not disturb the others.
    const RefBoost *b = RefBoost::GetRef(4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->BoostType, BoostType::Boost_x10);
    EXPECT_EQ(b->Multiple, 10.0f);
    EXPECT_EQ(b->Time, 600);
    EXPECT_EQ(b->IconStr, "icon");
}
