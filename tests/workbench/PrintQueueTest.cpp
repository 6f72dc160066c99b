#include "tests/support/FormParts.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "tests/workbench/PrintoutText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <memory>

// Both print buttons of the window, end to end through a real printer queue: the test
// runs inside cups-pdf-queue.sh, which starts a print server of its own whose default
// printer is a CUPS-PDF queue, and names the queue and the folder its PDF files land in.
// Anywhere else it skips: it would print on paper.

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

QSet<QString> PdfFiles(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

bool QueueIsEmpty()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    return lpstat.waitForFinished(10'000) && lpstat.exitCode() == 0
        && lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// The one PDF that appears in `folder` besides `before` once the queue holds no job;
// empty when none does within a minute, or more than one does.
QString WaitForNewPdf(const QString& folder, const QSet<QString>& before)
{
    const QDeadlineTimer deadline(60'000);
    do {
        const QSet<QString> added = PdfFiles(folder) - before;
        if (added.size() > 1)
            return {};
        if (added.size() == 1 && QueueIsEmpty())
            return QDir(folder).filePath(*added.begin());
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return {};
}

} // namespace

class TPrintQueueTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printButtonsPrintTheirPaneOnTheDefaultPrinter_data();
    void printButtonsPrintTheirPaneOnTheDefaultPrinter();

private:
    QString m_Queue;
    QString m_OutFolder;
    std::unique_ptr<TMainForm> m_Form;
    QStringList m_Boxes;
};

void TPrintQueueTest::initTestCase()
{
    m_Queue = qEnvironmentVariable("KINDRA_PRINT_QUEUE");
    m_OutFolder = qEnvironmentVariable("KINDRA_PRINT_OUT");
    if (m_Queue.isEmpty() || m_OutFolder.isEmpty())
        QSKIP("needs the print server of cups-pdf-queue.sh");
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), m_Queue);
}

void TPrintQueueTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    // The window's own printing, on the default printer; only an error box would be
    // answered here.
    m_Boxes.clear();
    m_Form->SetDialogRunner([this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            m_Boxes << box->text();
        return int(QDialog::Rejected);
    });
}

void TPrintQueueTest::cleanup() { m_Form.reset(); }

void TPrintQueueTest::printButtonsPrintTheirPaneOnTheDefaultPrinter_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<int>("printed"); // how many of the pane's lines the printout holds

    QTest::newRow("PrintIn: the program")
        << true << QStringList {"var", "a:dint", "begin", "a:=a+1", "end.", "", "x"} << 5;
    QTest::newRow("PrintOut: the log")
        << false
        << QStringList {"START OF LOG -> -1", "vr[a] tp[dint] vl[0] -> 1", "END OF LOG -> -1", "", "more"}
        << 3;
}

void TPrintQueueTest::printButtonsPrintTheirPaneOnTheDefaultPrinter()
{
    QFETCH(bool, program);
    QFETCH(QStringList, pane);
    QFETCH(int, printed);
    Parts(*m_Form).InMemo->setPlainText(pane.join('\n'));
    for (const QString& line : pane)
        Parts(*m_Form).OutMemo->AppendLine(line.toUtf8());
    const QSet<QString> before = PdfFiles(m_OutFolder);

    (program ? Parts(*m_Form).PrintIn : Parts(*m_Form).PrintOut)->click();

    QCOMPARE(m_Boxes, QStringList {});
    const QString pdf = WaitForNewPdf(m_OutFolder, before);
    QVERIFY2(!pdf.isEmpty(), "the job left no single PDF within a minute");
    QCOMPARE(kindra::test::PdfText(pdf), kindra::test::Printout(program, pane.mid(0, printed)));
}

QTEST_MAIN(TPrintQueueTest)
#include "PrintQueueTest.moc"
