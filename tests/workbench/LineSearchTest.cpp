/*
 * Compares the line search with a reference: a table row fills a store, the lines holding the text
 * are gathered by repeated forward searches, and the list has to equal what QString::contains
 * finds in the same bytes read as UTF-8. Further tests place the text across 1 MiB boundaries,
 * search a range from its end, and drive the stepwise search until it reports that it is over,
 * also after its store was cleared. Each test fills a store of its own, so none depends on
 * another's.
 */
#include "workbench/panes/LineStore.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/LineSearch.h"
#include "workbench/panes/TextMatcher.h"

#include <QTest>

#include <memory>

using kindra::FirstLineHolding;
using kindra::LastLineHolding;
using kindra::LineMatcher;
using kindra::TLineSearch;
using kindra::TLineStore;
using kindra::TSearchDirection;

namespace {

using TLines = QList<QByteArray>;

void Fill(TLineStore& store, const TLines& lines)
{
    for (const QByteArray& line : lines)
        QVERIFY(store.Append(line));
}

// Every line holding the text, found one after the other as the find bar finds them.
QList<int64_t> AllHolding(const TLineStore& store, const QString& text, bool matchCase)
{
    const kindra::TTextMatcher matcher = LineMatcher(text, matchCase);
    QList<int64_t> found;
    // Each search starts one past the last hit, so a line holding the text twice is listed once.
    // With hits at 1 and 3 of 5 lines the ranges start at 0, 2 and 4, and the last gives a
    // negative number, which ends the loop. A hit on the last line leaves an empty range, which
    // has to give one too.
    for (int64_t line = FirstLineHolding(store, matcher, 0, store.Count()); line >= 0;
         line = FirstLineHolding(store, matcher, line + 1, store.Count()))
        found << line;
    return found;
}

} // namespace

// Lets the enum travel through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand outside the namespace above.
Q_DECLARE_METATYPE(TSearchDirection)

class TLineSearchTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheLinesQStringFinds_data();
    void findsTheLinesQStringFinds();
    void findsLinesThatRunAcrossChunksAndWindows_data();
    void findsLinesThatRunAcrossChunksAndWindows();
    void findsTheLastLineGoingBack();
    void searchGoesOnceRoundFromItsStart_data();
    void searchGoesOnceRoundFromItsStart();
    void searchEndsWhenTheStoreIsCleared();
};

void TLineSearchTest::findsTheLinesQStringFinds_data()
{
    QTest::addColumn<TLines>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");

    const TLines greeting {"Hello World", "hello", "HELLO there", "help", "say hello!"};
    QTest::newRow("ASCII, any case") << greeting << "hello" << false;
    QTest::newRow("ASCII, capitals in the text") << greeting << "HeLLo" << false;
    QTest::newRow("ASCII, case matters") << greeting << "hello" << true;
    const TLines cyrillic {"ПРИВЕТ", "привет", "Привет мир", "privet", "vr[a] tp[dint] vl[1] -> 3"};
    QTest::newRow("Cyrillic, any case") << cyrillic << QStringLiteral(u"привет") << false;
    QTest::newRow("Cyrillic, case matters") << cyrillic << QStringLiteral(u"ПРИВЕТ") << true;
    // U+212A KELVIN SIGN folds onto the ASCII letter k, and the other way round.
    const TLines kelvin {"\xe2\x84\xaa = 1.38", "k = 1", "K", "none"};
    QTest::newRow("a non-ASCII letter that folds onto an ASCII one") << kelvin << "k" << false;
    QTest::newRow("the Kelvin sign finds both k") << kelvin << QStringLiteral(u"\u212A") << false;
    QTest::newRow("the Kelvin sign with case") << kelvin << QStringLiteral(u"\u212A") << true;
    // The literal is cut before the e because a hex escape takes in every hex digit that follows
    // it; the same holds for the a and the b after the escapes further down.
    const TLines sharp {"Stra\xc3\x9f"
                        "e",
        "STRASSE", "strasse"};
    QTest::newRow("sharp s stays one character") << sharp << QStringLiteral(u"straße") << false;
    QTest::newRow("double s does not find sharp s") << sharp << "STRASSE" << false;
    const TLines sigma {"\xce\x9f\xce\x94\xce\x9f\xce\xa3", "\xce\xbf\xce\xb4\xce\xbf\xcf\x82", "odos"};
    QTest::newRow("final sigma folds like sigma") << sigma << QStringLiteral(u"οδοσ") << false;
    const TLines broken {"\xff\xfe"
                         "abc",
        "ab\xc3", "\xc3(abc", "abc"};
    QTest::newRow("bytes that are no UTF-8, ASCII text") << broken << "ABC" << false;
    QTest::newRow("bytes that are no UTF-8, case matters") << broken << "abc" << true;
    QTest::newRow("the replacement character") << broken << QStringLiteral(u"\uFFFD") << true;
    const TLines emoji {"a\xf0\x9f\x98\x80"
                        "b",
        "ab", "\xf0\x9f\x98\x80"};
    QTest::newRow("a character beyond 16 bits") << emoji << QStringLiteral(u"😀B") << false;
    // The store keeps the lines back to back with nothing between them.
    QTest::newRow("no match runs from one line into the next") << TLines {"ab", "cd", "xbcx"} << "bc" << true;
    QTest::newRow("nor across an empty line") << TLines {"ab", "", "cd", "abcd"} << "abcd" << false;
    QTest::newRow("an empty text finds nothing") << TLines {"", "x", ""} << "" << false;
}

void TLineSearchTest::findsTheLinesQStringFinds()
{
    QFETCH(TLines, lines);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    // Alone, and among lines that hold none of the texts (so that the bytes are also
    // read many places at a time, as in a pane of any size).
    for (const int filler : {0, 40}) {
        TLineStore store;
        TLines all;
        for (int n = 0; n < filler; ++n)
            all << "0123456789 ()[]{} -> == " + QByteArray::number(n);
        // With 40 fillers on each side the lines under test get the numbers from 40 on. mid()
        // takes the first 40 entries, which are fillers whether or not the lines were appended
        // before it runs.
        all << lines << all.mid(0, filler);
        Fill(store, all);
        QList<int64_t> expected;
        for (qsizetype n = 0; n < all.size(); ++n) {
            // QString::contains holds an empty text to be in every string, while the search has to
            // find nothing for it, so the empty text is kept out here.
            if (!text.isEmpty()
                && QString::fromUtf8(all[n]).contains(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                expected << n;
        }
        QCOMPARE(AllHolding(store, text, matchCase), expected);
    }
}

void TLineSearchTest::findsLinesThatRunAcrossChunksAndWindows_data()
{
    QTest::addColumn<qint64>("lead");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    constexpr qint64 MiB = qint64 {1} << 20;
    // `lead` bytes of short lines, then one long line of `length` bytes holding
    // `written` at `at`. The store's chunks and the finder's windows are 1 MiB.
    QTest::newRow("a short line across a chunk's end")
        << MiB - 10 << qint64 {40} << qint64 {5} << "needle" << QByteArray("needle");
    // MiB - 13 + 10 puts the text at MiB - 3: three of its six letters lie before the chunk's end
    // and three after it.
    QTest::newRow("the text itself across a chunk's end")
        << MiB - 13 << qint64 {40} << qint64 {10} << "NEEDLE" << QByteArray("needle");
    QTest::newRow("a long line, the text across a window's end")
        << qint64 {100} << 3 * MiB << MiB - 3 << "needle" << QByteArray("needle");
    QTest::newRow("a long line, the text at its very end")
        << MiB / 2 << 3 * MiB << 3 * MiB - 6 << "needle" << QByteArray("needle");
    // A letter takes two bytes here, so the window's end, five bytes into the text, falls inside
    // the third letter.
    QTest::newRow("a long line, Cyrillic across a window's end")
        << qint64 {100} << 3 * MiB << MiB - 5 << QStringLiteral(u"привет") << QByteArray("ПРИВЕТ");
}

void TLineSearchTest::findsLinesThatRunAcrossChunksAndWindows()
{
    QFETCH(qint64, lead);
    QFETCH(qint64, length);
    QFETCH(qint64, at);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    TLineStore store;
    int64_t filled = 0;
    while (filled < lead) {
        // The last filler is cut so that the bytes come out at exactly `lead`: 100 gives 30, 30,
        // 30 and 10. Otherwise the line under test would start elsewhere and miss the boundary,
        // which the check on LineStart() guards.
        const QByteArray filler(static_cast<qsizetype>(std::min<int64_t>(30, lead - filled)), 'f');
        store.Append(filler);
        filled += filler.size();
    }
    QByteArray line(static_cast<qsizetype>(length), 'x');
    line.replace(static_cast<qsizetype>(at), written.size(), written);
    const int64_t target = store.Count();
    store.Append(line);
    store.Append("after");
    QCOMPARE(store.LineStart(target), lead);

    QCOMPARE(AllHolding(store, text, false), QList<int64_t> {target});
    // A text that is nowhere is not found in the long line either.
    QCOMPARE(AllHolding(store, QStringLiteral("needles"), false), QList<int64_t> {});
}

void TLineSearchTest::findsTheLastLineGoingBack()
{
    TLineStore store;
    Fill(store, {"a", "match", "b", "match", "c"});
    const kindra::TTextMatcher matcher = LineMatcher(QStringLiteral("MATCH"), false);
    QCOMPARE(LastLineHolding(store, matcher, 0, 5), 3);
    QCOMPARE(LastLineHolding(store, matcher, 0, 3), 1);
    QCOMPARE(LastLineHolding(store, matcher, 4, 5), -1);
}

void TLineSearchTest::searchGoesOnceRoundFromItsStart_data()
{
    QTest::addColumn<QList<int>>("holding");
    QTest::addColumn<int>("from");
    QTest::addColumn<TSearchDirection>("direction");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("found");

    const auto forward = TSearchDirection::Forward;
    const auto backward = TSearchDirection::Backward;
    // 3,000 lines of 9 bytes; the budget makes the search take many steps.
    const QList<int> three {10, 1500, 2990};
    QTest::newRow("forward, the next line") << three << 11 << forward << qint64 {100} << 1500;
    QTest::newRow("forward, the start line first") << three << 1500 << forward << qint64 {100} << 1500;
    QTest::newRow("forward, round past the end") << three << 2991 << forward << qint64 {100} << 10;
    QTest::newRow("backward, the line before") << three << 1499 << backward << qint64 {100} << 10;
    QTest::newRow("backward, round past the start") << three << 9 << backward << qint64 {100} << 2990;
    // A budget of one byte is less than a line, yet the steps have to get on, or the search would
    // not end.
    QTest::newRow("backward, a line a step") << three << 2999 << backward << qint64 {1} << 2990;
    // The start is one past the only hit, so the round takes in 701 to 2999 and then 0 to 700, all
    // 3,000 lines, before it is found.
    QTest::newRow("the only line, reached last") << QList<int> {700} << 701 << forward << qint64 {50} << 700;
    QTest::newRow("the only line, reached last going back")
        << QList<int> {700} << 699 << backward << qint64 {50} << 700;
    QTest::newRow("no line") << QList<int> {} << 0 << forward << qint64 {1000} << -1;
    QTest::newRow("no line going back") << QList<int> {} << 2999 << backward << qint64 {1000} << -1;
}

void TLineSearchTest::searchGoesOnceRoundFromItsStart()
{
    QFETCH(QList<int>, holding);
    QFETCH(int, from);
    QFETCH(TSearchDirection, direction);
    QFETCH(qint64, budget);
    QFETCH(int, found);
    TLineStore store;
    for (int n = 0; n < 3000; ++n)
        store.Append(holding.contains(n) ? QByteArray("a needle")
                                         : "line " + QByteArray::number(n % 1000).rightJustified(4, '0'));
    TLineSearch search(store, LineMatcher(QStringLiteral("needle"), true), store.Count(), from, direction);
    // Step() gives true once the search is over; the bound on the steps turns a search that never
    // ends into a failed test.
    for (int steps = 0; !search.Step(budget);)
        QVERIFY2(++steps < 1000000, "the search does not end");
    QCOMPARE(search.Found(), found);
}

void TLineSearchTest::searchEndsWhenTheStoreIsCleared()
{
    TLineStore store;
    for (int n = 0; n < 100000; ++n)
        store.Append("no match here");
    TLineSearch search(
        store, LineMatcher(QStringLiteral("needle"), false), store.Count(), 0, TSearchDirection::Forward);
    // The lines come to 1,300,000 bytes, so a step of 1,000 leaves the search under way when the
    // store is cleared.
    QVERIFY(!search.Step(1000));
    store.Clear();
    store.Append("needle");
    QVERIFY(search.Step(1000));
    QCOMPARE(search.Found(), -1);
}

QTEST_MAIN(TLineSearchTest)
#include "LineSearchTest.moc"
