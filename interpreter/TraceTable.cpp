#include "interpreter/TraceTable.h"

#include "interpreter/Log.h"
#include "interpreter/StepWalk.h"

#include <algorithm>
#include <vector>

namespace kindra {
namespace {

// The cells of one row of the table, caption row included, in order.
class TRows {
public:
    explicit TRows(const TTrace& trace) : m_Trace(trace), m_Cursor(trace), m_Columns(trace.Columns()) {}

    std::size_t ColumnCount() const { return 3 + m_Columns.size(); }
    uint64_t RowCount() const { return m_Trace.Size() + 1; }

    // Fills `cells` with row `row` (0 the captions); valid until the next call.
    const std::vector<std::string>& Row(uint64_t row)
    {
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
            if (static_cast<uint64_t>(m_Trace.DeclaredAt(slot)) <= entry)
                AppendIntText(m_Cells[3 + c], values[static_cast<std::size_t>(slot)]);
        }
        return m_Cells;
    }

private:
    const TTrace& m_Trace;
    TTraceCursor m_Cursor;
    std::vector<int> m_Columns;
    std::vector<std::string> m_Cells;
};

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

void WriteTraceCsv(const TTrace& trace, const TTableSink& sink)
{
    TRows rows(trace);
    std::string out;
    for (uint64_t row = 0; row < rows.RowCount(); ++row) {
        out.clear();
        const std::vector<std::string>& cells = rows.Row(row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out.push_back(',');
            AppendCsvField(out, cells[c]);
        }
        sink(out);
    }
}

void WriteTraceTable(const TTrace& trace, const TTableSink& sink)
{
    TRows rows(trace);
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
