#pragma once

// Reading a printed PDF back with poppler's command-line tools: its text page by page,
// its page count and where its words stand.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kindra::test {

// A tool's standard output. A tool that cannot start, runs over a minute or exits with
// a failure fails the test and gives nothing.
inline QByteArray RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " does not start: " << process.errorString().toStdString();
        return {};
    }
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within a minute";
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

using TPageLines = std::vector<std::string>;

// The text of every page as pdftotext reads it in its layout mode at the pitch of the
// print font (6 points: 0.6 em of a 10-point fixed-pitch face), so that every blank of a
// row is read back: one entry per printed row, the left margin and trailing blanks
// dropped; the blank rows that close a page are not counted.
inline std::vector<TPageLines> PdfPages(const QString& path)
{
    const QByteArray text = RunTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"),
                                     QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    std::vector<TPageLines> pages;
    // pdftotext ends every page, the last one included, with a form feed.
    QList<QByteArray> chunks = text.split('\f');
    if (!chunks.isEmpty() && chunks.back().trimmed().isEmpty())
        chunks.removeLast();
    for (const QByteArray& chunk : chunks) {
        TPageLines lines;
        std::size_t margin = std::string::npos; // the blanks before the leftmost row
        for (const QByteArray& row : chunk.split('\n')) {
            std::string line = row.toStdString();
            line.erase(line.find_last_not_of(" \r") + 1);
            if (!line.empty())
                margin = std::min(margin, line.find_first_not_of(' '));
            lines.push_back(line);
        }
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        for (std::string& line : lines)
            line.erase(0, std::min(margin, line.size()));
        pages.push_back(lines);
    }
    return pages;
}

// Every page's rows, one page after the other.
inline TPageLines PdfLines(const QString& path)
{
    TPageLines all;
    for (const TPageLines& page : PdfPages(path))
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

inline int PdfPageCount(const QString& path)
{
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    if (!match.hasMatch()) {
        ADD_FAILURE() << "pdfinfo gives no page count for " << path.toStdString();
        return -1;
    }
    return match.captured(1).toInt();
}

// A word of the PDF with its box in points, from the page's top left corner.
struct TPdfWord {
    int Page = 0; // from 1
    double PageWidth = 0;
    double PageHeight = 0;
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
    std::string Text;
};

inline std::vector<TPdfWord> PdfWords(const QString& path)
{
    const QString html = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                    QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<TPdfWord> words;
    TPdfWord page;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            ++page.Page;
            page.PageWidth = match.captured(1).toDouble();
            page.PageHeight = match.captured(2).toDouble();
            continue;
        }
        TPdfWord word = page;
        word.XMin = match.captured(3).toDouble();
        word.YMin = match.captured(4).toDouble();
        word.XMax = match.captured(5).toDouble();
        word.YMax = match.captured(6).toDouble();
        word.Text = match.captured(7).toStdString();
        words.push_back(word);
    }
    return words;
}

} // namespace kindra::test
