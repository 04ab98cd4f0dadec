/*
 * Collects a header and rows as strings and lays them out only when Print runs, so they may be set
 * in either order. The number of separators fixes the number of columns. Widths measures the cells
 * first and then stretches columns for wide titles, and Print pads with the same SpanLast and Room
 * arithmetic, which keeps titles and cells aligned.
 */
#include "TextTable.h"

#include <algorithm>

TextTable::TextTable(std::vector<std::string> separators) : m_separators(std::move(separators)) {}

// A span below 1 counts as 1, and one running past the table is cut: with 4 columns, first 2 and
// span 5 give 3. Needs at least one column, or the subtraction wraps; both callers return early on
// an empty table.
size_t TextTable::SpanLast(size_t first, int span) const {
    return std::min(first + static_cast<size_t>(std::max(span, 1)), m_separators.size()) - 1;
}

// Counts only the separators inside the span: widths 3 and 5 joined by " / " take 11.
size_t TextTable::Room(const std::vector<size_t> &widths, size_t first, size_t last) const {
    size_t room = 0;
    for (size_t i = first; i <= last; ++i) {
        room += widths[i] + (i < last ? m_separators[i].size() : 0);
    }
    return room;
}

void TextTable::SetHeader(std::vector<std::pair<std::string, int>> spans) { m_header = std::move(spans); }

void TextTable::AddRow(std::vector<std::string> cells) { m_rows.push_back(std::move(cells)); }

std::vector<size_t> TextTable::Widths() const {
    std::vector<size_t> widths(m_separators.size(), 0);
    for (const auto &row : m_rows) {
        // Cells beyond the last column are ignored, here and in Print.
        for (size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    if (widths.empty()) {
        return widths;
    }
    // A title wider than its columns widens the last of them.
    size_t first = 0;
    for (const auto &[title, span] : m_header) {
        size_t last = SpanLast(first, span);
        size_t room = Room(widths, first, last);
        if (title.size() > room) {
            widths[last] += title.size() - room;
        }
        first = last + 1;
        // Titles left over once the columns run out are dropped, since Room would index past the
        // widths.
        if (first >= widths.size()) {
            break;
        }
    }
    return widths;
}

void TextTable::PrintLine(std::FILE *out, std::string line) {
    // For a line of blanks the search returns npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", line.c_str());
}

void TextTable::Print(std::FILE *out) const {
    std::vector<size_t> widths = Widths();
    if (widths.empty()) {
        return; // a table without columns
    }
    auto padded = [](std::string text, size_t width) {
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    if (!m_header.empty()) {
        std::string line;
        size_t first = 0;
        for (const auto &[title, span] : m_header) {
            size_t last = SpanLast(first, span);
            line += padded(title, Room(widths, first, last)) +
                    (last + 1 < widths.size() ? m_separators[last] : "");
            first = last + 1;
            if (first >= widths.size()) {
                break;
            }
        }
        PrintLine(out, line);
    }
    for (const auto &row : m_rows) {
        std::string line;
        for (size_t i = 0; i < widths.size(); ++i) {
            line += padded(i < row.size() ? row[i] : "", widths[i]) +
                    (i + 1 < widths.size() ? m_separators[i] : "");
        }
        PrintLine(out, line);
    }
}
