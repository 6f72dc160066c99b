#include "workbench/panes/LineStore.h"
#include "workbench/panes/OutputView.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <cstring>
#include <memory>

using kindra::TLineStore;
using kindra::TOutputView;

namespace {

QByteArray Numbered(int64_t n) { return "line " + QByteArray::number(n); }

// Writes lines as the log does on its block path (interpreter/Log.cpp): into the lent
// block, each behind the last with its line feed and no call; a line that does not fit
// asks for room anew (TakeLines); one that finds none goes through LineRoom, or
// AppendLine when that has none either.
class TLogWriter {
public:
    explicit TLogWriter(TOutputView& pane) : m_Pane(pane) { m_Pane.Lend(Block); }
    ~TLogWriter() { m_Pane.EndLending(); }
    TLogWriter(const TLogWriter&) = delete;
    TLogWriter& operator=(const TLogWriter&) = delete;

    void Write(const QByteArray& line)
    {
        const auto size = static_cast<std::size_t>(line.size());
        if (!HasRoom(size)) {
            m_Pane.TakeLines(size + 1);
            // The pane never lends nullptr, and an empty room is one it could not widen.
            QVERIFY(Block.Start != nullptr);
            QVERIFY(Block.Start == Block.Next);
        }
        if (HasRoom(size)) {
            std::memcpy(Block.Next, line.constData(), size);
            Block.Next[size] = '\n';
            Block.Next += size + 1;
        } else if (char* const room = m_Pane.LineRoom(size)) {
            std::memcpy(room, line.constData(), size);
            m_Pane.AppendWritten(size);
        } else {
            m_Pane.AppendLine(line);
        }
    }
    // What the core does at the end of a slice or a run.
    void HandOver()
    {
        if (Block.Next != Block.Start)
            m_Pane.TakeLines(0);
    }

    kindra::TTextHost::TLineBlock Block;

private:
    bool HasRoom(std::size_t size) const { return static_cast<std::size_t>(Block.End - Block.Next) > size; }

    TOutputView& m_Pane;
};

} // namespace

class TOutputViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storeKeepsLinesAcrossChunksAndIndexBlocks();
    void storeReadsNothingOutsideItsLines();
    void storeClearGivesItsMemoryBackAndStartsAfresh();
    void lentBlockKeepsEveryLineInOrder_data();
    void lentBlockKeepsEveryLineInOrder();

    void paneFollowsTheNewestLineUntilTheUserScrollsUp();
    void paneFollowsAgainOnceScrolledBackToTheEnd();
    void aWrappedLastLineIsStillBroughtIntoSight();
    void mouseSelectsLinesAndShiftExtends();
    void keyboardSelectsAllAndCopies();
    void typingChangesNothing();
    void capacityCountsLinesAndBytes_data();
    void capacityCountsLinesAndBytes();
    void clearEmptiesSelectionAndScroll();

private:
    void Append(int64_t count);
    QPoint LinePoint(int64_t n) const;

    std::unique_ptr<TOutputView> m_Pane;
};

void TOutputViewTest::init()
{
    m_Pane = std::make_unique<TOutputView>();
    m_Pane->resize(297, 457);
}

void TOutputViewTest::cleanup() { m_Pane.reset(); }

void TOutputViewTest::Append(int64_t count)
{
    const int64_t first = m_Pane->LineCount();
    for (int64_t n = first; n < first + count; ++n)
        m_Pane->AppendLine(Numbered(n));
    m_Pane->Sync();
}

QPoint TOutputViewTest::LinePoint(int64_t n) const
{
    const int spacing = m_Pane->fontMetrics().lineSpacing();
    return {10, static_cast<int>(n - m_Pane->FirstVisibleLine()) * spacing + spacing / 2};
}

void TOutputViewTest::storeKeepsLinesAcrossChunksAndIndexBlocks()
{
    TLineStore store;
    // 1 MiB chunks and 65,536-line index blocks: the long lines span chunk borders,
    // the count passes an index block's end.
    const QByteArray huge(3 * 1024 * 1024 + 17, 'h');
    QList<QByteArray> expected;
    for (int64_t n = 0; n < 70000; ++n) {
        QByteArray line = n % 20000 == 7 ? huge + QByteArray::number(n) : Numbered(n);
        if (n % 5000 == 3)
            line.clear();
        QVERIFY(store.Append(line));
        expected << line;
    }
    QCOMPARE(store.Count(), expected.size());
    int64_t bytes = 0;
    for (qsizetype n = 0; n < expected.size(); ++n) {
        QCOMPARE(store.Line(n), expected[n]);
        QCOMPARE(store.LineSize(n), expected[n].size());
        bytes += expected[n].size();
    }
    QCOMPARE(store.Bytes(), bytes);
    QCOMPARE(store.RangeBytes(10, 14), int64_t {5} * Numbered(10).size());

    QByteArray head;
    store.AppendLine(7, head, 10);
    QCOMPARE(head, huge.left(10));
}

void TOutputViewTest::storeReadsNothingOutsideItsLines()
{
    TLineStore store;
    QVERIFY(store.Line(0).isEmpty());
    store.Append("only");
    QVERIFY(store.Line(-1).isEmpty());
    QVERIFY(store.Line(1).isEmpty());
    QCOMPARE(store.Line(0), QByteArray("only"));
}

void TOutputViewTest::storeClearGivesItsMemoryBackAndStartsAfresh()
{
    TLineStore store;
    for (int n = 0; n < 100000; ++n)
        store.Append(Numbered(n));
    store.Clear();
    QCOMPARE(store.Count(), 0);
    QCOMPARE(store.Bytes(), 0);
    store.Append("after");
    QCOMPARE(store.Count(), 1);
    QCOMPARE(store.Line(0), QByteArray("after"));
}

// What can happen to lines written into the lent block before they are handed over:
// each row writes its lines, and after the first `at` of them the pane is cleared, or
// a line comes by another way (AppendLine: a run's stop line, a finding's line), with
// lines pending or none.
void TOutputViewTest::lentBlockKeepsEveryLineInOrder_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("then");

    QList<QByteArray> many;
    for (int n = 0; n < 200000; ++n)
        many << (n % 997 == 5 ? QByteArray() : Numbered(n) + QByteArray(n % 41, 'v'));
    const QByteArray room(TLineStore::LinesRoomBytes, 'r');
    QTest::newRow("many blocks, chunks and index blocks") << many << -1 << QString();
    QTest::newRow("empty lines only") << QList<QByteArray> {"", "", ""} << -1 << QString();
    QTest::newRow("a line longer than a block")
        << QList<QByteArray> {"before", room + "x", QByteArray(3 << 20, 'm'), "after"} << -1 << QString();
    QTest::newRow("a line that fills a block to its last byte")
        << QList<QByteArray> {room.left(room.size() - 1), "next", room.left(room.size() - 1)} << -1 << QString();
    QTest::newRow("a stop line while lines are pending") << many.mid(0, 5000) << 3000 << QStringLiteral("stop");
    QTest::newRow("a stop line into a fresh pane") << QList<QByteArray> {"a", "b"} << 0 << QStringLiteral("stop");
    QTest::newRow("cleared while lines are pending, then a run") << many.mid(0, 5000) << 2500 << QStringLiteral("clear");
    QTest::newRow("cleared before the first line") << QList<QByteArray> {"a", "b"} << 0 << QStringLiteral("clear");
    // Handed over 70,000 bytes before the first megabyte's end, then a long line by
    // another way leaves the megabyte 10,000 bytes: a block lent before it would now
    // reach past the megabyte.
    int handed = 0;
    for (int64_t bytes = 0; bytes < (int64_t {1} << 20) - 70000; ++handed)
        bytes += many[handed].size();
    QTest::newRow("a long line by another way near a chunk's end") << many.mid(0, handed + 20000) << handed
                                                                 << QStringLiteral("long line");
}

void TOutputViewTest::lentBlockKeepsEveryLineInOrder()
{
    QFETCH(const QList<QByteArray>, lines);
    QFETCH(const int, at);
    QFETCH(const QString, then);
    TLogWriter log(*m_Pane);
    QList<QByteArray> expected;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n == at && then == QLatin1String("long line")) {
            log.HandOver();
            const QByteArray line(60000, 's');
            m_Pane->AppendLine(line);
            expected << line;
        } else if (n == at && then == QLatin1String("stop")) {
            m_Pane->AppendLine("stop");
            expected << "stop";
        } else if (n == at && then == QLatin1String("clear")) {
            m_Pane->Clear();
            QCOMPARE(m_Pane->LineCount(), 0);
            QCOMPARE(m_Pane->Bytes(), 0);
            // Cleared, the pane lends no room into the memory it gave back.
            QVERIFY(log.Block.Start == log.Block.Next && log.Block.Next == log.Block.End);
            expected.clear();
        }
        log.Write(lines[n]);
        expected << lines[n];
    }
    log.HandOver();
    QCOMPARE(m_Pane->DroppedLines(), 0);
    QCOMPARE(m_Pane->LineCount(), expected.size());
    int64_t bytes = 0;
    for (qsizetype n = 0; n < expected.size(); ++n) {
        if (m_Pane->Store().Line(n) != expected[n])
            QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(n)));
        bytes += expected[n].size();
    }
    QCOMPARE(m_Pane->Bytes(), bytes);
    // Nothing is left pending, and the next line still lands behind the others.
    log.Write("last");
    log.HandOver();
    QCOMPARE(m_Pane->Store().Line(m_Pane->LineCount() - 1), QByteArray("last"));
}

void TOutputViewTest::paneFollowsTheNewestLineUntilTheUserScrollsUp()
{
    Append(200000);
    QCOMPARE(m_Pane->LastVisibleLine(), 199999);
    QVERIFY(m_Pane->FollowsNewest());

    m_Pane->verticalScrollBar()->setValue(1000);
    Append(500);
    QCOMPARE(m_Pane->FirstVisibleLine(), 1000);
    QVERIFY(!m_Pane->FollowsNewest());
}

void TOutputViewTest::paneFollowsAgainOnceScrolledBackToTheEnd()
{
    Append(1000);
    QScrollBar& bar = *m_Pane->verticalScrollBar();
    bar.setValue(10);
    Append(10);
    bar.setValue(bar.maximum());
    Append(10);
    QCOMPARE(m_Pane->LastVisibleLine(), 1019);
}

void TOutputViewTest::aWrappedLastLineIsStillBroughtIntoSight()
{
    Append(100);
    m_Pane->AppendLine(QByteArray(2000, 'w'));
    m_Pane->Sync();
    QCOMPARE(m_Pane->LastVisibleLine(), 100);
    // The long line wraps, so fewer lines stand above it than a screenful of short ones.
    const int rows = m_Pane->viewport()->height() / m_Pane->fontMetrics().lineSpacing();
    QVERIFY(m_Pane->LastVisibleLine() - m_Pane->FirstVisibleLine() + 1 < rows);
    // Copying takes the line whole.
    QCOMPARE(m_Pane->Line(100).size(), 2000);
}

void TOutputViewTest::mouseSelectsLinesAndShiftExtends()
{
    Append(10);
    QWidget* surface = m_Pane->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, LinePoint(2));
    QCOMPARE(m_Pane->SelectionFirst(), 2);
    QCOMPARE(m_Pane->SelectionLast(), 2);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, LinePoint(4));
    QCOMPARE(m_Pane->SelectedText(), QStringLiteral("line 2\nline 3\nline 4"));
    // Upwards from the anchor works as well.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, LinePoint(0));
    QCOMPARE(m_Pane->SelectedText(), QStringLiteral("line 0\nline 1\nline 2"));

    m_Pane->Copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 0\nline 1\nline 2"));
}

void TOutputViewTest::keyboardSelectsAllAndCopies()
{
    Append(3);
    QTest::keySequence(m_Pane.get(), QKeySequence::SelectAll);
    QTest::keySequence(m_Pane.get(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 0\nline 1\nline 2"));
}

void TOutputViewTest::typingChangesNothing()
{
    Append(3);
    m_Pane->SelectLines(1, 1);
    QTest::keyClicks(m_Pane.get(), "abc");
    QTest::keyClick(m_Pane.get(), Qt::Key_Return);
    QTest::keyClick(m_Pane.get(), Qt::Key_Backspace);
    QTest::keyClick(m_Pane.get(), Qt::Key_Delete);
    QTest::keySequence(m_Pane.get(), QKeySequence::Paste);
    QCOMPARE(m_Pane->LineCount(), 3);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(m_Pane->Line(n), QString::fromLatin1(Numbered(n)));
}

void TOutputViewTest::capacityCountsLinesAndBytes_data()
{
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("fullAfter");

    // Each line is "line N": six bytes for N < 10.
    QTest::newRow("by lines") << qint64 {3} << qint64 {1000} << 3;
    QTest::newRow("by bytes") << qint64 {1000} << qint64 {20} << 4;
}

void TOutputViewTest::capacityCountsLinesAndBytes()
{
    QFETCH(qint64, lines);
    QFETCH(qint64, bytes);
    QFETCH(int, fullAfter);
    m_Pane->SetCapacity(lines, bytes);
    for (int n = 0; n < fullAfter; ++n) {
        QVERIFY(!m_Pane->IsFull());
        Append(1);
    }
    QVERIFY(m_Pane->IsFull());
    // Full is a signal for a run, not a wall: lines still arrive.
    Append(1);
    QCOMPARE(m_Pane->LineCount(), fullAfter + 1);
    m_Pane->Clear();
    QVERIFY(!m_Pane->IsFull());
}

void TOutputViewTest::clearEmptiesSelectionAndScroll()
{
    Append(1000);
    m_Pane->SelectLines(5, 9);
    m_Pane->Clear();
    QCOMPARE(m_Pane->LineCount(), 0);
    QVERIFY(!m_Pane->HasSelection());
    QCOMPARE(m_Pane->verticalScrollBar()->maximum(), 0);
    Append(2);
    QCOMPARE(m_Pane->LastVisibleLine(), 1);
}

QTEST_MAIN(TOutputViewTest)
#include "OutputViewTest.moc"
