/*
 * Turns a recorded trace into rows of text, as CSV records or as a table padded for a terminal,
 * and hands them to a sink one at a time. Both writers pull their rows from TTraceRows, which
 * rebuilds a single set of cells per call and replays the trace through its own cursor. CSV needs
 * one pass, while the aligned table needs two, since no row can be padded before the widest cell
 * of its column is known. The trace must outlive the rows object, which holds a reference to it.
 */
#include "interpreter/TraceTable.h"

#include "interpreter/Log.h"
#include "interpreter/StepWalk.h"

#include <algorithm>
#include <vector>

namespace kindra {
namespace {

// The column of the lines' text: step, line, text, then the letters.
constexpr std::size_t TextColumn = 2;

} // namespace

void AppendCsvField(std::string& row, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row.append(field);
        return;
    }
    row.push_back('"');
    for (const char c : field) {
        if (c == '"')
            row.push_back('"');
        row.push_back(c);
    }
    row.push_back('"');
}

void AppendCsvTextField(std::string& row, std::string_view field, TCsvText text)
{
    // The emptiness test comes first because front() needs at least one character.
    const bool formula = !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
    if (text == TCsvText::Raw || !formula) {
        AppendCsvField(row, field);
        return;
    }
    std::string guarded;
    guarded.reserve(field.size() + 1);
    guarded.push_back('\'');
    guarded.append(field);
    AppendCsvField(row, guarded);
}

// The columns are fixed here, while RowCount follows the trace: a letter first declared afterwards
// gets no column.
TTraceRows::TTraceRows(const TTrace& trace) : m_Trace(trace), m_Cursor(trace), m_Columns(trace.Columns()) {}

const std::vector<std::string>& TTraceRows::Row(uint64_t row)
{
    // Cells keep their storage from row to row. Clearing them also leaves a letter's cell empty
    // when the loop below skips it.
    m_Cells.resize(ColumnCount());
    for (std::string& cell : m_Cells)
        cell.clear();
    if (row == 0) {
        m_Cells[0] = "step";
        m_Cells[1] = "line";
        m_Cells[2] = "text";
        for (std::size_t c = 0; c < m_Columns.size(); ++c)
            m_Cells[3 + c] = LetterAt(m_Columns[c]);
        return m_Cells;
    }
    const uint64_t entry = row - 1;
    const int32_t line = m_Trace.LineOf(entry);
    m_Cells[0] = std::to_string(row);
    AppendIntText(m_Cells[1], line);
    m_Cells[2].assign(m_Trace.Text(line));
    const TTrace::TValues& values = m_Cursor.ValuesAfter(entry);
    for (std::size_t c = 0; c < m_Columns.size(); ++c) {
        const int slot = m_Columns[c];
        // A letter declared at entry 4 first shows a value in row 5. As unsigned, a -1 would
        // exceed every entry and leave the cell empty.
        if (static_cast<uint64_t>(m_Trace.DeclaredAt(slot)) <= entry)
            AppendIntText(m_Cells[3 + c], values[static_cast<std::size_t>(slot)]);
    }
    return m_Cells;
}

void TTraceRows::CsvRow(uint64_t row, std::string& out, TCsvText text)
{
    out.clear();
    const std::vector<std::string>& cells = Row(row);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out.push_back(',');
        if (c == TextColumn)
            AppendCsvTextField(out, cells[c], text);
        else
            AppendCsvField(out, cells[c]);
    }
}

void WriteTraceCsv(const TTrace& trace, const TTableSink& sink, TCsvText text)
{
    TTraceRows rows(trace);
    std::string out;
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        rows.CsvRow(row, out, text);
        // The sink's view points into a buffer the next row overwrites, so a sink that keeps rows
        // must copy them.
        sink(out);
    }
}

void WriteTraceTable(const TTrace& trace, const TTableSink& sink)
{
    TTraceRows rows(trace);
    // First pass: the widths. The text column is left-aligned and counts characters.
    std::vector<int64_t> widths(rows.ColumnCount(), 0);
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        const std::vector<std::string>& cells = rows.Row(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const int64_t width = CharacterCount(cells[c]);
            widths[c] = std::max(widths[c], c == 2 ? std::min(width, MaxTextWidth) : width);
        }
    }
    std::string out;
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        out.clear();
        const std::vector<std::string>& cells = rows.Row(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out.append("  ");
            // A text of 50 characters in a column capped at 40 gives -10, raised to 0 here; cast
            // to an unsigned size, it would ask for an enormous padding.
            const int64_t pad = std::max<int64_t>(widths[c] - CharacterCount(cells[c]), 0);
            if (c == 2) {
                out.append(cells[c]);
                out.append(static_cast<std::size_t>(pad), ' ');
            } else {
                out.append(static_cast<std::size_t>(pad), ' ');
                out.append(cells[c]);
            }
        }
        // No blanks at the end of a row (a program without variables ends with the text).
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        sink(out);
    }
}

} // namespace kindra
