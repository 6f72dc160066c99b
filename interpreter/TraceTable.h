#pragma once

#include "interpreter/Trace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kindra {

// The trace as the table a teacher hands out: a row per entry with its step number
// (from 1), its line number, the line's text and one column per declared letter in
// alphabetical order holding its value after the line; a letter's cells are empty
// above the line that declares it. The first row holds the captions: "step", "line",
// "text" and the letters.
using TTableSink = std::function<void(std::string_view row)>;

// One CSV field as RFC 4180 has it: as it stands unless it holds a comma, a double
// quote, a CR or an LF; then in double quotes, each double quote inside doubled.
// Bytes are passed through, so UTF-8 stays UTF-8. a,"b" -> "a,""b"""
void AppendCsvField(std::string& row, std::string_view field);

// What becomes of a text field (a program's line) that a spreadsheet would take for a
// formula: one that begins with "=", "+", "-" or "@", or with a tab or a CR (behind
// which a spreadsheet looks for one). "=1+1" would be computed, "=HYPERLINK(...)" a
// live link.
enum class TCsvText {
    Guarded, // written with a leading "'", which a spreadsheet shows as text: '=1+1
    Raw,     // written as it stands
};
// A text field: the guard, if one is asked for and wanted, then AppendCsvField's
// quoting, so that the guard stands inside the quotes: "'=a,b".
void AppendCsvTextField(std::string& row, std::string_view field, TCsvText text);

// The rows one at a time, caption row 0 first, for a writer that pulls them. Rows
// asked for in order cost one entry's replay each.
class TTraceRows {
public:
    explicit TTraceRows(const TTrace& trace);
    std::size_t ColumnCount() const { return 3 + m_Columns.size(); }
    uint64_t RowCount() const { return m_Trace.Size() + 1; }
    // The cells of the row; valid until the next call.
    const std::vector<std::string>& Row(uint64_t row);
    // The row as a CSV record, without its line end. Only the text column is a text
    // field; the numbers (a value of -12 too) are written as they are.
    void CsvRow(uint64_t row, std::string& out, TCsvText text = TCsvText::Guarded);

private:
    const TTrace& m_Trace;
    TTraceCursor m_Cursor;
    std::vector<int> m_Columns;
    std::vector<std::string> m_Cells;
};

// The rows as CSV, each without its line end: the caller ends each with CR LF, as the
// RFC has it.
void WriteTraceCsv(const TTrace& trace, const TTableSink& sink, TCsvText text = TCsvText::Guarded);

// The rows aligned in columns for reading on a terminal: numbers to the right, the
// text to the left, two blanks between columns, widths in characters (UTF-8). A text
// longer than MaxTextWidth characters pushes the rest of its own row to the right
// rather than widening every row.
inline constexpr int64_t MaxTextWidth = 40;
void WriteTraceTable(const TTrace& trace, const TTableSink& sink);

} // namespace kindra
