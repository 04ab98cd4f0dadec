/*
 * Reads typed values by column name from one current row and builds the messages for bad cells.
 * LoadByLine sets the row, the readers look cells up in it, and ClearData drops it once the record
 * is filled. The row pointer is static, so all record classes share it and only one record can be
 * loading at a time.
 */
#include "refdata/RefBase.h"

#include "host/Log.h"
#include "refdata/CellText.h"

void RefBase::LoadByLine(const TableRow &value, int _line) {
    // Only the address is kept, so the row must stay alive and in place until ClearData or the
    // next LoadByLine.
    lineValue = &value;
    line = _line;
}

void RefBase::ClearData() { lineValue = nullptr; }

const std::string *RefBase::Cell(std::string_view key) const {
    // Reading with no current row is reported in the same way as a missing column.
    const std::string *cell = lineValue ? lineValue->Find(key) : nullptr;
    if (!cell) {
        LogBadCell(key, "");
    }
    return cell;
}

// Names the record class, the loader's row counter and the column. LoadByTable starts that counter
// at 3 and raises it per parsed row, so skipped lines are not counted in it.
void RefBase::LogBadCell(std::string_view key, std::string_view text) const {
    std::string msg = "表\"";
    msg += ClassName();
    msg += "\"：第";
    msg += std::to_string(line);
    msg += "行第";
    msg += key;
    msg += "列数据填写错误: ";
    msg += text;
    host::Log::Error(msg);
}

// Static, so the message has no record class or row number, only the column, the enumeration and
// the text.
void RefBase::LogBadEnum(std::string_view key, std::string_view enumName, std::string_view text) {
    std::string msg = "字段名";
    msg += key;
    msg += ":填写错误 ";
    msg += enumName;
    msg += "枚举不存在";
    msg += text;
    msg += "这个值, 将返回一个默认值";
    host::Log::Error(msg);
}

int32_t RefBase::GetInt(std::string_view key) const {
    const std::string *cell = Cell(key);
    int32_t v = 0;
    // Text that does not parse, an empty cell included, gives 0 without a message; only a missing
    // column is logged.
    return cell && celltext::ParseInt(*cell, v) ? v : 0;
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string *cell = Cell(key);
    float v = 0;
    return cell && celltext::ParseFloat(*cell, v) ? v : 0.0f;
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string *cell = Cell(key);
    // An empty cell is an accepted way to write false; a missing column was already logged by
    // Cell.
    if (!cell || cell->empty()) {
        return false;
    }
    bool v = false;
    if (celltext::ParseBool(*cell, v)) {
        return v;
    }
    // Other text is reported, numbers included: "1" logs an error and reads as false.
    LogBadCell(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string *cell = Cell(key);
    // A missing column and an empty cell both give an empty string, but only the missing column is
    // logged.
    return cell ? *cell : std::string();
}
