#pragma once
// A plain-text table whose columns line up whatever the width of the numbers:
// every cell is padded to the widest cell of its column, and each column is
// followed by its own separator (" ", " / ", " | "). A header line may span
// several columns with one title; a title wider than its span widens the span.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class TextTable {
public:
    // One separator per column (the last one's is dropped at the end of a line).
    explicit TextTable(std::vector<std::string> separators);

    // The header: (title, columns spanned) pieces, left to right.
    void SetHeader(std::vector<std::pair<std::string, int>> spans);
    // A row of cells, one per column (missing cells print empty).
    void AddRow(std::vector<std::string> cells);
    // Prints the header and every row, each line without trailing blanks.
    void Print(std::FILE *out) const;

private:
    std::vector<size_t> Widths() const;
    // The last column of a span starting at `first`, and the width the columns first..last take.
    size_t SpanLast(size_t first, int span) const;
    size_t Room(const std::vector<size_t> &widths, size_t first, size_t last) const;
    static void PrintLine(std::FILE *out, std::string line);

    std::vector<std::string> m_separators;
    std::vector<std::pair<std::string, int>> m_header;
    std::vector<std::vector<std::string>> m_rows;
};
