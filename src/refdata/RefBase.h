#pragma once
// Base of every table record. A record reads its columns from the row being
// loaded through the typed readers below; a bad or missing cell never stops
// loading: the reader logs as the table authors expect and returns the
// type's default.
#include "refdata/EnumInfo.h"
#include "refdata/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>

class RefBase {
public:
    virtual ~RefBase() = default;

    // Loading: the key column's name, and reading one row (overrides call the
    // base first, then read their columns in order).
    virtual std::string_view GetFirstKeyName() const { return "refbase"; }
    virtual void LoadByLine(const TableRow &value, int line);
    // Forgets the row being read.
    static void ClearData();

    // The row counter the table loader gave this record (for messages).
    int32_t line = 0;

protected:
    // The record class's name in messages ("RefFloor").
    virtual std::string_view ClassName() const { return "RefBase"; }

    // Typed readers of the current row
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    template <class E> E GetEnum(std::string_view key) const {
        const std::string *cell = Cell(key);
        std::string_view text = cell ? std::string_view(*cell) : std::string_view();
        if (cell && text.empty()) {
            return static_cast<E>(0);
        }
        E value{};
        if (!text.empty() && TryParseEnum(text, value)) {
            return value;
        }
        LogBadEnum(key, EnumInfo<E>::NAME, text);
        return static_cast<E>(0);
    }

private:
    // The cell of a column, or null (after the column error) when the row has none.
    const std::string *Cell(std::string_view key) const;
    void LogBadCell(std::string_view key, std::string_view text) const;
    static void LogBadEnum(std::string_view key, std::string_view enumName, std::string_view text);

    static inline const TableRow *lineValue = nullptr;
};
