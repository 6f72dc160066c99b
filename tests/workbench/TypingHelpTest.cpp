#include "tests/support/FormParts.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/OutputView.h"
#include "workbench/typing/KeywordColours.h"
#include "workbench/typing/TypingHelp.h"
#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/EditorColours.h"
#include "workbench/window/MainForm.h"
#include "workspace/Workspace.h"

#include "flowchart/Structures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using kindra::TInputPane;
using kindra::TMainForm;
using Parts = kindra::test::TFormParts;
using kindra::test::Part;

namespace {

using TMarkSource = TInputPane::TMarkSource;

const kindra::TEditorColours& LaidOut() { return kindra::EditorColoursOf(kindra::TThemeId::LaidOut); }

// 0 var, 1 a,b:dint, 2 begin, 3 a:=5, 4 repeat, 5 if, 6 a=3, 7 then, 8 b:=b+1, 9 else,
// 10 b:=b+2, 11 a:=a-1, 12 until, 13 a=0, 14 end.
const QStringList IfInRepeat {"var", "a,b:dint", "begin", "a:=5", "repeat", "if", "a=3", "then", "b:=b+1", "else",
    "b:=b+2", "a:=a-1", "until", "a=0", "end."};

// The colour a line's text has from the pane's layout formats; invalid for none.
QColor FormatColour(const TInputPane& pane, int line)
{
    const QTextBlock block = pane.document()->findBlockByNumber(line);
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    if (formats.isEmpty())
        return {};
    if (formats.size() != 1 || formats.front().start != 0 || formats.front().length != block.length() - 1)
        return QColor(1, 2, 3); // a colour that covers part of the line only: fails any row
    return formats.front().format.foreground().color();
}

int FormattedLines(const TInputPane& pane)
{
    int count = 0;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        count += block.layout()->formats().isEmpty() ? 0 : 1;
    return count;
}

// Every marked line of one source as "line:codes".
QStringList MarksOf(const TInputPane& pane, TMarkSource source)
{
    QStringList marks;
    for (int line = 0; line < pane.blockCount(); ++line) {
        const QStringList codes = pane.MarkCodes(line, source);
        if (!codes.isEmpty())
            marks << QStringLiteral("%1:%2").arg(line).arg(codes.join(','));
    }
    return marks;
}

QStringList OutputLines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

} // namespace

class TTypingHelpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everySchemesColoursAreReadableOnItsGround();
    void eachKindOfLineHasItsColour_data();
    void eachKindOfLineHasItsColour();
    void coloursOffLeaveThePaneAsLaidOutToThePixel();
    void coloursStayReadableOnAGroundOfTheLearnersOwn();
    void coloursFollowTheColourScheme();
    void onlyTheLinesInSightAreColoured();
    void aLineTheWalkLeavesGetsItsOwnColourBack();

    void backgroundCheckMarksWhatSyntaxCheckMarks_data();
    void backgroundCheckMarksWhatSyntaxCheckMarks();
    void aCheckRunningWhenTheTextChangesIsDropped();
    void statusLineTellsTheFirstFindingUnderThePane();
    void syntaxCheckWritesItsLogAsWithoutTheHelp();

    void aProgramTooLongIsLeftToSyntaxCheck();
    void bracketsJoinTheStructuresOfNestedPrograms();
    void theWalksCurrentStructureIsLit();
    void editsBetweenRunsReshapeTheBrackets();
    void bracketsMoveWithTheirLinesUntilTheNextCheck();
    void aTypingMarkExplainsItselfAndTheSwitchesAreLockedDuringAWalk();

private:
    Parts P() const { return Parts(*m_Form); }
    QToolButton* ColoursButton() const { return Part<QToolButton>(*m_Form, "KeywordColours"); }
    QToolButton* HelpButton() const { return Part<QToolButton>(*m_Form, "TypingHelp"); }
    kindra::TTypingHelp* Help() const { return m_Form->findChild<kindra::TTypingHelp*>(); }
    void SetProgram(const QStringList& lines) { P().InMemo->setPlainText(lines.join('\n')); }
    // Paints the text area now, as the window does when it shows it.
    void Paint() const { P().InMemo->viewport()->repaint(); }
    // Waits until the help shows the findings of the pane's text.
    bool WaitForCheck() const
    {
        return QTest::qWaitFor([this] { return !Help()->Pending(); }, 10000);
    }

    std::unique_ptr<TMainForm> m_Form;
};

void TTypingHelpTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetProgramFolder(QStringLiteral(KINDRA_BUILD_DIR "/app"));
    m_Form->SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    m_Form->show();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TTypingHelpTest::cleanup() { m_Form.reset(); }

void TTypingHelpTest::everySchemesColoursAreReadableOnItsGround()
{
    for (const kindra::TTheme* theme : kindra::Themes()) {
        const kindra::TEditorColours& colours = kindra::EditorColoursOf(theme->Id);
        const QColor ground = theme->PaneGround;
        for (const QColor& text : {colours.Keyword, colours.Declaration, colours.Condition, colours.Assignment,
                 colours.Unread}) {
            QVERIFY2(kindra::ContrastRatio(text, ground) >= std::max(4.5, theme->MinContrast),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(theme->Key), text.name())));
        }
        // The brackets against the gutter's ground, the pane's ground a little lighter.
        for (const QColor& bracket : {colours.Bracket, colours.CurrentBracket, colours.OpenBracket})
            QVERIFY2(kindra::ContrastRatio(bracket, ground) >= 3.0, qPrintable(bracket.name()));
    }
}

void TTypingHelpTest::eachKindOfLineHasItsColour_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QColor>("colour");
    const QColor own; // the pane's own text colour: no format
    // 0 var, 1 a,b:dint, 2 begin, 3 a:=5, 4 b:=a+2, 5 a=b, 6 a#1, 7 until, 8 end.,
    // 9 "", 10 a:=1
    QTest::newRow("keyword var") << 0 << LaidOut().Keyword;
    QTest::newRow("declaration") << 1 << LaidOut().Declaration;
    QTest::newRow("keyword begin") << 2 << LaidOut().Keyword;
    QTest::newRow("plain assignment") << 3 << LaidOut().Assignment;
    QTest::newRow("operation assignment") << 4 << LaidOut().Assignment;
    QTest::newRow("condition") << 5 << LaidOut().Condition;
    QTest::newRow("a line of no kind keeps the pane's colour") << 6 << own;
    QTest::newRow("keyword until") << 7 << LaidOut().Keyword;
    QTest::newRow("keyword end.") << 8 << LaidOut().Keyword;
    QTest::newRow("the empty line") << 9 << own;
    QTest::newRow("below the first empty line no command reads") << 10 << LaidOut().Unread;
}

void TTypingHelpTest::eachKindOfLineHasItsColour()
{
    QFETCH(int, line);
    QFETCH(QColor, colour);
    SetProgram({"var", "a,b:dint", "begin", "a:=5", "b:=a+2", "a=b", "a#1", "until", "end.", "", "a:=1"});
    TInputPane& pane = *P().InMemo;
    QVERIFY(!ColoursButton()->isChecked());
    QCOMPARE(ColoursButton()->toolTip(), QStringLiteral("Keyword colours (Ctrl+Alt+K)"));
    QTest::keyClick(m_Form.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ColoursButton()->isChecked());
    Paint();
    QCOMPARE(FormatColour(pane, line), colour);
    // The same font: only the colour is the line's own.
    const QTextBlock block = pane.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        QCOMPARE(range.format.propertyCount(), 1);

    // An edit makes the line another kind, and its colour follows.
    QTextCursor cursor(pane.document()->findBlockByNumber(6));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("repeat"));
    Paint();
    QCOMPARE(FormatColour(pane, 6), LaidOut().Keyword);
    // Typing into the first empty line makes the lines below it read.
    QTextCursor(pane.document()->findBlockByNumber(9)).insertText(QStringLiteral("a:=2"));
    Paint();
    QCOMPARE(FormatColour(pane, 10), LaidOut().Assignment);

    QTest::keyClick(m_Form.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!ColoursButton()->isChecked());
    QCOMPARE(FormattedLines(pane), 0);
}

void TTypingHelpTest::coloursOffLeaveThePaneAsLaidOutToThePixel()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    pane.document()->setModified(false);
    const QString text = pane.toPlainText();
    const QImage before = pane.grab().toImage();
    const QRect paneGeometry = pane.geometry();
    const int gutter = pane.GutterWidth();

    ColoursButton()->click();
    QVERIFY(pane.grab().toImage() != before);
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    ColoursButton()->click();
    HelpButton()->click();

    QCOMPARE(pane.grab().toImage(), before);
    QCOMPARE(pane.geometry(), paneGeometry);
    QCOMPARE(pane.GutterWidth(), gutter);
    QVERIFY(!Help()->StatusLine()->isVisible());
    // Neither was an edit: the text, its undo history and its changed state are as they were.
    QCOMPARE(pane.toPlainText(), text);
    QVERIFY(!pane.document()->isModified());
    QVERIFY(!pane.document()->isUndoAvailable());
}

void TTypingHelpTest::coloursStayReadableOnAGroundOfTheLearnersOwn()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    ColoursButton()->click();
    for (const QColor& ground : {QColor(255, 255, 255), QColor(0, 255, 255), QColor(128, 128, 128)}) {
        kindra::SetPaneColour(pane, QPalette::Base, ground);
        Paint();
        for (const int line : {0, 1, 3, 6}) {
            const QColor colour = FormatColour(pane, line);
            QVERIFY(colour.isValid());
            QVERIFY2(kindra::ContrastRatio(colour, ground) >= 4.5,
                qPrintable(QStringLiteral("line %1 %2 on %3").arg(line).arg(colour.name(), ground.name())));
        }
    }
}

void TTypingHelpTest::coloursFollowTheColourScheme()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    ColoursButton()->click();
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    // Ctrl+Alt+T: high contrast, then dark, then the laid-out colours again.
    for (const kindra::TThemeId scheme :
        {kindra::TThemeId::HighContrast, kindra::TThemeId::Dark, kindra::TThemeId::LaidOut}) {
        QTest::keyClick(m_Form.get(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        Paint();
        const kindra::TEditorColours& colours = kindra::EditorColoursOf(scheme);
        QCOMPARE(FormatColour(pane, 0), colours.Keyword);
        QCOMPARE(FormatColour(pane, 6), colours.Condition);
        QCOMPARE(pane.EditorColours().OpenBracket, colours.OpenBracket);
    }
}

void TTypingHelpTest::onlyTheLinesInSightAreColoured()
{
    QStringList many {"var", "a:dint", "begin"};
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("a:=%1").arg(i);
    many << QStringLiteral("end.");
    SetProgram(many);
    TInputPane& pane = *P().InMemo;
    ColoursButton()->click();
    Paint();
    const int inSight = static_cast<int>(pane.GutterRows().size());
    QVERIFY(FormattedLines(pane) > 0);
    QVERIFY(FormattedLines(pane) <= inSight + 1);
    QCOMPARE(FormatColour(pane, 0), LaidOut().Keyword);
    QVERIFY(!FormatColour(pane, 100003).isValid());
    // Scrolled to the end, the lines there come into sight and take their colours.
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
    Paint();
    QCOMPARE(FormatColour(pane, 100003), LaidOut().Keyword);
    QCOMPARE(FormatColour(pane, 100002), LaidOut().Assignment);
    ColoursButton()->click();
    QCOMPARE(FormattedLines(pane), 0);
}

void TTypingHelpTest::aLineTheWalkLeavesGetsItsOwnColourBack()
{
    SetProgram({"var", "a:dint", "begin", "a:=5", "end."});
    TInputPane& pane = *P().InMemo;
    ColoursButton()->click();
    const auto walkColour = [&pane](int line) {
        const QTextBlock block = pane.document()->findBlockByNumber(line);
        QColor colour;
        for (const QTextEdit::ExtraSelection& selection : pane.extraSelections()) {
            if (selection.cursor.selectionStart() <= block.position()
                && block.position() < selection.cursor.selectionEnd())
                colour = selection.format.foreground().color();
        }
        return colour;
    };
    P().Step1->click();
    P().Step1->click();
    QCOMPARE(walkColour(1), QColor(0, 255, 0));
    // Line 0, left behind, shows its keyword colour again, not the pane's yellow.
    QVERIFY(!walkColour(0).isValid());
    Paint();
    QCOMPARE(FormatColour(pane, 0), LaidOut().Keyword);
    P().Step2->click();
    // Without the colours, a line left behind is given the pane's colour, as always.
    ColoursButton()->click();
    P().Step1->click();
    P().Step1->click();
    QCOMPARE(walkColour(0), QColor(255, 255, 0));
    P().Step2->click();
}

void TTypingHelpTest::backgroundCheckMarksWhatSyntaxCheckMarks_data()
{
    QTest::addColumn<QString>("path");
    const QDir golden(QStringLiteral(KINDRA_GOLDEN_DIR));
    for (const QString& name : golden.entryList({QStringLiteral("*.kdf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << golden.filePath(name);
}

void TTypingHelpTest::backgroundCheckMarksWhatSyntaxCheckMarks()
{
    QFETCH(QString, path);
    TInputPane& pane = *P().InMemo;
    // Programs one after another in one window, the help on all along.
    HelpButton()->click();
    QCOMPARE(HelpButton()->toolTip(), QStringLiteral("Help while typing (Ctrl+Alt+H)"));
    for (const QString& program : {QStringLiteral(KINDRA_GOLDEN_DIR "/A-sections-out-of-order.kdf"), path}) {
        m_Form->OpenProgramFile(program);
        QVERIFY(WaitForCheck());
        const QStringList log = OutputLines(*P().OutMemo);
        const QStringList typing = MarksOf(pane, TMarkSource::Typing);
        P().Check->click();
        QCOMPARE(typing, MarksOf(pane, TMarkSource::Check));
        // The background check wrote nothing: the log is what Syntax check appended.
        QCOMPARE(OutputLines(*P().OutMemo).mid(0, log.size()), log);
        QVERIFY(OutputLines(*P().OutMemo).size() > log.size());
        // The status line names the first finding Syntax check found, or none.
        const QString status = Help()->StatusLine()->toolTip();
        const auto findings = m_Form->Workspace().CheckFindings();
        if (findings.empty())
            QCOMPARE(status, QStringLiteral("No findings: the Syntax check passes."));
        else
            QVERIFY2(status.contains(QString::fromStdString(kindra::WrittenCode(findings.front()))), qPrintable(status));
    }
}

void TTypingHelpTest::aCheckRunningWhenTheTextChangesIsDropped()
{
    SetProgram({"var", "a:dint", "begin", "untl", "end."});
    TInputPane& pane = *P().InMemo;
    // The first check waits on the worker until the text has changed under it.
    QSemaphore held;
    std::atomic<int> checks {0};
    Help()->SetWorkerGate([&held, &checks] {
        if (checks++ == 0)
            held.acquire();
    });
    HelpButton()->click();
    QVERIFY(Help()->Pending());
    QTextCursor cursor(pane.document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("a:=1"));
    held.release();
    QVERIFY(WaitForCheck());
    QCOMPARE(Help()->DroppedChecks(), 1);
    QCOMPARE(checks.load(), 2);
    // What shows is of the text in the pane: the line that was wrong is right now.
    QCOMPARE(MarksOf(pane, TMarkSource::Typing), QStringList {});
    QCOMPARE(Help()->StatusLine()->toolTip(), QStringLiteral("No findings: the Syntax check passes."));
    Help()->SetWorkerGate({});
}

void TTypingHelpTest::statusLineTellsTheFirstFindingUnderThePane()
{
    TInputPane& pane = *P().InMemo;
    const QRect laidOut = pane.geometry();
    QCOMPARE(laidOut, QRect(8, 16, 297, 457));
    SetProgram({"var", "a:dint", "begin", "a:=b", "end."});
    QTest::keyClick(m_Form.get(), Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(HelpButton()->isChecked());
    QVERIFY(WaitForCheck());
    QLabel& status = *Help()->StatusLine();
    QVERIFY(status.isVisible());
    // The line takes the pane's bottom inside its group: the group stays where it was.
    QCOMPARE(status.geometry().bottom(), laidOut.bottom());
    QCOMPARE(pane.geometry().bottom() + 1, status.geometry().top());
    QCOMPARE(P().GroupBox1->geometry(), QRect(0, 56, 313, 481));
    QVERIFY2(status.toolTip().startsWith(QStringLiteral("line 3: #32")), qPrintable(status.toolTip()));
    QCOMPARE(MarksOf(pane, TMarkSource::Typing), QStringList {QStringLiteral("3:#32")});

    // A moment after typing stops, the line follows the text; no key waits for it.
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_Up);
    QTest::keyClick(&pane, Qt::Key_End);
    QTest::keyClick(&pane, Qt::Key_Backspace);
    QTest::keyClicks(&pane, QStringLiteral("a"));
    QVERIFY(Help()->Pending());
    QVERIFY(WaitForCheck());
    QCOMPARE(status.toolTip(), QStringLiteral("No findings: the Syntax check passes."));
    QCOMPARE(MarksOf(pane, TMarkSource::Typing), QStringList {});

    HelpButton()->click();
    QVERIFY(!status.isVisible());
    QCOMPARE(pane.geometry(), laidOut);
}

void TTypingHelpTest::syntaxCheckWritesItsLogAsWithoutTheHelp()
{
    const QStringList program {"var", "a,b:dint", "begin", "if", "a=1", "then", "repeat", "else", "a:=1", "end."};
    SetProgram(program);
    P().Check->click();
    const QStringList without = OutputLines(*P().OutMemo);
    P().Clear->click();
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    QCOMPARE(OutputLines(*P().OutMemo), QStringList {});
    P().Check->click();
    QCOMPARE(OutputLines(*P().OutMemo), without);
    // And a run after both writes what a run writes.
    P().Clear->click();
    P().Execute->click();
    const QStringList run = OutputLines(*P().OutMemo);
    HelpButton()->click();
    P().Clear->click();
    P().Execute->click();
    QCOMPARE(OutputLines(*P().OutMemo), run);
}

void TTypingHelpTest::aProgramTooLongIsLeftToSyntaxCheck()
{
    // One line more than the help checks while typing, with a mistake on its last line.
    QStringList many {"var", "a:dint", "begin"};
    while (many.size() < kindra::TTypingHelp::MaxLines - 1)
        many << QStringLiteral("a:=1");
    many << QStringLiteral("a:=b") << QStringLiteral("end.");
    SetProgram(many);
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    QCOMPARE(Help()->StatusLine()->toolTip(),
        QStringLiteral("100,001 lines are more than are checked while typing: Syntax check checks them."));
    QCOMPARE(MarksOf(*P().InMemo, TMarkSource::Typing), QStringList {});
    QVERIFY(P().InMemo->Structures().empty());
    // One line fewer, and the help checks it again.
    QTextCursor cursor(P().InMemo->document()->findBlockByNumber(3));
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
    QVERIFY(WaitForCheck());
    QCOMPARE(MarksOf(*P().InMemo, TMarkSource::Typing), QStringList {QStringLiteral("99998:#32")});
}

void TTypingHelpTest::bracketsJoinTheStructuresOfNestedPrograms()
{
    // A repeat in an if in a repeat: the inner "repeat" is the then-statement, which a
    // run never executes, so both "until"s go back behind the outer one.
    const QStringList program {"var", "a:dint", "begin", "repeat", "if", "a=1", "then", "repeat", "else", "a:=1",
        "until", "a=1", "until", "a=1", "end."};
    SetProgram(program);
    TInputPane& pane = *P().InMemo;
    const int narrow = pane.GutterWidth();
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    QVERIFY(pane.StructuresShown());
    QVERIFY(pane.GutterWidth() > narrow);
    std::vector<std::string> lines;
    for (const QString& line : program)
        lines.push_back(line.toStdString());
    QCOMPARE(pane.Structures(), kindra::flow::FindStructures(lines).List);
    QCOMPARE(pane.Structures().size(), std::size_t {3});
    QCOMPARE(pane.Structures()[0].Depth, 0);
    QCOMPARE(pane.Structures()[2].Depth, 2);

    // An unclosed repeat: drawn open down to the body's last line.
    SetProgram({"var", "a:dint", "begin", "repeat", "a:=1", "a:=2", "end."});
    QVERIFY(WaitForCheck());
    QCOMPARE(pane.Structures().size(), std::size_t {1});
    QVERIFY(!pane.Structures()[0].Closed);
    QCOMPARE(pane.Structures()[0].First, 3);
    QCOMPARE(pane.Structures()[0].Last, 5);

    HelpButton()->click();
    QVERIFY(!pane.StructuresShown());
    QVERIFY(pane.Structures().empty());
    QCOMPARE(pane.GutterWidth(), narrow);
}

void TTypingHelpTest::theWalksCurrentStructureIsLit()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    QCOMPARE(pane.Structures().size(), std::size_t {2}); // 0: the loop 4-13, 1: the if 5-10
    QCOMPARE(pane.CurrentStructure(), -1);
    // Press by press: the lit structure is the innermost one holding the green line.
    QList<int> lit;
    for (int press = 0; press < 12; ++press) {
        P().Step1->click();
        lit << (pane.CurrentLine() < 0 ? -9 : pane.CurrentStructure());
    }
    // Lines 0 1 2 3 (nothing), 4 repeat (the loop), 5 if (the if), 6 holds? a=3 is
    // false: 10 (the if), 11, 12 until (the loop), back to 5 (the if) ...
    QCOMPARE(lit.mid(0, 5), (QList<int> {-1, -1, -1, -1, 0}));
    QCOMPARE(lit.at(5), 1);
    for (int press = 0; press < 12; ++press) {
        const int line = pane.CurrentLine();
        if (line < 0)
            break;
        QCOMPARE(pane.CurrentStructure(), kindra::flow::InnermostStructure(pane.Structures(), line));
        P().Step1->click();
    }
    P().Step2->click();
    QCOMPARE(pane.CurrentStructure(), -1);
}

void TTypingHelpTest::editsBetweenRunsReshapeTheBrackets()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    P().Execute->click();
    const QStringList firstRun = OutputLines(*P().OutMemo);
    QVERIFY(pane.Structures().at(0).Closed);

    // The "until" goes: the loop no longer closes.
    QTextCursor cursor(pane.document()->findBlockByNumber(12));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("a:=a"));
    QVERIFY(WaitForCheck());
    QCOMPARE(pane.Structures().at(0).First, 4);
    QVERIFY(!pane.Structures().at(0).Closed);
    // The "repeat" left open names no line in the log, but the status line names it.
    QVERIFY2(Help()->StatusLine()->toolTip().startsWith(QStringLiteral("line 4: #19")),
        qPrintable(Help()->StatusLine()->toolTip()));

    // Back as it was: the same brackets, and a run writes what the first one wrote.
    QTextCursor line(pane.document()->findBlockByNumber(12));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(QStringLiteral("until"));
    QVERIFY(WaitForCheck());
    QVERIFY(pane.Structures().at(0).Closed);
    P().Clear->click();
    P().Execute->click();
    QCOMPARE(OutputLines(*P().OutMemo), firstRun);
}

void TTypingHelpTest::bracketsMoveWithTheirLinesUntilTheNextCheck()
{
    SetProgram(IfInRepeat);
    TInputPane& pane = *P().InMemo;
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    const std::vector<kindra::flow::TStructure> found = pane.Structures();
    // Two lines put in above the loop: at once, before any check, the brackets move down.
    QTextCursor cursor(pane.document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral("\nb:=1\nb:=2"));
    QVERIFY(Help()->Pending());
    QCOMPARE(pane.Structures().at(0).First, found.at(0).First + 2);
    QCOMPARE(pane.Structures().at(1).Joints, (std::vector<int32_t> {found.at(1).Joints.at(0) + 2,
        found.at(1).Joints.at(1) + 2}));
    // The check finds them where they moved to.
    QVERIFY(WaitForCheck());
    QCOMPARE(pane.Structures().at(0).First, found.at(0).First + 2);
    QCOMPARE(pane.Structures().at(0).Last, found.at(0).Last + 2);
    // Taken out again, back where they were.
    cursor.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor, 2);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QCOMPARE(pane.toPlainText(), IfInRepeat.join('\n'));
    QCOMPARE(pane.Structures(), found);
}

void TTypingHelpTest::aTypingMarkExplainsItselfAndTheSwitchesAreLockedDuringAWalk()
{
    SetProgram({"var", "a:dint", "begin", "a:=b", "end."});
    TInputPane& pane = *P().InMemo;
    HelpButton()->click();
    QVERIFY(WaitForCheck());
    // The mark's tooltip is the code's entry in error.li, as for Syntax check's marks.
    const QString tip = pane.GutterToolTip(3);
    QVERIFY2(tip.contains(QStringLiteral("#32")) && tip.size() > 40, qPrintable(tip));
    P().Check->click();
    QCOMPARE(pane.GutterToolTip(3), tip);

    // A walk locks both switches, their keys too, as it locks the pane's other buttons.
    P().Step1->click();
    QVERIFY(!ColoursButton()->isEnabled());
    QVERIFY(!HelpButton()->isEnabled());
    QTest::keyClick(m_Form.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(m_Form.get(), Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!ColoursButton()->isChecked());
    QVERIFY(HelpButton()->isChecked());
    P().Step2->click();
    QTest::keyClick(m_Form.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ColoursButton()->isChecked());
}

QTEST_MAIN(TTypingHelpTest)
#include "TypingHelpTest.moc"
