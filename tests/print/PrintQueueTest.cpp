#include "files/BuildSettings.h"
#include "tests/print/PdfTools.h"
#include "workbench/print/Printout.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// Printing through a real printer queue: the default-printer path end to end. These
// tests run inside cups-pdf-queue.sh, which starts a print server of its own with a
// CUPS-PDF queue as the default printer and names, in the environment, the queue and the
// folder its PDF files land in. Anywhere else they skip: they would print on paper.

namespace kindra {
namespace {

using TLines = std::vector<std::string>;

struct TQueue {
    QString Name;
    QString OutFolder;
};

std::optional<TQueue> QueueFromEnvironment()
{
    const char* name = std::getenv("KINDRA_PRINT_QUEUE");
    const char* out = std::getenv("KINDRA_PRINT_OUT");
    if (name == nullptr || out == nullptr)
        return std::nullopt;
    return TQueue{QString::fromLocal8Bit(name), QString::fromLocal8Bit(out)};
}

QSet<QString> PdfFiles(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// The one PDF that appears in `folder` besides `before`, once the queue holds no job:
// the queue's backend writes the file before the job counts as completed. Empty, with
// the test failed, when that takes over a minute or more than one file appears.
QString WaitForNewPdf(const QString& folder, const QSet<QString>& before)
{
    const QDeadlineTimer deadline(60'000);
    QByteArray jobs;
    do {
        jobs = test::RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        const QSet<QString> added = PdfFiles(folder) - before;
        if (added.size() > 1) {
            ADD_FAILURE() << "one job wrote " << added.size() << " files";
            return {};
        }
        if (jobs.trimmed().isEmpty() && added.size() == 1)
            return QDir(folder).filePath(*added.begin());
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    ADD_FAILURE() << "no PDF in " << folder.toStdString() << " after a minute; jobs left:\n" << jobs.toStdString();
    return {};
}

class PrinterQueue : public testing::Test {
protected:
    void SetUp() override
    {
        m_Queue = QueueFromEnvironment();
        if (!m_Queue)
            GTEST_SKIP() << "needs the print server of cups-pdf-queue.sh";
    }

    std::optional<TQueue> m_Queue;
};

TEST_F(PrinterQueue, ItsQueueIsTheDefaultPrinter)
{
    EXPECT_EQ(QPrinterInfo::defaultPrinter().printerName(), m_Queue->Name);
}

struct TQueueCase {
    const char* Name;
    TPrintedPane Pane;
    TLines PaneLines;
    std::size_t PrintedPaneLines; // how many of PaneLines the printout holds
    int MinPages;
};

void PrintTo(const TQueueCase& row, std::ostream* out)
{
    *out << row.Name;
}

class QueuePrintout : public PrinterQueue, public testing::WithParamInterface<TQueueCase> {};

TEST_P(QueuePrintout, ArrivesAsAPdfWithItsText)
{
    const TQueueCase& row = GetParam();
    const bool program = row.Pane == TPrintedPane::Program;
    TLines expected{std::string(build::MakerCopyright), "Kindra (Sorrel Engine)",
                    program ? "START OF PRINTING OF PROGRAM" : "START OF PRINTING OF LOG"};
    expected.insert(expected.end(), row.PaneLines.begin(),
                    row.PaneLines.begin() + static_cast<std::ptrdiff_t>(row.PrintedPaneLines));
    expected.push_back(program ? "END OF PRINTING OF PROGRAM" : "END OF PRINTING OF LOG");

    const QSet<QString> before = PdfFiles(m_Queue->OutFolder);
    ASSERT_EQ(PrintOnDefaultPrinter(row.Pane, row.PaneLines), "");
    const QString pdf = WaitForNewPdf(m_Queue->OutFolder, before);
    ASSERT_FALSE(pdf.isEmpty());

    EXPECT_EQ(test::PdfLines(pdf), expected);
    EXPECT_GE(test::PdfPageCount(pdf), row.MinPages);
}

TLines LongLog()
{
    TLines lines{"START OF LOG"};
    for (int i = 1; i <= 120; ++i)
        lines.push_back("a:=a+1 -> " + std::to_string(i));
    lines.push_back("END OF LOG");
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Queue, QueuePrintout,
    testing::Values(TQueueCase{"Program", TPrintedPane::Program, {"var", "a:dint", "begin", "a:=a+1", "end."}, 5, 1},
                    TQueueCase{"LogUpToItsFirstEmptyLine",
                               TPrintedPane::Log,
                               {"START OF LOG", "vr[a] tp[dint] vl[0] -> 1", "END OF LOG", "", "START OF LOG"},
                               3,
                               1},
                    TQueueCase{"LongLogOnTwoPages", TPrintedPane::Log, LongLog(), 122, 2},
                    TQueueCase{"NonAsciiText", TPrintedPane::Program, {"Grüße", "привет", "½ €"}, 3, 1}),
    [](const testing::TestParamInfo<TQueueCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace kindra
