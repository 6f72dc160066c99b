#include "tests/support/FormParts.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"
#include "workbench/panes/FindBar.h"
#include "workbench/panes/PaneZoom.h"
#include "workbench/window/Placement.h"

#include "workspace/Workspace.h"

#include "files/FixedTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// A short program that ends by itself: a starts at 5 and drops by 1 per pass, so the loop body
// runs five times before a=0 holds. Each statement already stands on its own line, which is why
// Normalize is tested with other texts.
const QStringList WorkedExample {"var", "a,b:dint", "begin", "a:=5", "repeat", "a:=a-1", "until", "a=0", "end."};
// Normalize cuts its line 3 in two; a walk over it stays open for the two presses the
// tests make.
const QStringList NotNormalized {"var", "a,b:dint", "begin", "a:=5; b:=6", "end."};
// The until condition compares two different numbers, so the loop never ends.
const QStringList EndlessLoop {"var", "a:dint", "begin", "a:=0", "repeat", "a:=a+1", "until", "0=1", "end."};

// Copies the pane's text line by line through its public line access, so log contents can be
// compared as a string list. The counter is 64 bits wide like the pane's own line count.
QStringList Lines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// Parses a key name such as "Ctrl+Shift+N" and returns the first combination of the sequence.
// Portable text keeps the names independent of the platform and the language it runs in. The name
// must be a valid one, because the sequence is indexed without a check for being empty.
QKeyCombination Key(const QString& portable)
{
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    return sequence[0];
}

// The name Tab gives the control that holds the keyboard: the tab bar stands for the
// page control, as a person sees it.
QString FocusName(const TMainForm& form)
{
    // Can be null when no window of the application is active; the marker text then shows up in
    // the failed comparison instead of a crash.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("<none>");
    return focus == Parts(form).PageControl1->tabBar() ? QStringLiteral("PageControl1") : focus->objectName();
}

// Asks Qt's accessibility layer, as a screen reader would, rather than reading the widget's
// accessibleName property, so names that the interface derives from a label or title count too. A
// control without an interface yields a marker text that matches no expected name.
QString AccessibleName(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// As the window runs a dialog: shown, in front, with the keyboard.
bool ShowActive(QDialog& dialog)
{
    // The window has to be active before keys are sent, because QApplication::focusWidget belongs
    // to the active window. Callers treat a false result as a rejected dialog and type nothing, so
    // the keys cannot land in the main form.
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog) && QApplication::activeWindow() == &dialog;
}

// Sends a Ctrl+wheel turn to the middle of the surface. Qt counts a standard wheel notch as 120
// units of angle delta, so notches = -1 becomes -120, a turn downwards. sendEvent delivers
// directly, and the effect can be checked as soon as this returns.
void SendWheel(QWidget* surface, int notches)
{
    const QPointF at(surface->width() / 2.0, surface->height() / 2.0);
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, and the test then runs once per row. State that must survive
// from init to cleanup lives in the members, and the helpers in the plain private section are not
// taken for tests.
class TKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test knows init and cleanup by name and calls them around each row of a test, not just
    // around each function, so no row sees the panes, zoom or log left by the one before.
    void init();
    void cleanup();

    void eachKeyDoesWhatItsButtonDoes_data();
    void eachKeyDoesWhatItsButtonDoes();
    void aLockedButtonsKeyDoesNothingUntilTheLockEnds_data();
    void aLockedButtonsKeyDoesNothingUntilTheLockEnds();
    void keysOfLockedButtonsDoNothingDuringALongRun();
    void escapeClosesTheFindBarBeforeItStopsAWalk();
    void aLongRunStoppedByKeyNamesTheKey_data();
    void aLongRunStoppedByKeyNamesTheKey();

    void spaceAndEnterPressTheButtonWithTheFocus_data();
    void spaceAndEnterPressTheButtonWithTheFocus();
    void ctrlTabTurnsThePages_data();
    void ctrlTabTurnsThePages();
    void focusIsVisibleOnEveryControl_data();
    void focusIsVisibleOnEveryControl();

    void findGoesToTheLineHoldingTheText_data();
    void findGoesToTheLineHoldingTheText();
    void findBarLiesOverThePaneAndMovesNothing();
    void findWorksDuringALongRun();
    void clearingThePaneEndsASearch();

    void zoomChangesTheTextSizeOfThePaneWithTheFocus_data();
    void zoomChangesTheTextSizeOfThePaneWithTheFocus();
    void zoomKeepsTheFontSettingAndANewFontStartsAtFullSize();

    void everyControlHasItsAccessibleName_data();
    void everyControlHasItsAccessibleName();
    void everyControlTabReachesHasAName();
    void outputPaneSpeaksItsLinesAndSelection();
    void outputPaneTellsWhereItsCharactersStand();

    void commandKeysWorkInTheOtherWindowsWithTheirLocks_data();
    void commandKeysWorkInTheOtherWindowsWithTheirLocks();
    void traceTableLetsTabOutAndEnterSelectsTheLine();
    void ctrlYRedoesAndTheFileAtStartIsWhereUndoBegins();
    void otherWindowsOpenBesideTheMainWindow_data();
    void otherWindowsOpenBesideTheMainWindow();

    void colourSquaresAreChosenByKeys_data();
    void colourSquaresAreChosenByKeys();
    void fontDialogWorksByKeysAlone();

private:
    void Show();
    void Prepare(const QStringList& program, bool walk);
    // Everything a command can change that a person sees, as one text.
    QString Effect() const;
    // Looks up the focused widget anew at each call. After Ctrl+F the next key therefore goes to
    // the search field, and after a dialog or second window is activated it goes there. Some
    // window of the application must be active and have a focused widget.
    void Press(QKeyCombination key)
    {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    // Holds the working directory of the running test; its destructor deletes the folder with its
    // files.
    std::unique_ptr<QTemporaryDir> m_Folder;
    // The working directory from before init, which cleanup goes back to.
    QString m_StartFolder;
    // The form under test. Its dialog and print callbacks capture this object, which owns the form
    // and so outlives it.
    std::unique_ptr<TMainForm> m_Form;
    // Object names of the dialogs the form asked to run, in order. Effect includes them, which
    // makes a command visible whose only result is a dialog.
    QStringList m_Dialogs;
    // One entry per print job, as pane and line count: printing the nine lines of WorkedExample
    // gives "program:9".
    QStringList m_Printed;
};

// Builds the state a row starts from: an own working directory with the two help files, empty
// records and a new form. The directory is set before the form is constructed, so the form finds
// it in place from its first moment. eachKeyDoesWhatItsButtonDoes also calls this by hand to get a
// second fresh form.
void TKeysTest::init()
{
    // The scratch file and the help texts are looked for in the working directory.
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    // Remembered before the change of directory below; afterwards currentPath would name the
    // temporary folder and cleanup could not go back.
    m_StartFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Folder->path()));
    // The contents name the file they are in, so a log that holds "help text of command.li" shows
    // that the Commands button or its key did its work.
    for (const char* name : {"command.li", "error.li"}) {
        QFile help(QString::fromLatin1(name));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write(QByteArray("help text of ") + name + "\r\n");
    }
    m_Dialogs.clear();
    m_Printed.clear();
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetProgramFolder(m_Folder->path());
    // Replaces the running of modal dialogs: the name is noted and the dialog counts as cancelled
    // at once. A real modal dialog would wait for a person and hold up the test. Tests that need
    // to work inside a dialog install their own runner over this one.
    m_Form->SetDialogRunner([this](QDialog& dialog) {
        m_Dialogs << dialog.objectName();
        // The braces give the lambda a plain int as its return type instead of the enumeration's
        // type.
        return int {QDialog::Rejected};
    });
    // Takes the place of a printer and notes which pane was printed and with how many lines.
    m_Form->SetPrinter([this](kindra::TPrintedPane pane, std::span<const std::string> lines, const QFont&) {
        m_Printed
            << QStringLiteral("%1:%2").arg(pane == kindra::TPrintedPane::Program ? "program" : "log").arg(lines.size());
        return std::string();
    });
}

// The order matters: the form goes first, while its folder still exists, then the process leaves
// the folder, and only then is it deleted. Some platforms refuse to delete a directory that is
// still the working directory of a process.
void TKeysTest::cleanup()
{
    m_Form.reset();
    QDir::setCurrent(m_StartFolder);
    m_Folder.reset();
}

// Waits until the window system has made the form active, since keys sent earlier would find no
// focused widget. A failed check inside this helper marks the test as failed but returns only from
// the helper.
void TKeysTest::Show()
{
    m_Form->show();
    m_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

// Puts the program in the input pane and one line in the log, so that Clear, SaveOut and PrintOut
// have something to work on. With walk set, a step-by-step walk is left open, which turns the
// input pane read-only and locks commands.
void TKeysTest::Prepare(const QStringList& program, bool walk)
{
    Parts(*m_Form).InMemo->setPlainText(program.join('\n'));
    Parts(*m_Form).OutMemo->AppendLine("a line before");
    // Appended lines are brought into the pane before anything reads or compares it.
    Parts(*m_Form).OutMemo->Sync();
    if (walk) {
        // Step1 is pressed twice, so the program must be long enough for the walk to be open still
        // after the second press. WorkedExample and NotNormalized both are.
        Parts(*m_Form).Step1->click();
        Parts(*m_Form).Step1->click();
    }
}

// Returns one line per property, so two states compare as plain strings and a failed comparison
// shows which property differs. Line breaks inside the program become '|' to keep that layout. The
// page shown, the zoom and the find bar are not part of it; tests that care about these check them
// separately.
QString TKeysTest::Effect() const
{
    // The line-number gutter is asked with isVisibleTo, not isVisible, because
    // eachKeyDoesWhatItsButtonDoes takes its first snapshots from a form that has not been shown.
    // There isVisible would be false whatever the setting, and the comparison with the shown form
    // would fail.
    const Parts parts(*m_Form);
    return QStringList {
        "input: " + parts.InMemo->toPlainText().replace('\n', '|'),
        QStringLiteral("read-only: %1").arg(parts.InMemo->isReadOnly()),
        "log: " + Lines(*parts.OutMemo).join('|'),
        "dialogs: " + m_Dialogs.join(','),
        "printed: " + m_Printed.join(','),
        QStringLiteral("flowchart shown: %1").arg(parts.FlowchartWindow->isVisible()),
        QStringLiteral("trace shown: %1").arg(parts.TraceWindow->isVisible()),
        QStringLiteral("line numbers: %1").arg(parts.InMemo->Gutter()->isVisibleTo(parts.InMemo)),
        QStringLiteral("logo: %1").arg(m_Form->LogoPicture()),
        QStringLiteral("structures shown: %1")
            .arg(kindra::test::Part<QMenu>(*m_Form, "StructureMenu")->isVisible()),
    }
        .join('\n');
}

// Pairs a button with a key and the tooltip that announces it. A walk is opened only for the two
// Step2 rows, since stopping needs something to stop; both rows expect the same tooltip because it
// names both keys.
void TKeysTest::eachKeyDoesWhatItsButtonDoes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("walk");

    // Holds several statements on one line, so Normalize has something to cut up. The other rows
    // use WorkedExample.
    const QStringList oneLine {"var a:dint begin a:=5 end."};
    const struct {
        const char* Button;
        const char* Key;
        const char* Tooltip;
        bool Walk;
    } rows[] = {
        {"NewIn", "Ctrl+N", "New (Ctrl+N)", false},
        {"OpenIn", "Ctrl+O", "Open (Ctrl+O)", false},
        {"SaveIn", "Ctrl+S", "Save (Ctrl+S)", false},
        {"PrintIn", "Ctrl+P", "Print (Ctrl+P)", false},
        {"Clear", "Ctrl+L", "Clear (Ctrl+L)", false},
        {"SaveOut", "Ctrl+Shift+S", "Save (Ctrl+Shift+S)", false},
        {"PrintOut", "Ctrl+Shift+P", "Print (Ctrl+Shift+P)", false},
        {"Normalize", "Ctrl+Shift+N", "Normalize (Ctrl+Shift+N)", false},
        {"Check", "F7", "Syntax check (F7)", false},
        {"Execute", "F5", "Execute (F5)", false},
        {"Step1", "F8", "Step-by-step (F8)", false},
        {"Step2", "Shift+F8", "Stop step-by-step (Shift+F8, Esc)", true},
        {"Step2", "Esc", "Stop step-by-step (Shift+F8, Esc)", true},
        {"Flowchart", "F9", "Flowchart (F9)", false},
        {"Trace", "F6", "Trace (F6)", false},
        {"Commands", "F1", "Commands (F1)", false},
        {"Errors", "Shift+F1", "Errors (Shift+F1)", false},
        {"About", "Ctrl+F1", "About (Ctrl+F1)", false},
        {"BackIn", "Ctrl+Alt+B", "Background settings (Ctrl+Alt+B)", false},
        {"FontIn", "Ctrl+Alt+F", "Font settings (Ctrl+Alt+F)", false},
        {"BackOut", "Ctrl+Alt+Shift+B", "Background settings (Ctrl+Alt+Shift+B)", false},
        {"FontOut", "Ctrl+Alt+Shift+F", "Font settings (Ctrl+Alt+Shift+F)", false},
        {"LineNumbers", "Ctrl+Alt+L", "Line numbers (Ctrl+Alt+L)", false},
        {"InsertStructure", "Ctrl+Alt+I", "Insert a structure (Ctrl+Alt+I)", false},
        {"ToolButton1", "Ctrl+Alt+G", "Change logo (Ctrl+Alt+G)", false},
    };
    for (const auto& row : rows) {
        // The row name includes the key, as in "Step2 by Esc", because Step2 appears twice and its
        // rows must be told apart.
        QTest::addRow("%s by %s", row.Button, row.Key)
            << row.Button << row.Key << row.Tooltip
            << (QLatin1String(row.Button) == QLatin1String("Normalize") ? oneLine : WorkedExample) << row.Walk;
    }
}

// Runs the command twice from equal starting states, first by clicking the button and then by
// pressing the key on a new form, and requires the same end state. The click is the reference, so
// the test need not know what each command does.
void TKeysTest::eachKeyDoesWhatItsButtonDoes()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    QFETCH(QStringList, program);
    QFETCH(bool, walk);
    auto* pressed = kindra::test::Part<QToolButton>(*m_Form, qPrintable(button));
    // Checked before anything is pressed: the tooltip is where a person learns the key, so it has
    // to change together with the key.
    QCOMPARE(pressed->toolTip(), tooltip);

    Prepare(program, walk);
    const QString before = Effect();
    pressed->click();
    const QString byButton = Effect();
    // Guards the comparison at the end. If the click had no visible effect, a key that does
    // nothing would pass as equal to it.
    QVERIFY2(byButton != before, "the button changed nothing the test can see");

    // The same on a fresh window, by the key, typed into the input pane with another
    // page of tool bars shown than the button's.
    const bool helpPage = pressed->parentWidget()->objectName() == QLatin1String("ToolBar4");
    // A second form is needed because the click has already changed the first one. The pair is
    // called by hand here, and Qt Test calls cleanup once more when the row ends.
    cleanup();
    init();
    Show();
    Prepare(program, walk);
    // Buttons of ToolBar4 are tried with page 0 in front and the others with page 3, so the key
    // has to work while its button is hidden. For F1, whose button Commands is on page 3, page 0
    // is shown.
    Parts(*m_Form).PageControl1->setCurrentIndex(helpPage ? 0 : 3);
    Parts(*m_Form).InMemo->setFocus();
    // The new form must start exactly where the first one did, although it is shown and has
    // another page in front. Otherwise the last comparison would say nothing about the key.
    QCOMPARE(Effect(), before);
    Press(Key(key));
    QCOMPARE(Effect(), byButton);
}

// F8 and Shift+F8 are not in the list: they belong to Step1 and Step2, the buttons that drive and
// stop the walk itself.
void TKeysTest::aLockedButtonsKeyDoesNothingUntilTheLockEnds_data()
{
    QTest::addColumn<QString>("key");
    // Every command a step walk locks, by its tool bar or by itself.
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+L", "Ctrl+Shift+S", "Ctrl+Shift+P",
             "Ctrl+Shift+N", "F7", "F5", "F1", "Shift+F1", "Ctrl+F1", "Ctrl+Alt+B", "Ctrl+Alt+F", "Ctrl+Alt+Shift+B",
             "Ctrl+Alt+Shift+F", "Ctrl+Alt+L", "Ctrl+Alt+I"})
        QTest::newRow(key) << key;
}

// Presses the same key twice, once during a walk and once after it, and expects no change the
// first time and some change the second. The second half shows that the first one passed because
// of the lock and not because the key is dead. NotNormalized is used so that Ctrl+Shift+N has a
// visible effect once it is allowed.
void TKeysTest::aLockedButtonsKeyDoesNothingUntilTheLockEnds()
{
    QFETCH(QString, key);
    Show();
    Prepare(NotNormalized, true);
    Parts(*m_Form).InMemo->setFocus();
    const QString locked = Effect();
    Press(Key(key));
    QCOMPARE(Effect(), locked);

    // Once the walk is stopped, the tool bars and buttons come back, and their keys
    // with them.
    Parts(*m_Form).Step2->click();
    // A new baseline, because stopping the walk changes the snapshot by itself: the input pane can
    // be edited again. Compared with the earlier one, a dead key would look as if it had worked.
    const QString unlocked = Effect();
    Press(Key(key));
    QVERIFY2(Effect() != unlocked, "the key did nothing after the lock ended");
}

// Presses keys in the middle of an endless run and then reads the log to see that none of them had
// an effect. The timers fire from the events the run lets through: the locked keys at 300 ms,
// Escape at 600 ms, and at 30 seconds StopRun as a last resort, so a dead Escape ends in a failed
// check and not in a hang.
void TKeysTest::keysOfLockedButtonsDoNothingDuringALongRun()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(EndlessLoop.join('\n'));
    Parts(*m_Form).InMemo->setFocus();
    bool wasRunning = false;
    // Serves as context for the timers. When the test function ends, scope is destroyed and timers
    // still pending, such as the 30 second one, are dropped with it; their lambdas refer to local
    // variables that are gone by then.
    QObject scope;
    QTimer::singleShot(300, &scope, [&] {
        wasRunning = m_Form->RunActive();
        for (const char* key : {"F8", "F5", "F7", "Ctrl+L", "Ctrl+N", "Ctrl+Shift+N", "F1"})
            Press(Key(QLatin1String(key)));
    });
    QTimer::singleShot(600, &scope, [&] { Press(Key(QStringLiteral("Esc"))); });
    QTimer::singleShot(30000, &scope, [&] { m_Form->StopRun(); });
    // Does not return until the run has ended, so everything below sees the finished log.
    Parts(*m_Form).Execute->click();

    // Makes sure the keys were pressed during the run; after an early end the checks below would
    // pass for the wrong reason.
    QVERIFY(wasRunning);
    const QStringList log = Lines(*Parts(*m_Form).OutMemo);
    // Together with the count in the next line this covers two keys: had Ctrl+L cleared the log,
    // its opening line would be gone, and had F5 started a second run, the line would stand there
    // twice.
    QCOMPARE(log.first(), QStringLiteral("START OF LOG -> -1"));
    QCOMPARE(log.count(QStringLiteral("START OF LOG -> -1")), 1);
    // The text F8 would have written; the next two lines look for the traces of F7 and F1 in the
    // same way.
    QVERIFY(!log.contains(QStringLiteral("STEP-BY-STEP -> -1")));
    QVERIFY(!log.contains(QStringLiteral("START OF SYNTAX CHECK")));
    QVERIFY(!log.contains(QStringLiteral("help text of command.li")));
    // Escape stopped it.
    QVERIFY(log[log.size() - 2].startsWith(QStringLiteral("#X05 - process stopped -> ")));
    // Ctrl+N would have emptied the input pane and Ctrl+Shift+N could have rewritten it.
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), EndlessLoop.join('\n'));
    QCOMPARE(m_Dialogs, QStringList());
}

// Escape has two meanings when the find bar is open during a walk, and this fixes their order: the
// first press closes the bar and gives the keyboard back to the pane it came from, the second
// stops the walk. The input pane's read-only state tells whether the walk is open.
void TKeysTest::escapeClosesTheFindBarBeforeItStopsAWalk()
{
    Show();
    Prepare(WorkedExample, true);
    Parts(*m_Form).OutMemo->setFocus();
    Press(Key(QStringLiteral("Ctrl+F")));
    QVERIFY(Parts(*m_Form).FindBar->isVisible());
    QCOMPARE(FocusName(*m_Form), QStringLiteral("FindText"));

    Press(Key(QStringLiteral("Esc")));
    QVERIFY(!Parts(*m_Form).FindBar->isVisible());
    QCOMPARE(FocusName(*m_Form), QStringLiteral("OutMemo"));
    QVERIFY2(Parts(*m_Form).InMemo->isReadOnly(), "the walk was stopped");

    Press(Key(QStringLiteral("Esc")));
    QVERIFY(!Parts(*m_Form).InMemo->isReadOnly());
}

// The message after a stopped run has to name what stopped it. Escape is tried from the input pane
// and from the search field, because an open find bar also reacts to Escape; Shift+F8 is described
// by the command it belongs to.
void TKeysTest::aLongRunStoppedByKeyNamesTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("named");

    QTest::newRow("Esc in the input pane") << "Esc"
                                           << "InMemo"
                                           << "the Escape key";
    QTest::newRow("Esc in the find bar") << "Esc"
                                         << "FindText"
                                         << "the Escape key";
    QTest::newRow("Shift+F8") << "Shift+F8"
                              << "OutMemo"
                              << "Stop step-by-step";
}

// Stops an endless run by a key after 300 ms and reads the message the form leaves behind. The
// timer at 30 seconds keeps a key without effect from hanging the test.
void TKeysTest::aLongRunStoppedByKeyNamesTheKey()
{
    QFETCH(QString, key);
    QFETCH(QString, focus);
    QFETCH(QString, named);
    Show();
    Parts(*m_Form).InMemo->setPlainText(EndlessLoop.join('\n'));
    // The bar is opened first, because a hidden search field cannot take the keyboard.
    if (focus == QLatin1String("FindText"))
        Parts(*m_Form).FindBar->Open();
    kindra::test::Part<QWidget>(*m_Form, qPrintable(focus))->setFocus();
    bool wasRunning = false;
    QObject scope;
    QTimer::singleShot(300, &scope, [&] {
        wasRunning = m_Form->RunActive();
        Press(Key(key));
    });
    QTimer::singleShot(30000, &scope, [&] { m_Form->StopRun(); });
    Parts(*m_Form).Execute->click();

    QVERIFY(wasRunning);
    // The message box is found among the form's children by object name after the run has
    // returned, so it does not pass through the dialog runner that init installed.
    auto* message = m_Form->findChild<QMessageBox*>(QStringLiteral("RunStoppedMessage"));
    QVERIFY2(message != nullptr, "the run was not stopped by the key");
    QVERIFY2(message->text().contains(named), qPrintable(message->text()));
    message->close();
    // The key stopped the run and nothing else: the find bar stays open.
    QCOMPARE(Parts(*m_Form).FindBar->isVisible(), focus == QLatin1String("FindText"));
}

// Qt tells the main Return key from Enter on the keypad, so both appear. The key is stored as an
// int to fit a plain test column and is cast back when used.
void TKeysTest::spaceAndEnterPressTheButtonWithTheFocus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    const std::initializer_list<std::pair<const char*, Qt::Key>> rows {{"ToolButton1", Qt::Key_Space},
        {"ToolButton1", Qt::Key_Return}, {"ToolButton1", Qt::Key_Enter}, {"About", Qt::Key_Space},
        {"About", Qt::Key_Return}, {"Execute", Qt::Key_Space}, {"Execute", Qt::Key_Enter}};
    for (const auto& [name, key] : rows)
        QTest::addRow("%s, %s", name, qPrintable(QKeySequence(key).toString())) << name << int {key};
}

// Reaches the button by Tab and presses it by key. The loop gives up after 40 presses, so an
// unreachable button fails the focus check below and does not loop for ever.
void TKeysTest::spaceAndEnterPressTheButtonWithTheFocus()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    Show();
    Prepare(WorkedExample, false);
    auto* target = kindra::test::Part<QToolButton>(*m_Form, qPrintable(button));
    // The button's page has to be in front, or Tab would pass it by: About is on page 3 and
    // Execute on page 2. ToolButton1 does not need a certain page.
    Parts(*m_Form).PageControl1->setCurrentIndex(button == QLatin1String("About") ? 3 : 2);
    // By Tab, as a person gets there.
    for (int press = 0; press < 40 && QApplication::focusWidget() != target; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(*m_Form), button);

    const QString before = Effect();
    const int logo = m_Form->LogoPicture();
    // Sent to the button itself, which holds the focus by now. About shows up in the snapshot as a
    // dialog and Execute as new log lines.
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QVERIFY(Effect() != before || m_Form->LogoPicture() != logo);
    // A single key stroke on a fresh form must bring the picture to number 1, which also catches a
    // stroke that presses the button twice.
    if (button == QLatin1String("ToolButton1"))
        QCOMPARE(m_Form->LogoPicture(), 1);
}

// There are four pages, 0 to 3, and turning wraps at both ends: from 3 Ctrl+Tab leads to 0, and
// from 0 the backward key leads to 3. The focus column varies because text panes, lists and tables
// each have uses of their own for Tab and the page keys.
void TKeysTest::ctrlTabTurnsThePages_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("walk");
    QTest::addColumn<int>("page");

    QTest::newRow("Ctrl+Tab, the next page") << 2 << "Ctrl+Tab"
                                             << "InMemo" << false << 3;
    QTest::newRow("Ctrl+Tab past the last page") << 3 << "Ctrl+Tab"
                                                 << "InMemo" << false << 0;
    QTest::newRow("Ctrl+Shift+Tab, the page before") << 2 << "Ctrl+Shift+Tab"
                                                     << "CheckListBox1" << false << 1;
    // Qt usually reports Shift+Tab as the separate key Backtab, so the backward direction is tried
    // under both names.
    QTest::newRow("Ctrl+Shift+Backtab before the first page") << 0 << "Ctrl+Shift+Backtab"
                                                              << "OutMemo" << false << 3;
    QTest::newRow("Ctrl+PgDown") << 1 << "Ctrl+PgDown"
                                 << "StringGrid1" << false << 2;
    QTest::newRow("Ctrl+PgUp") << 1 << "Ctrl+PgUp"
                               << "InMemo" << false << 0;
    QTest::newRow("during a walk") << 2 << "Ctrl+Tab"
                                   << "OutMemo" << true << 3;
}

// Besides the new page, this checks what must not happen: the snapshot shows that no tab character
// was typed into the program, and the focus name shows that the keyboard stayed where it was.
void TKeysTest::ctrlTabTurnsThePages()
{
    QFETCH(int, start);
    QFETCH(QString, key);
    QFETCH(QString, focus);
    QFETCH(bool, walk);
    QFETCH(int, page);
    Show();
    Prepare(WorkedExample, walk);
    Parts(*m_Form).PageControl1->setCurrentIndex(start);
    kindra::test::Part<QWidget>(*m_Form, qPrintable(focus))->setFocus();
    const QString before = Effect();
    Press(Key(key));
    QCOMPARE(Parts(*m_Form).PageControl1->currentIndex(), page);
    QCOMPARE(Effect(), before);
    QCOMPARE(FocusName(*m_Form), focus);
}

// The page column gives the page that has to be in front for the control to be reachable. Controls
// outside the page control are listed with page 2, where any page would do, and -1 marks the
// controls of the find bar, which has to be opened instead.
void TKeysTest::focusIsVisibleOnEveryControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    for (const char* name : {"InMemo", "OutMemo", "CheckListBox1", "PageControl1", "StringGrid1", "CheckListBox2",
             "Normalize", "Check", "Execute", "Step1", "Step2", "RunSlowly", "Flowchart", "Trace", "ToolButton1"})
        QTest::newRow(name) << name << 2;
    for (const char* name : {"NewIn", "OpenIn", "SaveIn", "PrintIn", "BackIn", "FontIn", "LineNumbers"})
        QTest::newRow(name) << name << 0;
    for (const char* name : {"Clear", "SaveOut", "PrintOut", "BackOut", "FontOut"})
        QTest::newRow(name) << name << 1;
    for (const char* name : {"Commands", "Errors", "About"})
        QTest::newRow(name) << name << 3;
    for (const char* name : {"FindText", "FindCase", "FindPrevious", "FindNext", "FindClose"})
        QTest::newRow(name) << name << -1;
}

// Grabs the control's picture without and with the keyboard on it and requires a difference, so a
// focus mark of whatever style passes. The geometry is compared too, because a mark that shifts or
// resizes the control would disturb the layout.
void TKeysTest::focusIsVisibleOnEveryControl()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    Show();
    // For the find bar rows, -1 becomes page 0, as setCurrentIndex needs a real page.
    Parts(*m_Form).PageControl1->setCurrentIndex(std::max(page, 0));
    if (page < 0)
        Parts(*m_Form).FindBar->Open();
    QWidget* control = kindra::test::Part<QWidget>(*m_Form, qPrintable(name));
    // The page control shows its focus on the tab bar, the same substitution FocusName makes.
    QWidget* shown = control == Parts(*m_Form).PageControl1 ? Parts(*m_Form).PageControl1->tabBar() : control;
    // The keyboard must start on another control than the one examined, so InMemo starts from
    // OutMemo and the others start from InMemo. Since the way on is by Tab, the starting pane also
    // has to let Tab out instead of typing it.
    QWidget* elsewhere
        = name == QLatin1String("InMemo") ? static_cast<QWidget*>(Parts(*m_Form).OutMemo) : Parts(*m_Form).InMemo;
    elsewhere->setFocus();
    const QRect place = control->geometry();
    const QImage without = shown->grab().toImage();

    // Goes round at most 40 controls; the comparison after the loop reports a control that Tab
    // does not reach.
    for (int press = 0; press < 40 && FocusName(*m_Form) != name; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(*m_Form), name);
    const QImage with = shown->grab().toImage();
    QVERIFY2(with != without, "the control looks the same with the keyboard on it");
    QCOMPARE(control->geometry(), place);
}

void TKeysTest::findGoesToTheLineHoldingTheText_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("status");

    // The pane holds 300,000 lines; "needle" stands on lines 1000 ("Needle"), 150000
    // and 299000 ("NEEDLE"), Cyrillic on line 200000.
    QTest::newRow("F3 from the top") << -1 << "needle" << false << "F3" << 1000 << "line 1001 of 300000";
    QTest::newRow("Enter in the text") << -1 << "needle" << false << "Return" << 1000 << "line 1001 of 300000";
    QTest::newRow("F3 behind a found line") << 1000 << "needle" << false << "F3" << 150000 << "line 150001 of 300000";
    QTest::newRow("the next button") << 1000 << "needle" << false << "FindNext" << 150000 << "line 150001 of 300000";
    QTest::newRow("F3 past the last wraps to the first")
        << 299000 << "needle" << false << "F3" << 1000 << "line 1001 of 300000";
    QTest::newRow("Shift+F3, the line before")
        << 150000 << "needle" << false << "Shift+F3" << 1000 << "line 1001 of 300000";
    QTest::newRow("Shift+Enter in the text")
        << 150000 << "needle" << false << "Shift+Return" << 1000 << "line 1001 of 300000";
    QTest::newRow("the previous button") << 299000 << "needle" << false << "FindPrevious" << 150000
                                         << "line 150001 of 300000";
    QTest::newRow("Shift+F3 before the first wraps to the last")
        << 1000 << "needle" << false << "Shift+F3" << 299000 << "line 299001 of 300000";
    // With case respected, "needle" skips "NEEDLE three" and "Needle one" and leaves 150000 as the
    // only hit, which the next row reaches again by going all the way round.
    QTest::newRow("case ticked passes other cases")
        << 1000 << "needle" << true << "F3" << 150000 << "line 150001 of 300000";
    QTest::newRow("the only line with its case comes round to itself")
        << 150000 << "needle" << true << "F3" << 150000 << "line 150001 of 300000";
    QTest::newRow("capitals in the text find any case")
        << 150000 << "NEEDLE" << false << "F3" << 299000 << "line 299001 of 300000";
    QTest::newRow("Cyrillic in any case")
        << -1 << QStringLiteral(u"привет") << false << "F3" << 200000 << "line 200001 of 300000";
    QTest::newRow("not found") << 5 << "haystack" << false << "F3" << -1 << "not found";
    QTest::newRow("not found with case") << 5 << "Needle one thousand" << true << "Shift+F3" << -1 << "not found";
}

// Fills the pane, selects the starting line, types the search and triggers it by key or button,
// then checks the status, the selection and that the hit is in view.
void TKeysTest::findGoesToTheLineHoldingTheText()
{
    QFETCH(int, selected);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QString, how);
    QFETCH(int, found);
    QFETCH(QString, status);
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    // The filler lines contain none of the searched texts, so the four special lines are the only
    // possible hits.
    for (int n = 0; n < 300000; ++n) {
        QByteArray line = "vr[a] tp[dint] vl[" + QByteArray::number(n) + "] -> 5";
        if (n == 1000)
            line = "Needle one";
        else if (n == 150000)
            line = "a needle two";
        else if (n == 299000)
            line = "NEEDLE three";
        else if (n == 200000)
            line = "\xd0\x9f\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2 -> 1";
        pane.AppendLine(line);
    }
    pane.Sync();
    Show();
    // Selecting a line gives the search its starting place. Without a selection the pane is
    // scrolled to the top, because after appending it shows its newest lines and the rows
    // concerned expect a search from the top.
    if (selected >= 0)
        pane.SelectLines(selected, selected);
    else
        pane.verticalScrollBar()->setValue(0);
    pane.setFocus();

    Press(Key(QStringLiteral("Ctrl+F")));
    auto* field = Parts(*m_Form).FindText;
    QCOMPARE(QApplication::focusWidget(), field);
    // The two encodings agree only for pure ASCII: other Latin-1 letters take two bytes in UTF-8,
    // and letters outside Latin-1 are lost in the first conversion. Simulated key clicks are used
    // for ASCII text alone; Cyrillic is set directly.
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(field, text);
    else
        field->setText(text);
    Parts(*m_Form).FindCase->setChecked(matchCase);
    // Names beginning with "Find" are buttons; anything else is parsed as a key and pressed in the
    // search field.
    if (how.startsWith(QLatin1String("Find")))
        kindra::test::Part<QToolButton>(*m_Form, qPrintable(how))->click();
    else
        Press(Key(how));

    // The search works in slices from the event loop, so the test keeps events running until it
    // has ended before it looks at results.
    QTRY_VERIFY(!Parts(*m_Form).FindBar->Searching());
    QCOMPARE(Parts(*m_Form).FindStatus->text(), status);
    if (found < 0) {
        // A search without a hit leaves the starting selection as it was.
        QCOMPARE(pane.SelectionFirst(), selected);
        QCOMPARE(pane.SelectionLast(), selected);
        return;
    }
    QCOMPARE(pane.SelectionFirst(), found);
    QCOMPARE(pane.SelectionLast(), found);
    // In sight, above the bar.
    QVERIFY(pane.FirstVisibleLine() <= found);
    QVERIFY(pane.LastVisibleLine() >= found);
    // The keyboard stays in the search field after a hit, so the next Enter or F3 goes on from
    // there.
    QCOMPARE(QApplication::focusWidget(), field);
}

// Records the geometry of the form's widgets, opens the find bar and compares. The bar may cover
// the bottom of the log and shorten its viewport, but the other widgets have to stay in place, and
// closing the bar gives the viewport its height back.
void TKeysTest::findBarLiesOverThePaneAndMovesNothing()
{
    Show();
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    for (int n = 0; n < 1000; ++n)
        pane.AppendLine("line " + QByteArray::number(n));
    pane.Sync();
    QList<QRect> places;
    const QList<QWidget*> controls = m_Form->findChildren<QWidget*>();
    for (QWidget* control : controls)
        places << control->geometry();
    const int room = pane.viewport()->height();
    // The starting condition for the check further down that the newest line, 999, is still in
    // view once the bar takes its space.
    QVERIFY(pane.LastVisibleLine() == 999);

    Press(Key(QStringLiteral("Ctrl+F")));
    kindra::TFindBar& bar = *Parts(*m_Form).FindBar;
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.parentWidget(), Parts(*m_Form).GroupBox2);
    QCOMPARE(bar.geometry().bottom(), pane.geometry().bottom());
    QCOMPARE(bar.geometry().left(), pane.geometry().left());
    // The bar must end left of the scroll bar. QRect::right is the last column inside the
    // rectangle, hence the + 1: with a pane from column 8 to 304 and a scroll bar 16 wide, the
    // scroll bar begins at 289, and the bar may reach 288 at most.
    QVERIFY(bar.geometry().right() < pane.geometry().right() - pane.verticalScrollBar()->width() + 1);
    QCOMPARE(m_Form->size(), QSize(785, 541));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // Left out are the bar itself, the widgets inside it, which are laid out when it opens,
        // and the viewport, whose change of height is checked separately below.
        if (controls[i] != &bar && controls[i] != pane.viewport() && !bar.isAncestorOf(controls[i]))
            QCOMPARE(controls[i]->geometry(), places[i]);
    }
    // The text ends above the bar, and the newest line is still in sight.
    QCOMPARE(pane.viewport()->height(), room - bar.height());
    QCOMPARE(pane.LastVisibleLine(), 999);

    Press(Key(QStringLiteral("Esc")));
    QVERIFY(!bar.isVisible());
    QCOMPARE(pane.viewport()->height(), room);
}

// Starts a search while an endless program is writing to the log and expects an answer before the
// run ends. Since the click on Execute blocks, the timers do the typing, watch for the answer and
// finally stop the run; the values are copied into locals for checking afterwards.
void TKeysTest::findWorksDuringALongRun()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(EndlessLoop.join('\n'));
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    auto* field = Parts(*m_Form).FindText;
    auto* status = Parts(*m_Form).FindStatus;
    bool running = false;
    QString answer;
    int64_t selected = -1;
    QObject scope;
    QTimer::singleShot(200, &scope, [&] {
        pane.setFocus();
        Press(Key(QStringLiteral("Ctrl+F")));
        QTest::keyClicks(field, QStringLiteral("start of log"));
        Press(Key(QStringLiteral("Return")));
    });
    // The answer, looked at between the run's slices as soon as there is one.
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, &scope, [&] {
        // Waits on while there is no answer and the run goes on. If the run ends early, the watch
        // falls through and records running as false, which the first check then reports.
        if (status->text().isEmpty() && m_Form->RunActive())
            return;
        // Read before StopRun below, which would otherwise make the answer look as if it had come
        // after the end.
        running = m_Form->RunActive();
        answer = status->text();
        selected = pane.HasSelection() ? pane.SelectionFirst() : -1;
        watch.stop();
        m_Form->StopRun();
    });
    // Started after the same delay as the typing. Which of the two fires first makes no
    // difference, because the watch just returns while the status is empty.
    QTimer::singleShot(200, &scope, [&] { watch.start(); });
    QTimer::singleShot(30000, &scope, [&] { m_Form->StopRun(); });
    Parts(*m_Form).Execute->click();

    QVERIFY2(running, "the run had ended before the search answered");
    // The total keeps growing during the run and cannot be foreseen, so only its form is checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^line 1 of \\d+$")).match(answer).hasMatch(), qPrintable(answer));
    QCOMPARE(selected, 0);
}

// Clears the log while a search over it is still going on. The search has to end, with no status
// text left, instead of running on over lines that no longer exist.
void TKeysTest::clearingThePaneEndsASearch()
{
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    // Lines with non-ASCII letters, searched without case, are each decided by QString:
    // a search over them takes many slices.
    for (int n = 0; n < 1000000; ++n)
        pane.AppendLine("\xd0\xb7\xd0\xbd\xd0\xb0\xd1\x87 vl[" + QByteArray::number(n) + "] -> 5");
    pane.Sync();
    Show();
    Press(Key(QStringLiteral("Ctrl+F")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("absent"));
    Press(Key(QStringLiteral("Return")));
    // Without a search still in progress, the clearing below would test nothing; a million lines
    // make sure one slice is not enough.
    QVERIFY2(Parts(*m_Form).FindBar->Searching(), "the search ended in its first slice");
    // The window answers between the slices: Ctrl+L reaches Clear.
    QTimer::singleShot(0, m_Form.get(), [this] { Press(Key(QStringLiteral("Ctrl+L"))); });
    // Runs the event loop, in which both the timer with Ctrl+L and further slices of the search
    // get their turn.
    QTRY_VERIFY(!Parts(*m_Form).FindBar->Searching());
    QCOMPARE(pane.LineCount(), 0);
    QCOMPARE(Parts(*m_Form).FindStatus->text(), QString());
}

// The pixels column is 13 times the step, rounded: 110 % gives 14.3 and so 14, 90 % gives 11.7 and
// so 12, 125 % gives 16.25 and so 16.
void TKeysTest::zoomChangesTheTextSizeOfThePaneWithTheFocus_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("pixels");

    // Both panes start at 13 pixels; the steps are 50, 67, 75, 80, 90, 100, 110, 125,
    // 150, 175, 200, 250, 300 and 400 %.
    QTest::newRow("Ctrl+Plus") << "InMemo" << QStringList {"Ctrl++"} << 14;
    QTest::newRow("Ctrl+= is the same key") << "InMemo" << QStringList {"Ctrl+="} << 14;
    QTest::newRow("Ctrl+Minus") << "InMemo" << QStringList {"Ctrl+-"} << 12;
    QTest::newRow("Ctrl+0 gives the font back") << "InMemo" << QStringList {"Ctrl++", "Ctrl++", "Ctrl+0"} << 13;
    // Above 100 % there are eight steps and below it five, so twenty presses run well past either
    // end and have to stop there: 13 times 4 is 52.
    QTest::newRow("at most 400 %") << "InMemo" << QStringList(20, QStringLiteral("Ctrl++")) << 52;
    // Half of 13 is 6.5, which is rounded up to 7.
    QTest::newRow("at least 50 %") << "OutMemo" << QStringList(20, QStringLiteral("Ctrl+-")) << 7;
    QTest::newRow("output pane, Ctrl+Plus twice") << "OutMemo" << QStringList {"Ctrl++", "Ctrl++"} << 16;
    // Three notches lead over 110 and 125 to 150 %, which is 19.5 pixels, rounded up to 20.
    QTest::newRow("Ctrl+wheel up") << "OutMemo" << QStringList {"wheel+1", "wheel+1", "wheel+1"} << 20;
    QTest::newRow("Ctrl+wheel down") << "InMemo" << QStringList {"wheel-1"} << 12;
    // The keyboard is on neither text pane, so both are expected to stay at 13 and the 0 in the
    // pixels column is not compared with anything.
    QTest::newRow("keys with the focus elsewhere")
        << "CheckListBox1" << QStringList {"Ctrl++", "Ctrl+-", "Ctrl++"} << 0;
}

// Applies the steps to one pane and checks that its font alone changed: the other pane keeps 13
// pixels, both keep their place, and the options list keeps its 15.
void TKeysTest::zoomChangesTheTextSizeOfThePaneWithTheFocus()
{
    QFETCH(QString, pane);
    QFETCH(QStringList, steps);
    QFETCH(int, pixels);
    Show();
    Prepare(WorkedExample, false);
    auto* focused = kindra::test::Part<QWidget>(*m_Form, qPrintable(pane));
    focused->setFocus();
    const QString before = Effect();
    for (const QString& step : steps) {
        // A step such as "wheel-1" carries its notches from the sixth character on. The event goes
        // to the viewport, the part of a scroll area that lies under the mouse pointer.
        if (step.startsWith(QLatin1String("wheel")))
            SendWheel(qobject_cast<QAbstractScrollArea*>(focused)->viewport(), step.mid(5).toInt());
        else
            Press(Key(step));
    }
    for (QWidget* other : QList<QWidget*> {Parts(*m_Form).InMemo, Parts(*m_Form).OutMemo}) {
        QCOMPARE(other->font().pixelSize(), other == focused ? pixels : 13);
        QCOMPARE(other->geometry(), QRect(8, 16, 297, 457));
    }
    // Nothing typed, nothing else changed.
    QCOMPARE(Effect(), before);
    QCOMPARE(Parts(*m_Form).CheckListBox1->font().pixelSize(), 15);
}

// Follows the difference between the font a person chose and the size shown by zooming. Two steps
// show 16 pixels, yet the chosen font stays at 13; after 20 is chosen, zooming starts again from
// 20, so one step gives 22 and Ctrl+0 returns to 20.
void TKeysTest::zoomKeepsTheFontSettingAndANewFontStartsAtFullSize()
{
    Show();
    Parts(*m_Form).InMemo->setFocus();
    Press(Key(QStringLiteral("Ctrl++")));
    Press(Key(QStringLiteral("Ctrl++")));
    QCOMPARE(Parts(*m_Form).InMemo->font().pixelSize(), 16);
    QCOMPARE(Parts(*m_Form).FontDialogIn->SelectedFont().pixelSize(), 13);
    // The dialog offers the chosen font, not the zoomed one; OK with 20 pixels makes
    // 20 pixels the pane's font, shown at full size, and zooming goes on from there.
    QString offered;
    // Takes the place of the recording runner from init: it notes the size the dialog starts with,
    // sets 20 and accepts. The noted text stays empty if the dialog was not run, which the
    // comparison below would show.
    m_Form->SetDialogRunner([&offered](QDialog& dialog) {
        auto& font = static_cast<kindra::TFontDialog&>(dialog);
        offered = QString::number(font.CurrentFont().pixelSize());
        kindra::test::Part<QSpinBox>(font, "FontSize")->setValue(20);
        // Stores the result that is handed back to the form, without an event loop of the dialog's
        // own.
        font.done(QDialog::Accepted);
        return font.result();
    });
    Parts(*m_Form).FontIn->click();
    QCOMPARE(offered, QStringLiteral("13"));
    QCOMPARE(Parts(*m_Form).InMemo->font().pixelSize(), 20);
    Parts(*m_Form).InMemo->setFocus();
    Press(Key(QStringLiteral("Ctrl++")));
    QCOMPARE(Parts(*m_Form).InMemo->font().pixelSize(), 22);
    Press(Key(QStringLiteral("Ctrl+0")));
    QCOMPARE(Parts(*m_Form).InMemo->font().pixelSize(), 20);
    QCOMPARE(Parts(*m_Form).FontDialogIn->SelectedFont().pixelSize(), 20);
}

// Rows are named after the control and not after its spoken name, since names such as "Save" and
// "Print" belong to two controls each. For the buttons the name is the tooltip without the key.
void TKeysTest::everyControlHasItsAccessibleName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    const struct {
        const char* Control;
        const char* Name;
    } rows[] = {
        {"InMemo", "Program"},
        {"OutMemo", "Log"},
        {"CheckListBox1", "Log Options"},
        {"CheckListBox2", "Watch"},
        {"StringGrid1", "Variables"},
        {"GroupBox1", "Input Memo"},
        {"GroupBox2", "Output Memo"},
        {"GroupBox3", "Log Options"},
        {"GroupBox4", "Watch"},
        {"GroupBox5", "Logo"},
        {"ToolButton1", "Change logo"},
        {"NewIn", "New"},
        {"OpenIn", "Open"},
        {"SaveIn", "Save"},
        {"PrintIn", "Print"},
        {"BackIn", "Background settings"},
        {"FontIn", "Font settings"},
        {"LineNumbers", "Line numbers"},
        {"Clear", "Clear"},
        {"SaveOut", "Save"},
        {"PrintOut", "Print"},
        {"BackOut", "Background settings"},
        {"FontOut", "Font settings"},
        {"Normalize", "Normalize"},
        {"Check", "Syntax check"},
        {"Execute", "Execute"},
        {"Step1", "Step-by-step"},
        {"Step2", "Stop step-by-step"},
        {"RunSlowly", "Run slowly"},
        {"Flowchart", "Flowchart"},
        {"Trace", "Trace"},
        {"Commands", "Commands"},
        {"Errors", "Errors"},
        {"About", "About"},
        {"FindText", "Find"},
        {"FindCase", "Match case"},
        {"FindNext", "Find next"},
        {"FindPrevious", "Find previous"},
        {"FindClose", "Close"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.Control) << row.Control << row.Name;
}

// Works on a form that is not shown; the accessible name does not depend on visibility.
void TKeysTest::everyControlHasItsAccessibleName()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(AccessibleName(kindra::test::Part<QWidget>(*m_Form, qPrintable(control))), name);
}

// Covers controls that the table above does not list, by going through the form's child widgets.
// Names are collected first, so one failure reports all the controls concerned.
void TKeysTest::everyControlTabReachesHasAName()
{
    Parts(*m_Form).FindBar->Open();
    QStringList unnamed;
    for (QWidget* control : m_Form->findChildren<QWidget*>()) {
        // The dialogs are windows of their own.
        if (control->window() == m_Form.get() && (control->focusPolicy() & Qt::TabFocus)
            && AccessibleName(control).isEmpty())
            unnamed << control->objectName() + " (" + control->metaObject()->className() + ")";
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// Reads the log through the accessible text interface. It presents the lines as one text joined by
// line breaks, with offsets counted in UTF-16 units, and the test checks reading, selecting and
// moving the caret in these terms.
void TKeysTest::outputPaneSpeaksItsLinesAndSelection()
{
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    // Line 1 holds a character beyond 16 bits, which counts two.
    const QStringList lines {
        "START OF LOG -> -1", QStringLiteral(u"при 😀 -> 1"), "vr[a] tp[dint] vl[5] -> 3", "END OF LOG -> -1"};
    for (const QString& line : lines)
        pane.AppendLine(line.toUtf8());
    pane.Sync();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    // Line breaks stand between the lines and not after the last one, just as join makes them.
    QCOMPARE(text->characterCount(), lines.join('\n').size());
    QCOMPARE(text->text(0, text->characterCount()), lines.join('\n'));

    pane.SelectLines(2, 2);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    // Offset of the third line: 18 units for the first line, 11 for the second, where the emoji
    // takes two, and a line break after each, which makes 31.
    const int lineTwo = static_cast<int>((lines[0] + '\n' + lines[1] + '\n').size());
    QCOMPARE(start, lineTwo);
    QCOMPARE(text->text(start, end), lines[2]);
    // The caret is on the focused line: a screen reader reads it whole.
    QCOMPARE(text->cursorPosition(), lineTwo);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), lines[2]);
    QCOMPARE(accessible->text(QAccessible::Value), lines[2]);
    QCOMPARE(text->textBeforeOffset(lineTwo, QAccessible::LineBoundary, &start, &end), lines[1]);
    QCOMPARE(text->textAfterOffset(lineTwo, QAccessible::LineBoundary, &start, &end), lines[3]);
    // Line two begins "vr[a] tp", so offset 7 in it is the letter p and the word around it starts
    // at 6. Brackets and spaces separate words.
    QCOMPARE(text->textAtOffset(lineTwo + 7, QAccessible::WordBoundary, &start, &end), QStringLiteral("tp"));
    QCOMPARE(start, lineTwo + 6);
    // 18 units, a line break and four characters before the emoji put it at 23. Asking at 24, in
    // the middle of its surrogate pair, must return the whole character and its start, not half of
    // it.
    const int emoji = static_cast<int>(lines[0].size() + 1 + lines[1].indexOf(QStringLiteral(u"😀")));
    QCOMPARE(text->textAtOffset(emoji + 1, QAccessible::CharBoundary, &start, &end), QStringLiteral(u"😀"));
    QCOMPARE(start, emoji);

    // A screen reader moves the caret and the selection; the pane selects whole lines.
    text->setCursorPosition(3);
    // Offset 3 lies inside the first line; placing the caret there selects that line as a whole.
    QCOMPARE(pane.SelectionFirst(), 0);
    QCOMPARE(pane.SelectionLast(), 0);
    // From 29, the last character of the second line, to 32, just behind the first character of
    // the third. Touching a line is enough, so both lines become selected whole.
    text->setSelection(0, lineTwo - 2, lineTwo + 1);
    QCOMPARE(pane.SelectionFirst(), 1);
    QCOMPARE(pane.SelectionLast(), 2);
    text->removeSelection(0);
    QVERIFY(!pane.HasSelection());
    QCOMPARE(text->selectionCount(), 0);

    // Clearing starts the count afresh.
    pane.Clear();
    pane.AppendLine("after");
    QCOMPARE(text->characterCount(), 5);
    QCOMPARE(text->text(0, 5), QStringLiteral("after"));
}

// Checks the way between text offsets and places on the screen in a long log, in both directions:
// a character's rectangle must lie in the viewport, and a point in that rectangle must lead back
// to the same offset.
void TKeysTest::outputPaneTellsWhereItsCharactersStand()
{
    kindra::TOutputView& pane = *Parts(*m_Form).OutMemo;
    for (int n = 0; n < 200000; ++n)
        pane.AppendLine("line " + QByteArray::number(n));
    pane.Sync();
    Show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    // The offset of line n: the lines before, each with its line break.
    int64_t offset = 0;
    // Adds up the 199990 lines before the one wanted, which comes to 2288770, well within the int
    // that the interface takes. The line is among the last ten, which are in view because the pane
    // shows its newest lines.
    for (int n = 0; n < 199990; ++n)
        offset += QStringLiteral("line %1").arg(n).size() + 1;
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(static_cast<int>(offset), QAccessible::LineBoundary, &start, &end),
        QStringLiteral("line 199990"));
    QCOMPARE(start, static_cast<int>(offset));
    // The third character of the line. The rectangle is in screen coordinates, which is why it is
    // mapped back before the comparison with the viewport.
    const QRect place = text->characterRect(static_cast<int>(offset) + 2);
    QVERIFY(place.isValid());
    QVERIFY(Parts(*m_Form).OutMemo->viewport()->rect().contains(
        Parts(*m_Form).OutMemo->viewport()->mapFromGlobal(place.topLeft())));
    // Just inside the character's left edge.
    QCOMPARE(text->offsetAtPoint(place.topLeft() + QPoint(1, place.height() / 2)), static_cast<int>(offset) + 2);
    // A line out of sight has no place on the screen.
    QVERIFY(!text->characterRect(3).isValid());
    // Offsets 3 to 4 are in the very first line, so the pane has to scroll from its end to its
    // beginning.
    text->scrollToSubstring(3, 4);
    QVERIFY(text->characterRect(3).isValid());
}

// The squares are numbered row by row, eight to a row, so Up and Down change the number by 8: Up
// gives 22 and Down twice gives 46. Square 31 is the last of its row, and further presses of Right
// stay on it instead of going on to 32.
void TKeysTest::colourSquaresAreChosenByKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("square");

    // Navy is square 30 of the eight by six: row 3, column 6.
    QTest::newRow("Right") << QList<int> {Qt::Key_Right} << 31;
    QTest::newRow("Left") << QList<int> {Qt::Key_Left} << 29;
    QTest::newRow("Up") << QList<int> {Qt::Key_Up} << 22;
    QTest::newRow("Down, Down") << QList<int> {Qt::Key_Down, Qt::Key_Down} << 46;
    QTest::newRow("Right stops at the edge") << QList<int> {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 31;
    QTest::newRow("Home") << QList<int> {Qt::Key_Home} << 0;
    QTest::newRow("End") << QList<int> {Qt::Key_End} << 47;
    // Cancelling leaves the pane's background as it was, which is navy, square 30.
    QTest::newRow("Escape cancels") << QList<int> {Qt::Key_Right, Qt::Key_Escape} << 30;
}

void TKeysTest::colourSquaresAreChosenByKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, square);
    // Ties the number 30, from which the expected squares are counted, to the colour itself. If
    // the palette were reordered, this line would fail first.
    QCOMPARE(kindra::TColourDialog::BasicColours()[30], QColor(0, 0, 128));
    Show();
    QString focus;
    // Runs inside the click on BackOut: it shows the dialog, types the keys and hands the result
    // back to the form. The name of the focused widget is kept for a check after the click.
    m_Form->SetDialogRunner([&](QDialog& dialog) {
        if (!ShowActive(dialog))
            return int {QDialog::Rejected};
        focus = QApplication::focusWidget()->objectName();
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        // Return accepts the choice. After Escape the dialog is closed already, and another key
        // would go to a different window.
        if (dialog.isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog.result();
    });
    Parts(*m_Form).BackOut->click();
    QCOMPARE(focus, QStringLiteral("ColourGrid"));
    QCOMPARE(
        Parts(*m_Form).OutMemo->Background(), kindra::TColourDialog::BasicColours()[static_cast<std::size_t>(square)]);
}

// Goes through the font dialog without the mouse. The order list receives the first focused
// control, the five that Tab reaches and the one Alt+S jumps to, seven names in all, and is
// compared after the dialog has closed.
void TKeysTest::fontDialogWorksByKeysAlone()
{
    Show();
    QStringList order;
    m_Form->SetDialogRunner([&](QDialog& dialog) {
        if (!ShowActive(dialog))
            return int {QDialog::Rejected};
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        order << QApplication::focusWidget()->objectName();
        for (int tab = 0; tab < 5; ++tab) {
            press(Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        press(Qt::Key_Down); // the colour after red
        press(Qt::Key_S, Qt::AltModifier); // to the size
        order << QApplication::focusWidget()->objectName();
        // Three single steps take the size from 13 to the 16 pixels expected below.
        for (int up = 0; up < 3; ++up)
            press(Qt::Key_Up);
        press(Qt::Key_K, Qt::AltModifier); // ticks strike-out, as a click does
        auto* strikeout = kindra::test::Part<QCheckBox>(dialog, "FontStrikeout");
        // A check box pressed through its Alt letter is clicked with a short animation and changes
        // a moment later. The loop waits for that up to 50 times 20 ms, one second, so that Return
        // does not accept the dialog too early.
        for (int wait = 0; wait < 50 && !strikeout->isChecked(); ++wait)
            QTest::qWait(20);
        press(Qt::Key_Return);
        return dialog.result();
    });
    Parts(*m_Form).FontOut->click();
    QCOMPARE(order,
        (QStringList {
            "FontFamily", "FontStyle", "FontSize", "FontStrikeout", "FontUnderline", "FontColour", "FontSize"}));
    const QFont font = Parts(*m_Form).OutMemo->font();
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY(font.strikeOut());
    QVERIFY(!font.underline());
    QCOMPARE(Parts(*m_Form).OutMemo->TextColour(), QColor(0, 255, 0)); // lime, after red
}

// Generates the main function with a QApplication. The generated moc code is included after it
// because the class with Q_OBJECT is declared in a source file; it needs only the class
// declaration, so test functions may still be defined further down.
QTEST_MAIN(TKeysTest)
#include "KeysTest.moc"

// The Trace and Flowchart windows answer the commands' keys as the main window does,
// locked as its buttons are, and Escape or Ctrl+W closes them with the keyboard going
// back to the main window.
void TKeysTest::commandKeysWorkInTheOtherWindowsWithTheirLocks_data()
{
    // The columns are the key that opens the window, the window's object name and the key that
    // closes it, so both windows are tried with both ways of closing.
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closes");
    QTest::newRow("Trace, Escape") << "F6" << "TraceWindow" << "Esc";
    QTest::newRow("Trace, Ctrl+W") << "F6" << "TraceWindow" << "Ctrl+W";
    QTest::newRow("Flowchart, Escape") << "F9" << "FlowchartWindow" << "Esc";
    QTest::newRow("Flowchart, Ctrl+W") << "F9" << "FlowchartWindow" << "Ctrl+W";
}

// Opens a second window by key and gives it the keyboard. From there it runs the program, opens a
// walk, tries two locked keys and stops the walk, then closes the window and checks that the main
// form answers again. The log in the main form serves as evidence throughout.
void TKeysTest::commandKeysWorkInTheOtherWindowsWithTheirLocks()
{
    QFETCH(QString, opens);
    QFETCH(QString, window);
    QFETCH(QString, closes);
    Show();
    Parts(*m_Form).InMemo->setPlainText(WorkedExample.join('\n'));
    Parts(*m_Form).InMemo->setFocus();
    Press(Key(opens));
    auto* other = m_Form->findChild<QWidget*>(window);
    QVERIFY(other != nullptr && other->isVisible());
    // The window manager's part: the window asked to be active becomes active.
    QApplication::setActiveWindow(other);
    QVERIFY(QTest::qWaitForWindowActive(other));
    // From here on Press reaches the second window, because the focused widget lies in it; without
    // this the keys would go on testing the main form.
    QVERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == other);

    // Execute from the other window writes the run's log.
    Press(Key(QStringLiteral("F5")));
    const kindra::TOutputView& log = *Parts(*m_Form).OutMemo;
    QVERIFY(log.LineCount() > 0);
    QVERIFY(log.Line(log.LineCount() - 1).startsWith(QStringLiteral("END OF LOG")));
    // A walk opened there locks Execute's key there as in the main window.
    Press(Key(QStringLiteral("F8")));
    QVERIFY(m_Form->Workspace().WalkOpen());
    // Counted after F8. A run or a syntax check would add lines to the log, so an unchanged count
    // shows that both keys were ignored.
    const int64_t lines = log.LineCount();
    Press(Key(QStringLiteral("F5")));
    Press(Key(QStringLiteral("F7")));
    QCOMPARE(log.LineCount(), lines);
    QVERIFY(m_Form->Workspace().WalkOpen());
    // Escape belongs to the window there: Shift+F8 stops the walk.
    Press(Key(QStringLiteral("Shift+F8")));
    QVERIFY(!m_Form->Workspace().WalkOpen());

    Press(Key(closes));
    QVERIFY(!other->isVisible());
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    QVERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == m_Form.get());
    // The main window's keys work again at once: the check writes its log.
    const int64_t before = log.LineCount();
    Press(Key(QStringLiteral("F7")));
    QVERIFY(log.LineCount() > before);
}

// Checks that the trace table does not hold on to the keyboard and that Return and Space both lead
// from a row to its program line. The program is executed first so that the table has rows.
void TKeysTest::traceTableLetsTabOutAndEnterSelectsTheLine()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(WorkedExample.join('\n'));
    Parts(*m_Form).Execute->click();
    Press(Key(QStringLiteral("F6")));
    auto* trace = m_Form->findChild<QWidget*>(QStringLiteral("TraceWindow"));
    QApplication::setActiveWindow(trace);
    QVERIFY(QTest::qWaitForWindowActive(trace));
    auto* table = trace->findChild<QTableView*>(QStringLiteral("TraceTable"));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, 0));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Putting the cursor back to the start removes the selection made in the round before, so
        // Space has to make its own.
        Parts(*m_Form).InMemo->moveCursor(QTextCursor::Start);
        QTest::keyClick(table, key);
        // Row 1 of the trace is line 4 ("a:=5"), selected in the input pane.
        QCOMPARE(Parts(*m_Form).InMemo->textCursor().selectedText(), QStringLiteral("a:=5"));
    }
    // Tab leaves the table: the window's buttons are reachable.
    QStringList reached;
    // Six presses are enough to come past the save button; its exact place in the order is left
    // open.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QVERIFY2(reached.contains(QStringLiteral("TraceSaveCsv")), qPrintable(reached.join(' ')));
}

// Works on plain rectangles, without real windows. An empty taken rectangle means no other window
// is open, and mainAfter differs from main only where the main window has to move.
void TKeysTest::otherWindowsOpenBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("taken");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QRect>("mainAfter");
    // Ends at x = 1200. The second window is expected at 1208 in the first row, so the gap between
    // two windows is 8 pixels.
    const QRect main(400, 100, 800, 580);
    // A window of 480 x 560 wanted, 240 x 200 at the least, right before left.
    QTest::newRow("room on the right") << QRect(0, 0, 1920, 1080) << main << QRect() << QRect(1208, 100, 480, 560) << main;
    // The right side is taken from y = 100 to 400, so the window goes below that with the same
    // gap, to 408, and ends at 968, still on the screen.
    QTest::newRow("the right taken at the top: under the other window")
        << QRect(0, 0, 1920, 1080) << main << QRect(1208, 100, 480, 300) << QRect(1208, 408, 480, 560) << main;
    // Only 0 pixels remain on the right, while on the left 500 - 8 - 480 leaves the window at x =
    // 12.
    QTest::newRow("no room on the right: the left")
        << QRect(0, 0, 1300, 1080) << QRect(500, 100, 800, 580) << QRect() << QRect(12, 100, 480, 560)
        << QRect(500, 100, 800, 580);
    // Beside the main window there are 192 pixels on the right and 392 on the left, too few for
    // 480. Moved to x = 0, it leaves room from 808 to 1288.
    QTest::newRow("room whole only with the main window moved: it moves")
        << QRect(0, 0, 1400, 800) << main << QRect() << QRect(808, 100, 480, 560) << QRect(0, 100, 800, 580);
    // 800 + 8 + 480 is 1288, more than the screen's 1200, so moving would not help. The window
    // gets the remaining 392 pixels, which is above the minimum of 240.
    QTest::newRow("room whole nowhere: smaller beside it")
        << QRect(0, 0, 1200, 800) << QRect(0, 100, 800, 580) << QRect() << QRect(808, 100, 392, 560)
        << QRect(0, 100, 800, 580);
    // 1280 x 900 with the window centred: 247 pixels on either side.
    QTest::newRow("room only with the main window moved: it moves to the far edge")
        << QRect(0, 0, 1280, 900) << QRect(247, 180, 785, 570) << QRect() << QRect(793, 180, 480, 560)
        << QRect(0, 180, 785, 570);
    // Moving the main window to the left would push it over the window already there, from 7 to
    // 487. It stays where it is, and the new window is laid exactly over the other one.
    QTest::newRow("the other window where the main one would move: over the other one")
        << QRect(0, 0, 1280, 900) << QRect(495, 180, 785, 570) << QRect(7, 180, 480, 560)
        << QRect(7, 180, 480, 560) << QRect(495, 180, 785, 570);
    // The main window fills the screen, so an overlap cannot be avoided; the new window is put at
    // the right edge, 1000 - 480 = 520.
    QTest::newRow("no room beside it: inside the screen at its edge")
        << QRect(0, 0, 1000, 700) << QRect(0, 0, 1000, 700) << QRect() << QRect(520, 0, 480, 560)
        << QRect(0, 0, 1000, 700);
}

// Asks for the placement with the sides in the order right, left, below, above and checks both
// resulting rectangles. Beyond the expected values it keeps two general rules: both windows stay
// on the screen, and they do not overlap unless the main window fills it.
void TKeysTest::otherWindowsOpenBesideTheMainWindow()
{
    using kindra::TSide;
    QFETCH(QRect, screen);
    QFETCH(QRect, main);
    QFETCH(QRect, taken);
    QFETCH(QRect, expected);
    QFETCH(QRect, mainAfter);
    const kindra::TPlacement place = kindra::PlaceSecondary(QSize(480, 560), QSize(240, 200), main, screen, taken,
        {TSide::Right, TSide::Left, TSide::Below, TSide::Above});
    QCOMPARE(place.Window, expected);
    QCOMPARE(place.Main, mainAfter);
    QVERIFY(screen.contains(place.Window));
    QVERIFY(screen.contains(place.Main));
    if (main != screen)
        QVERIFY(!place.Window.intersects(place.Main));
}

// Checks two things about the undo history of the input pane: loading a file is not a step that
// can be undone, and typed text can be redone by either of two keys.
void TKeysTest::ctrlYRedoesAndTheFileAtStartIsWhereUndoBegins()
{
    Show();
    // The file the window starts with: Undo does not empty the pane.
    const QString program = m_Folder->filePath("start.kdf");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written with CR LF and a final line break. The pane shows plain line feeds and no empty line
    // at the end, as the comparison below expects.
    file.write("var\r\na:dint\r\nbegin\r\nend.\r\n");
    file.close();
    m_Form->OpenProgramFile(program);
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    pane.setFocus();
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nend."));
    Press(Key(QStringLiteral("Ctrl+Z")));
    QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nend."));

    // Typed, undone, redone by Ctrl+Y as by Ctrl+Shift+Z.
    pane.moveCursor(QTextCursor::End);
    // One typed letter gives the history its first step.
    QTest::keyClicks(&pane, "x");
    // Each round starts and ends with the "x" in place, so the second key finds the same state as
    // the first.
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        Press(Key(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nend."));
        Press(Key(QLatin1String(redo)));
        QCOMPARE(pane.toPlainText(), QStringLiteral("var\na:dint\nbegin\nend.x"));
    }
}
