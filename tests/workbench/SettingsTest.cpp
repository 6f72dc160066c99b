/*
 * Starts real main windows on settings files in a temporary folder and checks what they read, show
 * and write back. A typical test writes a file, gets a window from Start(), works its controls,
 * closes it so that the values are saved, then starts a second window on the same file. Start()
 * makes Answer() the window's dialog runner, so dialogs are settled by the members a test sets
 * beforehand, and their names and texts are collected for comparison. Notices() and WindowMenu()
 * read what the application has open at that moment. init() and cleanup() give each test and data
 * row fresh state, so no row depends on another.
 */
#include "tests/support/FormParts.h"
#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/panes/PaneZoom.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/settings/WindowPlaces.h"
#include "workbench/window/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The settings the window remembers from one start to the next: written and read back,
// a file that is hostile value by value or as a whole, the reset, the language choice
// and the recent files. Every window here keeps its settings in a file of the test's
// own folder; the test program's XDG_CONFIG_HOME is a fresh folder too
// (TestStateFolder.cpp).

using kindra::TMainForm;
using kindra::TSettingsFile;
using Parts = kindra::test::TFormParts;

namespace {

// Opening with WriteOnly alone empties a file that is already there. The QFile closes as the
// function returns, which flushes its buffer, so a window started afterwards finds the bytes on
// disk.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// grab() paints the widget with its children into a pixmap and does not need it to be on the
// screen, so windows that were never shown can be compared. QImage equality is pixel by pixel.
QImage Picture(QWidget& window) { return window.grab().toImage(); }

// `pane` is the object name of the zoom part, such as "InMemoZoom", not that of the pane itself.
int Zoom(const QObject& form, const char* pane)
{
    return kindra::test::Part<kindra::TPaneZoom>(form, pane)->Percent();
}

// The five ticks in the order of the list. In the settings file item 0 is Log/Headers and item 2
// is Log/Assignments, so Assignments=false alone gives true, true, false, true, true.
QList<bool> LogOptions(const TMainForm& form)
{
    QList<bool> ticked;
    for (int item = 0; item < 5; ++item)
        ticked << Parts(form).CheckListBox1->Checked(item);
    return ticked;
}

// The keys the settings file holds.
QStringList Keys(const QString& path)
{
    // A QSettings of its own for each call. allKeys() joins section and key with a slash, as in
    // "Elsewhere/Colour", and gives an empty list when there is no file, so an empty result does
    // not tell a missing file from an empty one.
    QSettings settings(path, QSettings::IniFormat);
    return settings.allKeys();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as around each plain test, so a
// row may wreck its settings file as it likes. The windows are locals of the tests and are gone
// before cleanup() removes the folder.
class TSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theStandardPlaceIsUnderXdgConfigHome();
    void aStartWithoutSettingsIsTheLaidOutWindowToThePixel_data();
    void aStartWithoutSettingsIsTheLaidOutWindowToThePixel();
    void settingsAreRememberedFromOneStartToTheNext();
    void hostileValuesAreIgnoredOneByOneWithOneNotice_data();
    void hostileValuesAreIgnoredOneByOneWithOneNotice();
    void linesThatAreNoSettingsArePassedOverWithOneNotice();
    void aFileThatIsNoSettingsFileIsLeftAlone_data();
    void aFileThatIsNoSettingsFileIsLeftAlone();
    void resetGivesBackTheLaidOutWindow();
    void resetIsLockedAsNewIs();
    void theLanguageChosenIsForTheNextStart();
    void recentFilesAreTheLatestOpenedOrSaved();
    void aRecentFileOpensAsOpenDoes();
    void placesAreKeptOnAScreen_data();
    void placesAreKeptOnAScreen();
    void secondaryWindowsArePutWhereTheLearnerLeftThem();

private:
    // A window that remembers its settings in the file `name` of the test's folder.
    std::unique_ptr<TMainForm> Start(const QString& name = QStringLiteral("kindra.conf"));
    int Answer(QDialog& dialog);
    QString Path(const QString& name) const { return m_Folder->filePath(name); }
    // The notices the windows opened so far, as their texts.
    QStringList Notices(const char* name = "SettingsNotice") const;
    // The window's context menu, opened from the keyboard over its background; the
    // entry named `choose` is triggered from it when it is given.
    QStringList WindowMenu(TMainForm& form, const QString& choose = {});

    // Made anew by init() and deleted with its contents by cleanup(). Path() dereferences it, so
    // it may be used only between the two.
    std::unique_ptr<QTemporaryDir> m_Folder;
    // The working folder from before the test, which cleanup() goes back to.
    QString m_StartFolder;
    std::vector<std::unique_ptr<TMainForm>> m_Forms;
    // The object name of each dialog that reached Answer(), in order, whether it was accepted or
    // cancelled. An empty list proves that no question was asked.
    QStringList m_Dialogs;
    // The texts of the message boxes that went through Answer(), without the reset question.
    // Notices that do not go through the dialog runner are found with Notices() instead.
    QStringList m_Boxes;
    // The button the reset question is answered with. Reset is the default, and a test sets Cancel
    // to see that nothing changes.
    QMessageBox::StandardButton m_Reset = QMessageBox::Reset;
    // The file chosen in the next file dialog. Empty means that the dialog is cancelled.
    QString m_FileAnswer;
};

void TSettingsTest::initTestCase()
{
    // An English desktop, whatever the machine's: the language notices depend on it.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    // LANG is the last of these variables to be consulted and decides only when the others are
    // unset, so clearing them has to go with setting it.
    qputenv("LANG", "C.UTF-8");
}

// The start folder has to be noted before the working folder changes. With the working folder
// moved too, a relative file name resolves inside the test's folder and not wherever the test
// program was started.
void TSettingsTest::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    m_StartFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Folder->path()));
    m_Dialogs.clear();
    m_Boxes.clear();
    m_Reset = QMessageBox::Reset;
    m_FileAnswer.clear();
}

// A message box still open would be counted by Notices() in the next test, so it is deleted here.
// topLevelWidgets() returns a list of its own, which deleting a widget does not change under the
// loop. The working folder is left before m_Folder is reset, since that deletes it and the process
// would otherwise stand in a folder that no longer exists.
void TSettingsTest::cleanup()
{
    for (QWidget* notice : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(notice) != nullptr)
            delete notice;
    }
    m_Forms.clear();
    QDir::setCurrent(m_StartFolder);
    m_Folder.reset();
}

// The dialog runner is set before the settings are read, so that a dialog opened on the way is
// answered and does not wait for a user. `name` is taken relative to the test's folder and may lie
// in a subfolder. "en" is given as the language the window was built in, which is why choosing
// English later brings no language notice.
std::unique_ptr<TMainForm> TSettingsTest::Start(const QString& name)
{
    auto form = std::make_unique<TMainForm>();
    form->SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    form->RememberSettings(std::make_unique<TSettingsFile>(Path(name)), QStringLiteral("en"));
    // The notice comes once the event loop turns.
    QCoreApplication::processEvents();
    return form;
}

// Settles a dialog without a user and returns its result code. The name is noted before anything
// else, so a cancelled dialog is on record too. The reset question returns before m_Boxes is
// filled, which keeps that list to boxes that only inform.
int TSettingsTest::Answer(QDialog& dialog)
{
    m_Dialogs << dialog.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (box->objectName() == QLatin1String("ResetQuestion"))
            return m_Reset;
        m_Boxes << box->text();
        return QMessageBox::Ok;
    }
    if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
        if (m_FileAnswer.isEmpty())
            return QDialog::Rejected;
        // The name goes in first and done() then closes the dialog as its OK would. The dialog's
        // own result() is passed on, not a fixed Accepted, so that whatever done() settles on is
        // what the window gets.
        files->selectFile(m_FileAnswer);
        files->done(QDialog::Accepted);
        return files->result();
    }
    // The font and colour dialogs: OK on what the test set as their current choice.
    dialog.done(QDialog::Accepted);
    return QDialog::Accepted;
}

// Searches the whole application and not one window, so a box left by an earlier window is counted
// as well. Tests that start a second window therefore delete the first one's boxes before they ask
// again.
QStringList TSettingsTest::Notices(const char* name) const
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->objectName() == QLatin1String(name))
            texts << box->text();
    }
    return texts;
}

// The entries come back as object names with " (disabled)" and " (ticked)" added in that order.
// They show the menu as it opened: an entry's state is noted before `choose` is triggered, so a
// tick that the choice sets is seen only by opening the menu again.
QStringList TSettingsTest::WindowMenu(TMainForm& form, const QString& choose)
{
    QStringList entries;
    // Opening the menu holds sendEvent() below until the menu closes, so the work is queued first
    // and runs inside the menu's own event loop. The lambda refers to locals of this function,
    // which is sound only because it has run by the time sendEvent() returns.
    QTimer::singleShot(0, &form, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QList<QAction*> actions = menu->actions();
        // The list grows while it is walked: the entries of each submenu are appended and reached
        // later in the same loop, nested submenus included. Hence the index and the size() read
        // anew each time, where iterators could be invalidated by the append.
        for (int i = 0; i < actions.size(); ++i) {
            if (QMenu* sub = actions[i]->menu())
                actions << sub->actions();
        }
        for (QAction* action : actions) {
            // Separators and other actions without a name are passed over. This also keeps an
            // empty `choose` from matching one of them.
            if (action->objectName().isEmpty())
                continue;
            entries << action->objectName() + (action->isEnabled() ? "" : " (disabled)")
                    + (action->isChecked() ? " (ticked)" : "");
            if (action->objectName() == choose)
                action->trigger();
        }
        // Ends the menu's event loop. Without it sendEvent() would not come back and the test
        // would hang.
        menu->close();
    });
    // Over the logo's group box, which has no menu of its own.
    QWidget* background = Parts(form).GroupBox5;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), background->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(background, &event);
    return entries;
}

void TSettingsTest::theStandardPlaceIsUnderXdgConfigHome()
{
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Checked before the path itself, so that a run without its own XDG_CONFIG_HOME fails here and
    // does not take the user's real configuration folder for the test's.
    QVERIFY2(home.contains(QLatin1String("kindra-test-state-")), qPrintable(home));
    QCOMPARE(TSettingsFile::StandardPath(), home + "/kindra/kindra.conf");
}

void TSettingsTest::aStartWithoutSettingsIsTheLaidOutWindowToThePixel_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file at all
    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("an empty file") << QByteArray("");
    QTest::newRow("keys of no one's") << QByteArray("[Elsewhere]\nColour=#ffffff\n");
    // Values equal to the laid-out ones count as no settings: the picture is the same and closing
    // takes them out, so that no key is left although the file stays.
    QTest::newRow("the laid-out values themselves")
        << QByteArray("[Input]\nFont=Courier New\nFontPixels=13\nZoom=100\nLineNumbers=true\nKeywordColours=false\n"
                      "TypingHelp=false\n[Log]\nHeaders=true\n");
}

void TSettingsTest::aStartWithoutSettingsIsTheLaidOutWindowToThePixel()
{
    QFETCH(QByteArray, file);
    if (!file.isNull())
        QVERIFY(WriteBytes(Path("kindra.conf"), file));
    // Never given a settings file, so it shows what the program lays out by itself. Being built in
    // the same process, it has the same fonts and style as the started window, which is what makes
    // a comparison to the pixel possible.
    TMainForm laidOut;
    const std::unique_ptr<TMainForm> started = Start();

    QCOMPARE(started->size(), laidOut.size());
    QCOMPARE(Picture(*started), Picture(laidOut));
    QCOMPARE(Notices(), QStringList {});
    QVERIFY(!Parts(*started).TraceWindow->isVisible());

    // Closing writes no value: none differs from the laid-out window's.
    QVERIFY(started->close());
    // Closing neither creates a file where there was none nor removes one that was there. Keys in
    // sections the window does not know stay as they are, as the Elsewhere row shows.
    QCOMPARE(QFileInfo::exists(Path("kindra.conf")), !file.isNull());
    if (file.contains("Elsewhere"))
        QCOMPARE(Keys(Path("kindra.conf")), QStringList {"Elsewhere/Colour"});
    else
        QCOMPARE(Keys(Path("kindra.conf")), QStringList {});
}

// The first window lives in a block of its own, so it is closed and destroyed before the second
// reads the file. Nothing but the file can carry a value across.
void TSettingsTest::settingsAreRememberedFromOneStartToTheNext()
{
    {
        const std::unique_ptr<TMainForm> form = Start();
        const Parts parts(*form);
        QFont font = parts.FontDialogIn->SelectedFont();
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(17);
        font.setBold(true);
        // The choice is put into the dialog before the click, because Answer() accepts the dialog
        // at once and leaves no moment to choose in it. The colours below are set the same way.
        parts.FontDialogIn->SetCurrent(font, QColor(0, 255, 0));
        parts.FontIn->click();
        parts.ColorDialogBackOut->SetCurrentColour(QColor(0, 0, 0));
        parts.BackOut->click();
        parts.CheckListBox1->SetChecked(1, false);
        parts.CheckListBox1->SetChecked(3, false);
        parts.CheckListBox2->SetChecked(0, false);
        parts.LineNumbers->click();
        kindra::test::Part<QToolButton>(*form, "KeywordColours")->click();
        kindra::test::Part<QToolButton>(*form, "TypingHelp")->click();
        kindra::test::Part<kindra::TPaneZoom>(*form, "OutMemoZoom")->ZoomIn();
        kindra::test::Part<QAction>(*form, "SlowerAction")->trigger();
        // The first call checks that the entry starts unticked and the second triggers it, so the
        // tick found after the restart comes from the file and not from the layout.
        QVERIFY(!WindowMenu(*form).contains("CompleteKeywords (ticked)"));
        WindowMenu(*form, QStringLiteral("CompleteKeywords"));
        QVERIFY(form->close());
    }
    const std::unique_ptr<TMainForm> next = Start();
    const Parts parts(*next);
    QCOMPARE(Notices(), QStringList {});
    QVERIFY(WindowMenu(*next).contains("CompleteKeywords (ticked)"));
    QCOMPARE(parts.InMemo->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(parts.InMemo->font().pixelSize(), 17);
    QVERIFY(parts.InMemo->font().bold());
    QCOMPARE(parts.InMemo->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The font dialog starts from the font remembered, as from one accepted.
    QCOMPARE(parts.FontDialogIn->SelectedFont(), parts.InMemo->font());
    QCOMPARE(parts.ColorDialogBackOut->SelectedColour(), QColor(0, 0, 0));
    QCOMPARE(parts.OutMemo->palette().color(QPalette::Base), QColor(0, 0, 0));
    // Items 1 and 3 were unticked before the close and the others left alone, so both a lost value
    // and one stored under a neighbour's key would show here.
    QCOMPARE(LogOptions(*next), (QList<bool> {true, false, true, false, true}));
    QVERIFY(!parts.CheckListBox2->Checked(0));
    QVERIFY(!parts.InMemo->LineNumbersShown());
    QVERIFY(!parts.LineNumbers->isChecked());
    QVERIFY(kindra::test::Part<QToolButton>(*next, "KeywordColours")->isChecked());
    QVERIFY(kindra::test::Part<QToolButton>(*next, "TypingHelp")->isChecked());
    QVERIFY(parts.InMemo->StructuresShown());
    QCOMPARE(Zoom(*next, "OutMemoZoom"), 110);
    QCOMPARE(Zoom(*next, "InMemoZoom"), 100);
    // Run slowly at one press a second, a step below the laid-out two.
    QCOMPARE(kindra::test::Part<kindra::TSlowRun>(*next, "SlowRun")->Speed(), 10);
    // The output pane's font is the laid-out one, shown at 110 %.
    QCOMPARE(kindra::test::Part<kindra::TPaneZoom>(*next, "OutMemoZoom")->PaneFont(),
        parts.FontDialogOut->SelectedFont());
}

void TSettingsTest::hostileValuesAreIgnoredOneByOneWithOneNotice_data()
{
    QTest::addColumn<QByteArray>("values");
    // The keys in the order the notice names them, which need not be the file's. In the colours
    // row Background comes before TextColour in the file, but the notice names Input/TextColour
    // first.
    QTest::addColumn<QStringList>("ignored");

    const auto row = [](const char* name, const char* values, const QStringList& ignored) {
        QTest::newRow(name) << QByteArray(values) << ignored;
    };
    row("a font of 10,000 pixels", "[Input]\nFontPixels=10000\n", {"Input/FontPixels"});
    row("a font of no pixels", "[Output]\nFontPixels=0\n", {"Output/FontPixels"});
    row("a number too large for any integer", "[Input]\nFontPixels=99999999999999999999999\n", {"Input/FontPixels"});
    row("no number", "[Input]\nFontPixels=13px\nZoom=\n", {"Input/FontPixels", "Input/Zoom"});
    // 133 is a proper number within reach of the zoom but not one of its steps, and it is refused
    // rather than rounded. The speed of 7 below is the same case: it lies between two steps.
    row("a zoom between the steps", "[Output]\nZoom=133\n", {"Output/Zoom"});
    row("a speed between the slider's steps", "[RunSlowly]\nSpeed=7\n", {"RunSlowly/Speed"});
    row("a speed beyond the fastest", "[RunSlowly]\nSpeed=5000\n", {"RunSlowly/Speed"});
    // One colour name, which Qt itself would accept, one value with five digits and one with
    // letters that are no hexadecimal digits.
    row("colours that are no colours", "[Input]\nBackground=red\nTextColour=#12345\n[Output]\nBackground=#gg0000\n",
        {"Input/TextColour", "Input/Background", "Output/Background"});
    // Flags are matched exactly: neither 1 nor TRUE in capitals passes for true.
    row("flags that are neither true nor false", "[Log]\nHeaders=yes\nResults=1\n[Watch]\nEnable=TRUE\n",
        {"Log/Headers", "Log/Results", "Watch/Enable"});
    row("a completion switch that is no flag", "[Input]\nCompleteKeywords=on\n", {"Input/CompleteKeywords"});
    // QSettings decodes text that starts with @Rect or @Variant into a typed value, so what the
    // window gets here is no plain string, although the file is text.
    row("values of other types", "[Input]\nFont=@Rect(1 2 3 4)\nBold=@Variant(\\0\\0\\0\\x1\\x1)\n",
        {"Input/Font", "Input/Bold"});
    row("a face of blanks", "[Input]\nFont=\"   \"\n", {"Input/Font"});
    // The bytes belong to a temporary that lives until the end of this statement. That is long
    // enough, as `row` copies them into the table.
    row("a face of 5,000 letters", QByteArray("[Input]\nFont=" + QByteArray(5000, 'x') + "\n").constData(),
        {"Input/Font"});
    row("a language the window does not speak", "[Window]\nLanguage=xx\n", {"Window/Language"});
    row("negative sizes", "[TraceWindow]\nLeft=10\nTop=10\nWidth=-300\nHeight=-200\n",
        {"TraceWindow/Width", "TraceWindow/Height"});
    // The notice names the keys that are absent, not the two that are present. In the next row all
    // four numbers are fine by themselves and only the place they make is not, so the section is
    // named as a whole.
    row("a place without its size", "[FlowchartWindow]\nLeft=10\nTop=10\n",
        {"FlowchartWindow/Width", "FlowchartWindow/Height"});
    row("a place off every screen", "[TraceWindow]\nLeft=900000\nTop=900000\nWidth=300\nHeight=200\n",
        {"TraceWindow"});
    // QSettings numbers array entries from 1 and reads the backslash in a key as a slash, so the
    // first entry is reported as RecentFiles/1/Path. The second, with an absolute path, is not
    // reported.
    row("a recent file named relatively", "[RecentFiles]\nsize=2\n1\\Path=prog.kdf\n2\\Path=/home/a.kdf\n",
        {"RecentFiles/1/Path"});
    row("a thousand recent files", "[RecentFiles]\nsize=1000\n", {"RecentFiles/size"});
}

// Each row's text opens a section of its own, so [Good] stays empty. A section that then comes
// twice, such as [Output] or [Log], is read by QSettings as one, which puts the good values right
// beside the hostile ones of the same section.
void TSettingsTest::hostileValuesAreIgnoredOneByOneWithOneNotice()
{
    QFETCH(QByteArray, values);
    QFETCH(QStringList, ignored);
    // Beside the hostile values, good ones, which are used all the same.
    QVERIFY(WriteBytes(
        Path("kindra.conf"), "[Good]\n" + values + "\n[Output]\nTextColour=#ffffff\n[Log]\nAssignments=false\n"));

    const std::unique_ptr<TMainForm> form = Start();

    const QStringList notices = Notices();
    QCOMPARE(notices.size(), 1);
    // The colon before the list and the full stop after it pin down the whole list: a key too many
    // or one missing fails as surely as a wrong one.
    QVERIFY2(notices[0].endsWith(": " + ignored.join(", ") + "."), qPrintable(notices[0]));
    QVERIFY2(notices[0].contains(Path("kindra.conf")), qPrintable(notices[0]));
    const Parts parts(*form);
    QCOMPARE(parts.FontDialogOut->SelectedColour(), QColor(255, 255, 255));
    QCOMPARE(LogOptions(*form), (QList<bool> {true, true, false, true, true}));
    // Every hostile value left its control as laid out, inside the screen.
    QCOMPARE(parts.InMemo->font().pixelSize(), 13);
    QCOMPARE(parts.OutMemo->font().pixelSize(), 13);
    QCOMPARE(parts.InMemo->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(parts.InMemo->palette().color(QPalette::Base), QColor(0, 0, 128));
    QCOMPARE(Zoom(*form, "InMemoZoom"), 100);
    QCOMPARE(Zoom(*form, "OutMemoZoom"), 100);
    QCOMPARE(kindra::test::Part<kindra::TSlowRun>(*form, "SlowRun")->Speed(), kindra::TSlowRun::LaidOutSpeed);
    QVERIFY(parts.CheckListBox1->Checked(0));
    QVERIFY(parts.CheckListBox2->Checked(0));
    parts.Trace->click();
    parts.Flowchart->click();
    // Both windows are opened in every row, so the rows with impossible places are tested by where
    // the windows really land. frameGeometry() counts the title bar and borders, which have to be
    // on the screen too.
    for (QWidget* window : {static_cast<QWidget*>(parts.TraceWindow), static_cast<QWidget*>(parts.FlowchartWindow)}) {
        QVERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1 x %2").arg(window->x()).arg(window->y())));
    }
    // The next start says nothing: the values the window writes back are its own.
    QVERIFY(form->close());
    for (QWidget* notice : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(notice) != nullptr)
            delete notice;
    }
    const std::unique_ptr<TMainForm> next = Start();
    QCOMPARE(Notices(), QStringList {});
    // These sections held nothing but hostile values, and a window that was opened but not moved
    // stores no place, so no key may be left in them. Output and Log are not in the filter because
    // their good values are kept.
    QCOMPARE(Keys(Path("kindra.conf")).filter(QRegularExpression("^(Input|TraceWindow|FlowchartWindow|Window)/")),
        QStringList {});
}

// The length is passed with the text because it holds two zero bytes, and a QByteArray made from
// the literal alone would end at the first of them. 65 counts up to the last line break and has to
// be changed along with the text.
void TSettingsTest::linesThatAreNoSettingsArePassedOverWithOneNotice()
{
    // Bytes of no text, a section that never closes, a line without a key: QSettings
    // reads what it can, and the values among them are used.
    QVERIFY(WriteBytes(Path("kindra.conf"),
        QByteArray("\x01\x02\xff\xfe garbage\n[Input\n=x\n\0\0\n[Output]\nZoom=150\n[Watch]\nEnable=false\n", 65)));

    const std::unique_ptr<TMainForm> form = Start();

    const QStringList notices = Notices();
    QCOMPARE(notices.size(), 1);
    // No key can be named for such lines, so the notice speaks of lines and does not end in a list
    // as in the test before.
    QVERIFY2(notices[0].contains("holds lines that are no settings"), qPrintable(notices[0]));
    QCOMPARE(Zoom(*form, "OutMemoZoom"), 150);
    QVERIFY(!Parts(*form).CheckListBox2->Checked(0));
    // Written back, the file holds the window's values alone, and the next start says
    // nothing.
    QVERIFY(form->close());
    for (QWidget* notice : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(notice) != nullptr)
            delete notice;
    }
    const std::unique_ptr<TMainForm> next = Start();
    QCOMPARE(Notices(), QStringList {});
    QCOMPARE(Zoom(*next, "OutMemoZoom"), 150);
}

void TSettingsTest::aFileThatIsNoSettingsFileIsLeftAlone_data()
{
    // `kind` picks the setup in the test below, and `because` is the reason the notice has to
    // give, word for word.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("because");
    QTest::newRow("a folder in its place") << "folder" << "it is a folder";
    QTest::newRow("a file of 100 MB") << "huge" << "it is larger than 1 MB";
    // A pipe no one writes would hold the start up for ever.
    QTest::newRow("a pipe") << "pipe" << "it is not a plain file";
    QTest::newRow("a link to a device") << "device" << "it is not a plain file";
    QTest::newRow("a file without read permission") << "unreadable" << "it cannot be read: Permission denied";
    QTest::newRow("a folder that cannot be entered") << "locked folder" << "it cannot be reached: Permission denied";
}

void TSettingsTest::aFileThatIsNoSettingsFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, because);
    const QByteArray name = QFile::encodeName(Path("kindra.conf"));
    QString file = Path("kindra.conf");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_Folder->path()).mkdir("kindra.conf"));
    } else if (kind == QLatin1String("huge")) {
        QVERIFY(WriteBytes(file, "[Input]\nFontPixels=40\n"));
        // Stretches the file to 100 << 20 = 104,857,600 bytes without writing them. It still
        // begins with a valid setting, so a window that read it after all would show a font of 40
        // pixels and fail the comparison of the pictures.
        QCOMPARE(::truncate(name.constData(), 100 << 20), 0);
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // /dev/zero never comes to an end, so reading it to the last byte would not finish.
        QVERIFY(QFile::link("/dev/zero", file));
    } else if (kind == QLatin1String("unreadable")) {
        // Permissions do not hold root back, so the file would simply be read and the row would
        // test nothing.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(WriteBytes(file, "[Input]\nFontPixels=40\n"));
        QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
    } else {
        if (::geteuid() == 0)
            QSKIP("root enters every folder");
        QVERIFY(QDir(m_Folder->path()).mkdir("locked"));
        file = Path("locked/kindra.conf");
        QVERIFY(WriteBytes(file, "[Input]\nFontPixels=40\n"));
        QVERIFY(QFile::setPermissions(Path("locked"), QFile::ReadOwner));
    }
    struct stat before {};
    ::lstat(QFile::encodeName(file).constData(), &before);
    TMainForm laidOut;

    // Start() puts the folder in front of the name again, so the full path is first made relative
    // to it.
    const std::unique_ptr<TMainForm> form = Start(QDir(m_Folder->path()).relativeFilePath(file));
    QCOMPARE(Picture(*form), Picture(laidOut));
    const QStringList notices = Notices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].contains(": " + because + "."), qPrintable(notices[0]));

    // Changing a setting and closing write nothing into it, or in its place.
    Parts(*form).ColorDialogBackIn->SetCurrentColour(QColor(255, 0, 0));
    // A real change, accepted through Answer(). Without it closing would have nothing to save, and
    // an untouched file would prove little.
    Parts(*form).BackIn->click();
    QVERIFY(form->close());
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct stat after {};
    ::lstat(QFile::encodeName(file).constData(), &after);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// The file differs from the layout in every section the window stores except the flowchart's
// place, so that a value the reset forgets shows up in the picture, the keys, the speed, the menu
// or the Trace window's place.
void TSettingsTest::resetGivesBackTheLaidOutWindow()
{
    QVERIFY(WriteBytes(Path("kindra.conf"),
        "[Input]\nFontPixels=20\nBackground=#000000\nZoom=150\nLineNumbers=false\nKeywordColours=true\n"
        "TypingHelp=true\n[Output]\nItalic=true\n[Log]\nHeaders=false\n[Watch]\nEnable=false\n[Window]\nLanguage=de\n"
        "[TraceWindow]\nLeft=0\nTop=0\nWidth=300\nHeight=200\n[RecentFiles]\nsize=1\n1\\Path=/tmp/a.kdf\n"
        "[RunSlowly]\nSpeed=50\n"));
    TMainForm laidOut;
    const std::unique_ptr<TMainForm> form = Start();
    // Makes sure the file had an effect at all. Otherwise the picture after the reset would equal
    // the laid-out one even if the reset did nothing.
    QVERIFY(Picture(*form) != Picture(laidOut));
    const kindra::TSlowRun& slow = *kindra::test::Part<kindra::TSlowRun>(*form, "SlowRun");
    QCOMPARE(slow.Speed(), 50);

    // Cancel keeps everything.
    m_Reset = QMessageBox::Cancel;
    const QImage before = Picture(*form);
    kindra::test::Part<QAction>(*form, "ResetSettingsAction")->trigger();
    QCOMPARE(m_Dialogs, QStringList {"ResetQuestion"});
    QCOMPARE(Picture(*form), before);

    m_Reset = QMessageBox::Reset;
    // The first reset came from the action and this one comes through the window's menu. Both ask
    // the same question, so m_Dialogs holds it twice.
    QStringList menu = WindowMenu(*form, QStringLiteral("ResetSettingsAction"));
    QVERIFY2(menu.contains("ResetSettingsAction"), qPrintable(menu.join(',')));
    QCOMPARE(m_Dialogs, (QStringList {"ResetQuestion", "ResetQuestion"}));
    QCOMPARE(Picture(*form), Picture(laidOut));
    // Read while the window is still open: the reset clears the file itself and does not leave
    // that to closing.
    QCOMPARE(Keys(Path("kindra.conf")), QStringList {});
    QCOMPARE(slow.Speed(), kindra::TSlowRun::LaidOutSpeed);
    // The window speaks English, the language it was built in; the desktop's is English.
    QCOMPARE(Notices("LanguageNotice"), QStringList {});
    menu = WindowMenu(*form);
    QVERIFY2(menu.contains("RecentFilesMenu (disabled)"), qPrintable(menu.join(',')));
    QVERIFY2(menu.contains("Language_desktop (ticked)"), qPrintable(menu.join(',')));
    // The Trace window opens where the main window puts it, as the first time. (The
    // menu makes the window a native one, whose frame the platform then knows.)
    WindowMenu(laidOut);
    Parts(*form).Trace->click();
    Parts(laidOut).Trace->click();
    // Had the stored place outlived the reset, the window would open with 300 by 200 pixels at the
    // screen's corner.
    QCOMPARE(Parts(*form).TraceWindow->pos(), Parts(laidOut).TraceWindow->pos());
    QCOMPARE(Parts(*form).TraceWindow->size(), Parts(laidOut).TraceWindow->size());
}

// A walk opened with Step1 has to lock the reset in each of three ways: the action, the method
// called directly and the menu entry. No question may be asked in any of them, and Step2, which
// ends the walk, frees the action again.
void TSettingsTest::resetIsLockedAsNewIs()
{
    const std::unique_ptr<TMainForm> form = Start();
    const Parts parts(*form);
    parts.InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    parts.Step1->click();
    QAction* reset = kindra::test::Part<QAction>(*form, "ResetSettingsAction");
    QVERIFY(!reset->isEnabled());
    reset->trigger();
    // This call goes past the action, whose disabled state stops only trigger(). The method
    // therefore has to refuse by itself.
    form->ResetSettingsClick();
    const QStringList menu = WindowMenu(*form, QStringLiteral("ResetSettingsAction"));
    QVERIFY2(menu.contains("ResetSettingsAction (disabled)"), qPrintable(menu.join(',')));
    QCOMPARE(m_Dialogs, QStringList {});
    parts.Step2->click();
    QVERIFY(reset->isEnabled());
}

void TSettingsTest::theLanguageChosenIsForTheNextStart()
{
    const std::unique_ptr<TMainForm> form = Start();
    const QStringList menu = WindowMenu(*form, QStringLiteral("Language_de"));
    for (const char* entry : {"Language_desktop (ticked)", "Language_en", "Language_de", "Language_fr", "Language_es",
             "Language_pt", "Language_ru"})
        QVERIFY2(menu.contains(QLatin1String(entry)), entry);
    QCOMPARE(Notices("LanguageNotice"), QStringList {"Kindra will speak Deutsch from its next start."});
    // At once in the file, which the next start reads before it builds its window.
    QCOMPARE(TSettingsFile(Path("kindra.conf")).Language(), QStringLiteral("de"));
    QVERIFY(WindowMenu(*form).contains("Language_de (ticked)"));

    // English, the language in use: nothing to say, but remembered.
    WindowMenu(*form, QStringLiteral("Language_en"));
    QCOMPARE(Notices("LanguageNotice").size(), 1);
    QCOMPARE(TSettingsFile(Path("kindra.conf")).Language(), QStringLiteral("en"));
    WindowMenu(*form, QStringLiteral("Language_desktop"));
    QCOMPARE(TSettingsFile(Path("kindra.conf")).Language(), QString());
    // QString compares null and empty as equal, so the line above cannot tell a removed key from
    // one left empty. The list of keys can.
    QVERIFY(!Keys(Path("kindra.conf")).contains("Window/Language"));
}

// p0 to p11 are opened, then p5 again, then one file is saved. The newest comes first, a file
// opened again moves up and is not listed twice, and ten are kept: saved, p5, p11 to p6, p4 and
// p3. p2, p1 and p0 drop out.
void TSettingsTest::recentFilesAreTheLatestOpenedOrSaved()
{
    {
        const std::unique_ptr<TMainForm> form = Start();
        for (int i = 0; i < 12; ++i) {
            QVERIFY(WriteBytes(Path(QStringLiteral("p%1.kdf").arg(i)), "var\r\n"));
            form->OpenProgramFile(Path(QStringLiteral("p%1.kdf").arg(i)));
        }
        form->OpenProgramFile(Path("p5.kdf"));
        // A file that cannot be read is none of them.
        form->OpenProgramFile(Path("missing.kdf"));
        QCOMPARE(m_Boxes, QStringList {"File not found."});
        m_FileAnswer = Path("saved");
        // Answer() selects "saved" in the file dialog, and the name remembered is the one with its
        // ending, saved.kdf.
        Parts(*form).SaveIn->click();
        QVERIFY(form->close());
    }
    const std::unique_ptr<TMainForm> next = Start();
    QStringList expected {Path("saved.kdf"), Path("p5.kdf")};
    for (int i = 11; expected.size() < 10; --i) {
        if (i != 5)
            expected << Path(QStringLiteral("p%1.kdf").arg(i));
    }
    // Read with plain QSettings and not through the window, so the layout in the file is tested as
    // well. setArrayIndex() counts from 0, although the keys in the file count from 1.
    QSettings file(Path("kindra.conf"), QSettings::IniFormat);
    QStringList remembered;
    const int count = file.beginReadArray(QStringLiteral("RecentFiles"));
    for (int i = 0; i < count; ++i) {
        file.setArrayIndex(i);
        remembered << file.value(QStringLiteral("Path")).toString();
    }
    file.endArray();
    QCOMPARE(remembered, expected);
    const QStringList menu = WindowMenu(*next);
    QVERIFY2(menu.contains("RecentFile10") && !menu.contains("RecentFile11"), qPrintable(menu.join(',')));
}

void TSettingsTest::aRecentFileOpensAsOpenDoes()
{
    QVERIFY(WriteBytes(Path("first.kdf"), "var\r\na:dint\r\n"));
    const std::unique_ptr<TMainForm> form = Start();
    form->OpenProgramFile(Path("first.kdf"));
    // Empties the pane, so the text found there next can only have come from the menu entry. The
    // file's CR LF line ends arrive as single line breaks, and the last one adds no empty line.
    Parts(*form).NewIn->click();

    WindowMenu(*form, QStringLiteral("RecentFile1"));
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QStringLiteral("var\na:dint"));

    // Locked as Open is.
    Parts(*form).NewIn->click();
    Parts(*form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*form).Step1->click();
    const QStringList menu = WindowMenu(*form, QStringLiteral("RecentFile1"));
    QVERIFY2(menu.contains("RecentFilesMenu (disabled)"), qPrintable(menu.join(',')));
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*form).Step2->click();

    // A file gone since reports what Open reports, and the pane stays as it was.
    QVERIFY(QFile::remove(Path("first.kdf")));
    // The entry is still in the menu although its file is gone. Opening fails before the pane is
    // touched, so the program typed in survives.
    WindowMenu(*form, QStringLiteral("RecentFile1"));
    QCOMPARE(m_Boxes, QStringList {"File not found."});
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
}

void TSettingsTest::placesAreKeptOnAScreen_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("kept"); // null: none

    // The second screen starts at x = 1280, right where the first one ends. The first covers the
    // pixels 0 to 1279 across and 0 to 899 down, and the rows about a single pixel rest on these
    // limits.
    const QRect screen(0, 0, 1280, 900);
    const QRect right(1280, 0, 1920, 1080);
    QTest::newRow("inside: as it is")
        << QRect(100, 100, 400, 300) << QList<QRect> {screen} << QRect(100, 100, 400, 300);
    // Only the position gives way: 1280 - 400 = 880 is the furthest right at which the full width
    // fits. The size shrinks only when the place is larger than the screen.
    QTest::newRow("over the right edge: moved in")
        << QRect(1100, 100, 400, 300) << QList<QRect> {screen} << QRect(880, 100, 400, 300);
    QTest::newRow("above the top: moved down")
        << QRect(10, -50, 400, 300) << QList<QRect> {screen} << QRect(10, 0, 400, 300);
    QTest::newRow("larger than the screen: made to fit")
        << QRect(-10, -10, 5000, 4000) << QList<QRect> {screen} << QRect(0, 0, 1280, 900);
    // The pixel at 1279, 899 is the last one on the screen, and that much overlap is enough to
    // keep the place. It moves to 1280 - 400 = 880 and 900 - 300 = 600. One pixel further, in the
    // next row, nothing overlaps and the place is dropped.
    QTest::newRow("one pixel on the screen") << QRect(1279, 899, 400, 300) << QList<QRect> {screen}
                                             << QRect(880, 600, 400, 300);
    QTest::newRow("one pixel past it: off every screen")
        << QRect(1280, 900, 400, 300) << QList<QRect> {screen} << QRect();
    QTest::newRow("far away") << QRect(900000, 900000, 300, 200) << QList<QRect> {screen} << QRect();
    QTest::newRow("no screen at all") << QRect(0, 0, 300, 200) << QList<QRect> {} << QRect();
    // Of the 400 pixels of width, 80 lie on the left screen and 320 on the right one, so the right
    // one wins and the place moves from x = 1200 to its edge at 1280.
    QTest::newRow("two screens: the one it overlaps most")
        << QRect(1200, 100, 400, 300) << QList<QRect> {screen, right} << QRect(1280, 100, 400, 300);
    QTest::newRow("a screen that was there and is gone")
        << QRect(1500, 100, 400, 300) << QList<QRect> {screen} << QRect();
}

void TSettingsTest::placesAreKeptOnAScreen()
{
    QFETCH(QRect, place);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, kept);
    // No value becomes a null rectangle, which is how the table writes a place that is dropped.
    QCOMPARE(kindra::PlaceOnScreens(place, screens).value_or(QRect()), kept);
}

void TSettingsTest::secondaryWindowsArePutWhereTheLearnerLeftThem()
{
    QRect moved;
    {
        const std::unique_ptr<TMainForm> form = Start();
        form->show();
        // Opened where the main window puts it and not moved: no place of the learner's.
        Parts(*form).Flowchart->click();
        Parts(*form).Trace->click();
        QWidget* trace = Parts(*form).TraceWindow;
        const QRect screen = trace->screen()->availableGeometry();
        trace->move(screen.topLeft() + QPoint(30, 40));
        // Keeps the window on a screen of any usual size. With 1280 by 900 free it is at most 1210
        // by 810, which from 30, 40 ends at 1240, 850. Taking off 10 by 10 changes the size even
        // when the window fitted before.
        trace->resize(trace->size().boundedTo(screen.size() - QSize(60, 80)) - QSize(10, 10));
        moved = QRect(trace->pos(), trace->size());
        QVERIFY(screen.contains(moved));
        QVERIFY(form->close());
    }
    QStringList places = Keys(Path("kindra.conf")).filter(QRegularExpression("Window/"));
    // Only the Trace window's four keys: the flowchart was opened too, but it stayed where the
    // main window put it and so leaves nothing in the file.
    QCOMPARE(places, (QStringList {"TraceWindow/Height", "TraceWindow/Left", "TraceWindow/Top", "TraceWindow/Width"}));

    const std::unique_ptr<TMainForm> next = Start();
    next->show();
    Parts(*next).Trace->click();
    QCOMPARE(QRect(Parts(*next).TraceWindow->pos(), Parts(*next).TraceWindow->size()), moved);
    // Not moved this time, and still the learner's place.
    QVERIFY(next->close());
    QCOMPARE(Keys(Path("kindra.conf")).filter(QRegularExpression("Window/")), places);
}

QTEST_MAIN(TSettingsTest)
#include "SettingsTest.moc"
