/*
 * Drives the main window's file, help, normalize, print and close commands and checks what reaches
 * the disk, the two panes and the dialogs. Before each test init makes a fresh folder, moves the
 * process into it, builds a window there and routes the window's dialogs to Answer. Answer replies
 * from m_Answer, m_Replace and m_Close and records what it was shown, so a test has to set those
 * replies before it presses a button. Afterwards the test compares the records, the panes and the
 * folder with what it expects. Some tests lower a process limit or take away permissions just for
 * the press and put them back before checking.
 */
#include "tests/support/FormParts.h"
#include "files/BuildSettings.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/OutputView.h"

#include "workbench/widgets/CheckListBox.h"
#include "files/FixedTexts.h"
#include "workbench/print/Printout.h"
#include "tests/workbench/PrintoutText.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;
using kindra::test::PdfText;
using kindra::test::Printout;

namespace {

// Not fromUtf16, which takes a leading U+FEFF for a byte order mark and drops it.
QString Chars(const char16_t* text) { return QStringView(text).toString(); }

// A file that cannot be opened gives a marker text instead of no bytes, so a missing file can
// never pass for an empty one in a comparison.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

// True only when the file opened and took every byte. An existing file is emptied first, and the
// file is closed on return, so the window sees the full content.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every line of the input pane, one per text block.
QStringList InLines(const QPlainTextEdit& pane)
{
    // A text document has at least one block, so an empty pane gives a list with one empty string,
    // not an empty list. Expected values for an empty input pane are written that way.
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Unlike InLines this can return an empty list: an output pane that was cleared has no line at
// all.
QStringList OutLines(const kindra::TOutputView& pane)
{
    QStringList lines;
    for (int64_t n = 0; n < pane.LineCount(); ++n)
        lines << pane.Line(n);
    return lines;
}

// A file's lines as the reading rules give them: LF or CR LF ends a line, a lone CR is
// dropped, a final break adds no line.
QStringList FileLines(const QString& path)
{
    QByteArray bytes = ReadBytes(path);
    bytes.replace("\r\n", "\n");
    bytes.replace("\r", "");
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    // Only one final break was taken off, so "a\r\n\r\n" becomes "a\n" and splits into "a" and an
    // empty line. An empty file is handled apart because split would turn it into one empty line.
    return bytes.isEmpty() ? QStringList() : QString::fromUtf8(bytes).split('\n');
}

// Everything below `folder`: each entry's path, kind and mode, a link's target and a
// regular file's bytes. Nothing but regular files is opened.
QStringList Snapshot(const QString& folder)
{
    QStringList rows;
    // System brings in pipes and links that point nowhere, Hidden the dot files a save might leave
    // behind. Links to folders are listed but not entered, as FollowSymlinks is not given.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat seen {};
        // lstat describes the link itself. stat would follow a link to /dev/full and report the
        // device, and a link replaced by a plain file could go unnoticed.
        lstat(QFile::encodeName(path).constData(), &seen);
        // The octal mode carries the kind of the entry as well as its permissions: a folder with
        // mode 755 shows as 40755, a regular file with mode 644 as 100644.
        QString row = QDir(folder).relativeFilePath(path) + QStringLiteral(" %1").arg(seen.st_mode, 0, 8);
        if (S_ISLNK(seen.st_mode))
            row += " -> " + QFile::symLinkTarget(path);
        else if (S_ISREG(seen.st_mode))
            row += " " + QString::fromLatin1(ReadBytes(path).toHex());
        rows << row;
    }
    // The iterator promises no order, so the rows are sorted to make two snapshots comparable.
    rows.sort();
    return rows;
}

// The address space the process holds now, in bytes (VmSize).
rlim_t AddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line reads like "VmSize:   2048 kB". Dropping the seven characters of the label,
        // trimming and taking the first word leaves 2048, and the shift by 10 turns kilobytes into
        // bytes: 2097152.
        if (line.startsWith("VmSize:"))
            return rlim_t {line.mid(7).trimmed().split(' ').value(0).toULongLong()} << 10;
    }
    qFatal("no VmSize in /proc/self/status");
}

// One standard error box as the window showed it.
struct TErrorBox {
    // The values are copied out of the box, so a record stays valid after the box itself is gone.
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
};

} // namespace

// Qt Test calls init and cleanup around every data row, not once per test function, so no row sees
// the files, window or replies of another. A function ending in _data fills the table for the slot
// of the same name, and some tables are shared by two tests that must behave alike.
class TFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openLoadsEveryLineOfTheFile_data();
    void openLoadsEveryLineOfTheFile();
    void aLargeFileOpensWholeBesideAGutterOfItsWidth_data();
    void aLargeFileOpensWholeBesideAGutterOfItsWidth();
    void openFailureShowsItsMessageAndKeepsThePane_data();
    void openFailureShowsItsMessageAndKeepsThePane();
    void programFileOfTheCommandLineLoadsAsOpenDoes_data();
    void programFileOfTheCommandLineLoadsAsOpenDoes();
    void programFileOfTheCommandLineFailsAsOpenDoes_data();
    void programFileOfTheCommandLineFailsAsOpenDoes();
    void programFileOfTheCommandLineWaitsForTheLock();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void fileDialogsStartFromTheLastAcceptedName_data();
    void fileDialogsStartFromTheLastAcceptedName();
    void fileDialogsOfferTheirFilters_data();
    void fileDialogsOfferTheirFilters();
    void saveAsksBeforeReplacingTheFileItWrites_data();
    void saveAsksBeforeReplacingTheFileItWrites();
    void theSaveDialogItselfAsksNothing();

    void saveWritesTheLinesBeforeTheFirstEmptyLine_data();
    void saveWritesTheLinesBeforeTheFirstEmptyLine();
    void openThenSaveGivesTheBytesBack_data();
    void openThenSaveGivesTheBytesBack();
    void aCharacterLatin1CannotHoldIsSavedAsUtf8();
    void failedSaveShowsItsMessageAndLosesNothing_data();
    void failedSaveShowsItsMessageAndLosesNothing();
    void executeReadsALineWithABreakingCharacterAsKindraCliDoes();

    void closingAsksOnlyAboutAChangedProgram_data();
    void closingAsksOnlyAboutAChangedProgram();
    void commandsThatReplaceTheProgramCanBeUndone_data();
    void commandsThatReplaceTheProgramCanBeUndone();
    void aFileLargerThanTheMemoryLeftIsSaidSo_data();
    void aFileLargerThanTheMemoryLeftIsSaidSo();

    void normalizeRefillsThePaneThroughTheScratchFile_data();
    void normalizeRefillsThePaneThroughTheScratchFile();
    void normalizeKeepsTheBytesOfALatin1Program();
    void failedNormalizeShowsItsMessageAndKeepsThePane_data();
    void failedNormalizeShowsItsMessageAndKeepsThePane();

    void helpTextsAreAppendedUnchanged_data();
    void helpTextsAreAppendedUnchanged();
    void helpTextFoundNowhereIsFileNotFound_data();
    void helpTextFoundNowhereIsFileNotFound();
    void helpTextThatIsNoFileIsRefusedAtOnce_data();
    void helpTextThatIsNoFileIsRefusedAtOnce();
    void aboutAppendsItsSixteenLinesAtEveryPress();

    void printPrintsThePrintoutOfEitherPane_data();
    void printPrintsThePrintoutOfEitherPane();
    void printWithoutADefaultPrinterSaysSo_data();
    void printWithoutADefaultPrinterSaysSo();

private:
    // Answers the window's dialogs as a person would, after writing each down: a file
    // dialog with m_Answer (a null text cancels it), the question whether to replace a
    // file with m_Replace (No also cancels the save dialog that comes again), the
    // question whether to save before closing with m_Close, an error box with OK.
    int Answer(QDialog& dialog);
    // An absolute name, so a dialog reply means the same file whatever folder the process or the
    // dialog is in.
    QString Path(const QString& name) const { return m_Folder->filePath(name); }
    QStringList FolderListing() const
    {
        // Top level only, but with hidden files, pipes and broken links, so a leftover temporary
        // file shows up in the comparison. Snapshot is the one that also looks into subfolders and
        // at contents.
        return QDir(m_Folder->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    void SetInput(const QString& text) { Parts(*m_Form).InMemo->setPlainText(text); }
    void SetOutput(const QStringList& lines)
    {
        // Clearing first makes the pane hold exactly these lines; an empty list leaves it with
        // none.
        Parts(*m_Form).OutMemo->Clear();
        for (const QString& line : lines)
            Parts(*m_Form).OutMemo->AppendLine(line.toUtf8());
    }
    // Finds a button by its object name, which the data tables carry as text. A name that matches
    // no tool button gives null, and the callers press the result without checking.
    QToolButton* Button(const QString& name) const { return m_Form->findChild<QToolButton*>(name); }
    // The names openFailureShowsItsMessageAndKeepsThePane_data opens: a folder, a path
    // through a file, a file without read permission, a pipe and a link to /dev/zero.
    void PlantNamesThatAreNoProgram();
    // The one error box the last command showed, checked for its fixed parts.
    void ExpectOneErrorBox(const QString& text);
    // A failing QCOMPARE returns from this helper only. The test is marked as failed but its
    // remaining lines still run.
    void ExpectNoErrorBox() { QCOMPARE(m_Boxes.size(), 0); }

    std::unique_ptr<QTemporaryDir> m_Folder;
    // The working folder belongs to the whole process, so cleanup has to return to this one before
    // the temporary folder is removed.
    QString m_StartFolder;
    std::unique_ptr<TMainForm> m_Form;
    QString m_Answer;
    QStringList m_DialogsRun; // object names, in order
    QStringList m_DialogsShowed; // the name each file dialog showed when it opened
    QList<TErrorBox> m_Boxes;
    QMessageBox::StandardButton m_Replace = QMessageBox::Yes;
    QMessageBox::StandardButton m_Close = QMessageBox::Cancel;
    QStringList m_Questions; // the text of every question asked, in order
};

void TFilesTest::init()
{
    // Every test runs in a fresh working directory: the scratch file and the help texts
    // are looked for there.
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    m_StartFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Folder->path()));
    // Built only after the change of folder: the window's file dialogs start in the folder that
    // was current when the window was made, which fileDialogsOfferTheirFilters relies on.
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    // clear makes the string null, not just empty, so a test that sets no name cancels every file
    // dialog.
    m_Answer.clear();
    m_DialogsRun.clear();
    m_DialogsShowed.clear();
    m_Boxes.clear();
    // A save over an existing file goes ahead unless a test says otherwise, while a question on
    // closing is cancelled and keeps the window open.
    m_Replace = QMessageBox::Yes;
    m_Close = QMessageBox::Cancel;
    m_Questions.clear();
}

void TFilesTest::cleanup()
{
    // The window is destroyed while its working folder still exists. A test that failed early may
    // have left the folder write-protected, so its permissions come back before the folder and its
    // content are deleted.
    m_Form.reset();
    QDir::setCurrent(m_StartFolder);
    QFile::setPermissions(m_Folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_Folder.reset();
}

int TFilesTest::Answer(QDialog& dialog)
{
    // Written down for every dialog, error boxes and questions included, so an empty m_DialogsRun
    // means that nothing at all was shown.
    m_DialogsRun << dialog.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (box->objectName() == QLatin1String("ReplaceQuestion")) {
            m_Questions << box->text();
            // After No the command shows the save dialog again. With the old name still in
            // m_Answer it would be accepted, questioned and refused without end; a null name
            // cancels it.
            if (m_Replace == QMessageBox::No)
                m_Answer = QString();
            return m_Replace;
        }
        if (box->objectName() == QLatin1String("SaveQuestion")) {
            m_Questions << box->text();
            // A failing QCOMPARE executes a plain return, which a function returning int does not
            // allow. The lambda returns nothing, so the checks can live inside it.
            [&] {
                QCOMPARE(box->windowTitle(), QStringLiteral("Kindra"));
                QCOMPARE(box->standardButtons(),
                    QMessageBox::StandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel));
            }();
            return m_Close;
        }
        m_Boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        return QMessageBox::Ok;
    }
    if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
        // Read before selectFile changes it, so this is the name the dialog opened with. value(0)
        // gives an empty string when nothing is selected.
        m_DialogsShowed << files->selectedFiles().value(0);
        if (m_Answer.isNull()) {
            files->done(QDialog::Rejected);
        } else {
            files->selectFile(m_Answer);
            // done, not accept: accept's checks are theSaveDialogItselfAsksNothing's.
            files->done(QDialog::Accepted);
        }
        return files->result();
    }
    // A dialog nobody expected is closed with a warning instead of waiting for a person, which
    // would hang the test.
    qWarning("unexpected dialog %s", qPrintable(dialog.objectName()));
    return QDialog::Rejected;
}

// Checks the box's title, icon and buttons along with its text, so each caller passes only the
// message. The count comes first because the lines below it read the first entry.
void TFilesTest::ExpectOneErrorBox(const QString& text)
{
    QCOMPARE(m_Boxes.size(), 1);
    QCOMPARE(m_Boxes[0].Text, text);
    QCOMPARE(m_Boxes[0].Title, QStringLiteral("Kindra"));
    QCOMPARE(m_Boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(m_Boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TFilesTest::openLoadsEveryLineOfTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF lines") << QByteArray("var\r\na:dint\r\nbegin\r\n")
                                 << QStringList {"var", "a:dint", "begin"};
    QTest::newRow("LF lines") << QByteArray("var\na:dint\nbegin\n") << QStringList {"var", "a:dint", "begin"};
    QTest::newRow("mixed breaks and a last line without one")
        << QByteArray("var\r\na:dint\nbegin") << QStringList {"var", "a:dint", "begin"};
    // Four lines from four breaks: the last CR LF ends the second empty line and opens no fifth
    // one. Open reads on past an empty line, while Save stops at the first.
    QTest::newRow("empty lines, inside and at the end, are loaded")
        << QByteArray("var\r\n\r\nremark\r\n\r\n") << QStringList {"var", "", "remark", ""};
    // The CR inside the first line vanishes without splitting it, and so does the one at the end
    // of the file.
    QTest::newRow("a lone CR is dropped") << QByteArray("be\rgin\r\nend.\r") << QStringList {"begin", "end."};
    // The expected list holds one empty string, since an empty document still has one block.
    QTest::newRow("an empty file gives an empty pane") << QByteArray() << QStringList {""};
    QTest::newRow("a line of 100000 characters is read whole")
        << QByteArray(100000, 'x') + "\r\nend." << QStringList {QString(100000, 'x'), "end."};
    QTest::newRow("UTF-8 is read as UTF-8") << QByteArray("\xd0\xb1:dint\r\nv\xc3\xa9t")
                                            << QStringList {Chars(u"\u0431:dint"), Chars(u"v\u00e9t")};
    // One bad sequence decides for the whole file. The byte E9 followed by "t" is not UTF-8, so D0
    // B1 on the next line, which would be a single letter in UTF-8, is read as two Latin-1
    // characters.
    QTest::newRow("any other bytes are read as Latin-1")
        << QByteArray("v\xe9t\r\n\xd0\xb1") << QStringList {Chars(u"v\u00e9t"), Chars(u"\u00d0\u00b1")};
    QTest::newRow("a byte order mark is no part of line 0")
        << QByteArray("\xef\xbb\xbfvar\r\n\xef\xbb\xbf") << QStringList {"var", Chars(u"\ufeff")};
    // Characters the pane's document takes for block ends stay inside their line,
    // shown as U+FFFD.
    QTest::newRow("U+2029, U+FDD0 and U+FDD1 end no line")
        << QByteArray("a\xe2\x80\xa9" "b\r\n\xef\xb7\x90\xef\xb7\x91\r\nc")
        << QStringList {Chars(u"a\ufffdb"), Chars(u"\ufffd\ufffd"), "c"};
}

void TFilesTest::openLoadsEveryLineOfTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QVERIFY(WriteBytes(Path("prog.kdf"), bytes));
    // The pane starts with other text, so an Open that added to it instead of replacing it would
    // fail.
    SetInput(QStringLiteral("the program before"));
    m_Answer = Path("prog.kdf");

    Parts(*m_Form).OpenIn->click();

    QCOMPARE(InLines(*Parts(*m_Form).InMemo), lines);
    // Exactly one dialog: Open asks nothing about the text it replaces.
    QCOMPARE(m_DialogsRun, QStringList {"OpenDialogIn"});
    ExpectNoErrorBox();
}

// The gutter takes the width of the file's line numbers before the lines go in (so the
// text area is not laid out twice), with or without numbers shown, growing and
// shrinking: the pane ends as if the file had been typed, and Open is one edit.
void TFilesTest::aLargeFileOpensWholeBesideAGutterOfItsWidth_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<int>("fileLines");
    QTest::addColumn<bool>("numbersShown");
    // The rows make the number of digits in the line count grow from one to six, shrink from five
    // to one and stay at two; the last row repeats the growth with no numbers shown.
    QTest::newRow("one line, then 120,000") << 1 << 120'000 << true;
    QTest::newRow("12,000 lines, then 3") << 12'000 << 3 << true;
    QTest::newRow("10 lines, then 10") << 10 << 10 << true;
    QTest::newRow("numbers hidden: one line, then 120,000") << 1 << 120'000 << false;
}

void TFilesTest::aLargeFileOpensWholeBesideAGutterOfItsWidth()
{
    QFETCH(int, linesBefore);
    QFETCH(int, fileLines);
    QFETCH(bool, numbersShown);
    kindra::TInputPane& pane = *Parts(*m_Form).InMemo;
    // The numbers are on in a new window, so only the hidden case needs the press. The check below
    // holds for both.
    if (!numbersShown)
        Parts(*m_Form).LineNumbers->click();
    QCOMPARE(pane.LineNumbersShown(), numbersShown);
    QStringList before;
    for (int n = 0; n < linesBefore; ++n)
        before << QStringLiteral("b:=%1").arg(n);
    SetInput(before.join('\n'));
    QStringList file;
    QByteArray bytes;
    for (int n = 0; n < fileLines; ++n) {
        file << QStringLiteral("a:=%1").arg(n);
        // The file gets CR LF, while the pane's text is compared with LF, which is how the
        // document joins its blocks.
        bytes += file.back().toLatin1() + "\r\n";
    }
    QVERIFY(WriteBytes(Path("long.kdf"), bytes));
    m_Answer = Path("long.kdf");

    Parts(*m_Form).OpenIn->click();

    ExpectNoErrorBox();
    QCOMPARE(pane.blockCount(), fileLines);
    QVERIFY(pane.toPlainText() == file.join('\n'));
    // The width the file's line count gives, as the gutter and the text area have it.
    const int width = pane.GutterWidth();
    // With the numbers hidden the gutter has to take no width at all, whatever the line count.
    QCOMPARE(width > 0, numbersShown);
    QCOMPARE(pane.Gutter()->width(), width);
    // The text area must begin right where the gutter ends. A margin left over from the earlier
    // line count would put text under the gutter or leave a gap beside it.
    QCOMPARE(pane.viewport()->geometry().left(), pane.contentsRect().left() + width);
    // One edit: Undo gives the program before back, and its gutter; Redo the file.
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(pane.toPlainText() == before.join('\n'));
    // The width is asked for again because the earlier program may need a different one. After
    // Redo below, the edge has to match the width measured for the file.
    QCOMPARE(pane.viewport()->geometry().left(), pane.contentsRect().left() + pane.GutterWidth());
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pane.blockCount(), fileLines);
    QCOMPARE(pane.viewport()->geometry().left(), pane.contentsRect().left() + width);
}

// All of the names are planted for every row, and each row then opens just one of them.
void TFilesTest::PlantNamesThatAreNoProgram()
{
    QVERIFY(QDir(m_Folder->path()).mkdir("folder.kdf"));
    QVERIFY(WriteBytes(Path("prog.kdf"), "var\r\n"));
    QVERIFY(WriteBytes(Path("secret.kdf"), "var\r\n"));
    // The owner keeps write permission only, so opening the file for reading is refused to
    // everyone but root.
    QVERIFY(QFile::setPermissions(Path("secret.kdf"), QFile::WriteOwner));
    QCOMPARE(mkfifo(QFile::encodeName(Path("pipe.kdf")).constData(), 0644), 0);
    QVERIFY(QFile::link("/dev/zero", Path("zero.kdf")));
}

void TFilesTest::openFailureShowsItsMessageAndKeepsThePane_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Marks a row that depends on a permission check. Root passes such checks, so the test skips
    // the row when it runs as root.
    QTest::addColumn<bool>("refusedToRoot");

    QTest::newRow("a name that names no file") << "missing.kdf"
                                               << "File not found." << false;
    QTest::newRow("a folder") << "folder.kdf"
                              << "File access denied." << false;
    // prog.kdf exists but is no folder, which the system reports differently from a missing name,
    // hence a message of its own.
    QTest::newRow("a path through a file") << "prog.kdf/inner.kdf"
                                           << "Path not found." << false;
    QTest::newRow("a file without read permission") << "secret.kdf"
                                                    << "File access denied." << true;
    // Neither is read: the one would wait for a writer for ever, the other never ends.
    QTest::newRow("a pipe no one writes") << "pipe.kdf"
                                          << "File access denied." << false;
    QTest::newRow("a link to a device that never ends") << "zero.kdf"
                                                        << "File access denied." << false;
}

void TFilesTest::openFailureShowsItsMessageAndKeepsThePane()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, refusedToRoot);
    if (refusedToRoot && geteuid() == 0)
        QSKIP("root reads every file");
    PlantNamesThatAreNoProgram();
    // The text has an empty line with more below it, so a pane that was rebuilt only up to the
    // first empty line would not compare equal.
    const QString program = QStringLiteral("var\na:dint\n\nremarks");
    SetInput(program);
    m_Answer = Path(name);

    Parts(*m_Form).OpenIn->click();

    ExpectOneErrorBox(message);
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), program);
}

// Both ways of opening a file share one table, so a new reading rule has to hold for the dialog
// and for the command line.
void TFilesTest::programFileOfTheCommandLineLoadsAsOpenDoes_data() { openLoadsEveryLineOfTheFile_data(); }

void TFilesTest::programFileOfTheCommandLineLoadsAsOpenDoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QVERIFY(WriteBytes(Path("prog.kdf"), bytes));
    SetInput(QStringLiteral("the program before"));

    // A name on the command line is relative to the working directory, as the shell
    // gave it.
    m_Form->OpenProgramFile(QStringLiteral("prog.kdf"));

    QCOMPARE(InLines(*Parts(*m_Form).InMemo), lines);
    // No file dialog and no error box either, since Answer records both in this list.
    QCOMPARE(m_DialogsRun, QStringList());
}

// The failures are the same as for Open, with the same messages.
void TFilesTest::programFileOfTheCommandLineFailsAsOpenDoes_data() { openFailureShowsItsMessageAndKeepsThePane_data(); }

void TFilesTest::programFileOfTheCommandLineFailsAsOpenDoes()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, refusedToRoot);
    if (refusedToRoot && geteuid() == 0)
        QSKIP("root reads every file");
    PlantNamesThatAreNoProgram();
    // Starts from an empty pane, which a failed load must leave empty.
    SetInput(QString());

    m_Form->OpenProgramFile(Path(name));

    ExpectOneErrorBox(message);
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), QString());
}

void TFilesTest::programFileOfTheCommandLineWaitsForTheLock()
{
    QVERIFY(WriteBytes(Path("prog.kdf"), "var\r\nbegin\r\nend.\r\n"));
    SetInput(QStringLiteral("var\nbegin"));
    // A call made under the lock leaves the pane alone and shows no error box. The test makes the
    // call again once the lock is off, and that one loads the file.
    m_Form->LockControls(true);

    m_Form->OpenProgramFile(Path("prog.kdf"));

    QCOMPARE(InLines(*Parts(*m_Form).InMemo), (QStringList {"var", "begin"}));
    ExpectNoErrorBox();
    m_Form->LockControls(false);
    m_Form->OpenProgramFile(Path("prog.kdf"));
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), (QStringList {"var", "begin", "end."}));
}

void TFilesTest::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Open") << "OpenIn"
                          << "OpenDialogIn";
    QTest::newRow("Save of the program") << "SaveIn"
                                         << "SaveDialogIn";
    QTest::newRow("Save of the log") << "SaveOut"
                                     << "SaveDialogOut";
}

void TFilesTest::cancelChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    // An existing file in the folder lets the checks below catch a cancelled save that wrote
    // anyway, either over this file or beside it.
    QVERIFY(WriteBytes(Path("prog.kdf"), "old\r\n"));
    SetInput(QStringLiteral("var\nbegin"));
    SetOutput({"START OF LOG -> -1"});
    m_Answer = QString(); // Cancel

    Button(button)->click();

    // One dialog and no more: a cancelled command ends without a question or an error box.
    QCOMPARE(m_DialogsRun, QStringList {dialog});
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), (QStringList {"var", "begin"}));
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"START OF LOG -> -1"});
    QCOMPARE(FolderListing(), QStringList {"prog.kdf"});
    QCOMPARE(ReadBytes(Path("prog.kdf")), QByteArray("old\r\n"));
    ExpectNoErrorBox();
}

// The three commands are the same as for cancelling; this test reads only the button column.
void TFilesTest::fileDialogsStartFromTheLastAcceptedName_data() { cancelChangesNothing_data(); }

void TFilesTest::fileDialogsStartFromTheLastAcceptedName()
{
    QFETCH(QString, button);
    QVERIFY(WriteBytes(Path("first.kdf"), "var\r\n"));
    SetInput(QStringLiteral("var"));

    // For the log the file written is first.kdf.li, yet the next dialog has to show first.kdf:
    // what is remembered is the name accepted in the dialog, not the name after the extension was
    // added.
    m_Answer = Path("first.kdf");
    Button(button)->click();
    // A name typed and then cancelled is forgotten.
    m_Answer = QString();
    Button(button)->click();
    Button(button)->click();

    // Entry 1 is the dialog after an accepted one, entry 2 the dialog after a cancelled one. Entry
    // 0 is the first opening, about which nothing is claimed.
    QCOMPARE(m_DialogsShowed.size(), 3);
    QCOMPARE(m_DialogsShowed[1], Path("first.kdf"));
    QCOMPARE(m_DialogsShowed[2], Path("first.kdf"));
}

void TFilesTest::fileDialogsOfferTheirFilters_data()
{
    QTest::addColumn<QString>("command"); // a button's or an action's name
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("saves");
    // The object name of the window that owns the dialog. The test also uses it to decide which
    // window has to be opened before the command can be found.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("title");
    // Open shows every file too; the log's dialog lists the ".li" its command writes.
    QTest::newRow("OpenDialogIn") << "OpenIn" << "OpenDialogIn"
                                  << QStringList {"Kindra File (*.kdf)", "All files (*)"} << false << "MainForm" << "Open";
    QTest::newRow("SaveDialogIn") << "SaveIn" << "SaveDialogIn" << QStringList {"Kindra File (*.kdf)"} << true
                                  << "MainForm" << "Save As";
    QTest::newRow("SaveDialogOut") << "SaveOut" << "SaveDialogOut" << QStringList {"Kindra Log (*.kdl *.li)"}
                                   << true << "MainForm" << "Save As";
    QTest::newRow("SaveDialogPdfIn") << "SavePdfInAction" << "SaveDialogPdfIn"
                                     << QStringList {"PDF Document (*.pdf)"} << true << "MainForm" << "Save as PDF";
    QTest::newRow("SaveDialogPdfOut") << "SavePdfOutAction" << "SaveDialogPdfOut"
                                      << QStringList {"PDF Document (*.pdf)"} << true << "MainForm" << "Save as PDF";
    QTest::newRow("SaveDialogSvg") << "FlowchartSaveSvg" << "SaveDialogSvg" << QStringList {"SVG Drawing (*.svg)"}
                                   << true << "FlowchartWindow" << "Save Flowchart";
    QTest::newRow("SaveDialogPng") << "FlowchartSavePng" << "SaveDialogPng" << QStringList {"PNG Picture (*.png)"}
                                   << true << "FlowchartWindow" << "Save Flowchart";
    QTest::newRow("SaveDialogTrace") << "TraceSaveCsv" << "SaveDialogTrace" << QStringList {"CSV Table (*.csv)"}
                                     << true << "TraceWindow" << "Save Trace";
    QTest::newRow("OpenDialogTask") << "OpenTaskAction" << "OpenDialogTask"
                                    << QStringList {"Kindra Task (*.kdt)", "All files (*)"} << false << "TaskWindow" << "Open Task";
}

// Each dialog is made the first time its command runs, and kept: made late, it is the
// dialog the window would have made at its start, in the folder current then.
void TFilesTest::fileDialogsOfferTheirFilters()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QStringList, filters);
    QFETCH(bool, saves);
    QFETCH(QString, parent);
    QFETCH(QString, title);
    SetInput(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*m_Form).Execute->click();
    if (parent == QLatin1String("FlowchartWindow"))
        Parts(*m_Form).Flowchart->click();
    else if (parent == QLatin1String("TraceWindow"))
        Parts(*m_Form).Trace->click();
    // Must not exist before its command runs for the first time.
    QVERIFY(m_Form->findChild<kindra::TFileDialog*>(dialog) == nullptr);
    QVERIFY(QDir(m_Folder->path()).mkdir("elsewhere"));
    // The process moves to another folder before the dialog is made, so a dialog that simply took
    // the current folder would start in "elsewhere" and fail the directory check below.
    QVERIFY(QDir::setCurrent(Path("elsewhere")));
    // The command column names either an action or a tool button. Actions are looked for first,
    // and only a name that belongs to no action is taken for a button.
    const auto run = [&] {
        if (auto* action = m_Form->findChild<QAction*>(command))
            action->trigger();
        else
            kindra::test::Part<QToolButton>(*m_Form, qPrintable(command))->click();
    };
    m_Answer = QString(); // cancelled
    run();
    QCOMPARE(m_DialogsRun, QStringList {dialog});
    auto* files = m_Form->findChild<kindra::TFileDialog*>(dialog);
    QVERIFY(files != nullptr);
    QCOMPARE(files->parent()->objectName(), parent);
    QCOMPARE(files->windowTitle(), title);
    // Canonical paths, because the temporary folder may be reached through a link and then has two
    // spellings.
    QCOMPARE(QDir(files->directory()).canonicalPath(), QDir(m_Folder->path()).canonicalPath());
    // The main window's dialogs wear its focus frame, as its own buttons do.
    if (parent == QLatin1String("MainForm")) {
        const QList<QToolButton*> buttons = files->findChildren<QToolButton*>();
        QVERIFY(!buttons.isEmpty());
        for (const QToolButton* button : buttons)
            QCOMPARE(button->style(), Parts(*m_Form).Execute->style());
    }
    // The second run has to use the same object again. A dialog made anew each time would give a
    // list of two here, or forget the name it last accepted.
    run();
    QCOMPARE(m_DialogsRun, (QStringList {dialog, dialog}));
    QCOMPARE(m_Form->findChildren<kindra::TFileDialog*>(dialog), QList<kindra::TFileDialog*> {files});
    QVERIFY(QDir::setCurrent(m_Folder->path()));
    QCOMPARE(files->nameFilters(), filters);
    // The first filter is the one in use when the dialog opens.
    QCOMPARE(files->selectedNameFilter(), filters.first());
    QCOMPARE(files->acceptMode(), saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken; the command reports a name that names no file.
    QCOMPARE(files->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(files->defaultSuffix(), QString());
    QVERIFY(files->isSizeGripEnabled());
    // Qt's own dialog, whose every question the window asks itself.
    QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(files->testOption(QFileDialog::DontConfirmOverwrite));
    // It tells a file's type by its name, never by reading it (which /proc/kmsg never
    // answers): a picture without an extension is a file like any other.
    QVERIFY(WriteBytes(Path("picture"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    // Shows that looking into the file would recognise a picture. The plain "File" expected below
    // can therefore come only from the name.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(Path("picture")).name(), QStringLiteral("image/png"));
    QVERIFY(files->iconProvider() != nullptr);
    QCOMPARE(files->iconProvider()->type(QFileInfo(Path("picture"))), QStringLiteral("File"));
    // No file of this name exists in the folder, so the answer has to be worked out from the name
    // alone.
    QCOMPARE(files->iconProvider()->type(QFileInfo(Path("prog.kdf"))), QStringLiteral("kdf File"));
    QCOMPARE(files->iconProvider()->type(QFileInfo(m_Folder->path())), QStringLiteral("Folder"));
    QVERIFY(!files->iconProvider()->icon(QFileInfo(Path("picture"))).isNull());
}

void TFilesTest::saveAsksBeforeReplacingTheFileItWrites_data()
{
    QTest::addColumn<QString>("button");
    // An entry written "a -> b" stands for a link named a that points to b; any other entry is a
    // regular file.
    QTest::addColumn<QStringList>("existing"); // files holding "old", before the save
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("asked"); // the name the question names; empty: none
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("written"); // the file holding "new" afterwards; empty: none

    QTest::newRow("program: the name gets .kdf and that file exists, Yes")
        << "SaveIn" << QStringList {"prog.kdf"} << "prog" << "prog.kdf" << true << "prog.kdf";
    QTest::newRow("program: the name gets .kdf and that file exists, No")
        << "SaveIn" << QStringList {"prog.kdf"} << "prog" << "prog.kdf" << false << "";
    QTest::newRow("program: the name as chosen exists, Yes")
        << "SaveIn" << QStringList {"prog.kdf"} << "prog.kdf" << "prog.kdf" << true << "prog.kdf";
    // The question is about the name after the extension was added. prog is there but prog.kdf is
    // not, so nothing is asked and prog keeps its bytes.
    QTest::newRow("program: only the name without .kdf exists, which is not written")
        << "SaveIn" << QStringList {"prog"} << "prog" << "" << true << "prog.kdf";
    // The question names the link, as that is the name being saved under, although the file at
    // stake is the one it points to.
    QTest::newRow("program: a link to an existing file, No")
        << "SaveIn" << QStringList {"target.kdf", "link.kdf -> target.kdf"} << "link" << "link.kdf" << false << "";
    // Such a link is no file to be replaced: nothing is asked, the link stays a link and
    // the program is written where it points.
    QTest::newRow("program: a link to nothing is not asked about")
        << "SaveIn" << QStringList {"dangling.kdf -> gone.kdf"} << "dangling" << "" << true << "gone.kdf";
    QTest::newRow("log: the name gets .li and that file exists, Yes")
        << "SaveOut" << QStringList {"run.li"} << "run" << "run.li" << true << "run.li";
    QTest::newRow("log: the name gets .li and that file exists, No")
        << "SaveOut" << QStringList {"run.li"} << "run" << "run.li" << false << "";
    // The log's extension test looks for ".li", which "run.kdl" does not contain. The save
    // therefore goes to run.kdl.li, and the existing run.kdl is not in danger.
    QTest::newRow("log: the dialog's .kdl exists, but .kdl.li is written")
        << "SaveOut" << QStringList {"run.kdl"} << "run.kdl" << "" << true << "run.kdl.li";
}

void TFilesTest::saveAsksBeforeReplacingTheFileItWrites()
{
    QFETCH(QString, button);
    QFETCH(QStringList, existing);
    QFETCH(QString, chosen);
    QFETCH(QString, asked);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    for (const QString& entry : existing) {
        // The target is given without a folder, so the system resolves it beside the link, inside
        // the test's folder.
        const QStringList link = entry.split(" -> ");
        if (link.size() == 2)
            QVERIFY(QFile::link(link[1], Path(link[0])));
        else
            QVERIFY(WriteBytes(Path(entry), "old\r\n"));
    }
    const QStringList listing = FolderListing();
    SetInput(QStringLiteral("new"));
    // Both panes get the same text, so the expected bytes are the same for the program and the
    // log.
    SetOutput({"new"});
    m_Answer = Path(chosen);
    m_Replace = replace ? QMessageBox::Yes : QMessageBox::No;

    Button(button)->click();

    ExpectNoErrorBox();
    if (asked.isEmpty()) {
        QCOMPARE(m_Questions, QStringList {});
    } else {
        QCOMPARE(m_Questions.size(), 1);
        QVERIFY2(m_Questions[0].startsWith(asked + " already exists."), qPrintable(m_Questions[0]));
    }
    const QString dialog = button == "SaveIn" ? "SaveDialogIn" : "SaveDialogOut";
    // No goes back to the dialog, which the person then cancels.
    QCOMPARE(m_DialogsRun.count(dialog), !asked.isEmpty() && !replace ? 2 : 1);
    for (const QString& entry : existing) {
        // Takes the part after the arrow, or the whole entry when there is none, so for a link the
        // bytes of its target are checked.
        const QString name = entry.section(" -> ", -1);
        // The file that was written holds the new text and is checked further down; a target that
        // never existed has nothing to compare.
        if (name != written && QFileInfo::exists(Path(name)))
            QCOMPARE(ReadBytes(Path(name)), QByteArray("old\r\n"));
        // A save writes through a link; it never puts a plain file in its place.
        if (entry.contains(" -> "))
            QVERIFY2(QFileInfo(Path(entry.section(" -> ", 0, 0))).isSymLink(), qPrintable(entry));
    }
    if (written.isEmpty()) {
        QCOMPARE(FolderListing(), listing);
    } else {
        QCOMPARE(ReadBytes(Path(written)), QByteArray("new\r\n"));
        // A replaced file is in the listing already, so the added name may be there twice and the
        // duplicate is removed. Both lists are then sorted alike, because the added name stands at
        // the end.
        QStringList expected = listing + QStringList {written};
        expected.removeDuplicates();
        expected.sort();
        QStringList after = FolderListing();
        after.sort();
        QCOMPARE(after, expected);
    }
}

// The dialog's own OK, as a person presses it, with the name of an existing file: the
// dialog accepts at once, without a question of its own, and the one question comes
// from the command, about the file it writes.
void TFilesTest::theSaveDialogItselfAsksNothing()
{
    QVERIFY(WriteBytes(Path("prog.kdf"), "old\r\n"));
    SetInput(QStringLiteral("new"));
    QStringList modalsDuringAccept;
    // Takes the place of the runner set in init, because Answer ends file dialogs with done and so
    // passes by the checks under test here.
    m_Form->SetDialogRunner([&](QDialog& dialog) {
        if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
            files->selectFile(Path("prog.kdf"));
            // Ties the timer to this call: when the object goes out of scope, a timer that has not
            // fired yet is dropped together with its references to local variables.
            QObject scope;
            // Whatever modal window accept opens is answered (and written down) here,
            // since it would run its own loop inside accept.
            QTimer::singleShot(0, &scope, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    modalsDuringAccept << box->text();
                    box->button(QMessageBox::No)->click();
                }
            });
            // accept is protected in QFileDialog but public in QDialog, hence the cast. The
            // function is virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(*files).accept(); // QFileDialog's own accept
            // Lets the zero timer fire when accept returned without opening a window of its own.
            QCoreApplication::processEvents();
            return files->result();
        }
        // The command's own question is answered as usual, with the Yes that init sets.
        return Answer(dialog);
    });

    Parts(*m_Form).SaveIn->click();

    QCOMPARE(modalsDuringAccept, QStringList {});
    QCOMPARE(m_Questions.size(), 1);
    QVERIFY2(m_Questions[0].startsWith("prog.kdf already exists."), qPrintable(m_Questions[0]));
    QCOMPARE(ReadBytes(Path("prog.kdf")), QByteArray("new\r\n"));
}

void TFilesTest::saveWritesTheLinesBeforeTheFirstEmptyLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("bytes");

    // The lines below the empty one are remarks that belong to the pane but never reach the file.
    const QStringList program {"var", "a:dint", "begin", "end.", "", "remarks", "and more"};
    const QByteArray programBytes("var\r\na:dint\r\nbegin\r\nend.\r\n");
    QTest::newRow("program: .kdf is appended") << "SaveIn" << program << "prog"
                                               << "prog.kdf" << programBytes;
    QTest::newRow("program: a name holding .kdf stays") << "SaveIn" << program << "prog.kdf"
                                                        << "prog.kdf" << programBytes;
    // The search for ".kdf" does not accept ".KDF", so the extension is added and the name ends up
    // with both.
    QTest::newRow("program: the search counts case") << "SaveIn" << program << "prog.KDF"
                                                     << "prog.KDF.kdf" << programBytes;
    QTest::newRow("program: an empty pane saves an empty file") << "SaveIn" << QStringList {} << "empty"
                                                                << "empty.kdf" << QByteArray();
    // An empty first line ends the text at once, although another line follows. The file is still
    // created, with no bytes.
    QTest::newRow("program: line 0 empty saves an empty file")
        << "SaveIn" << QStringList {"", "var"} << "empty"
        << "empty.kdf" << QByteArray();
    QTest::newRow("program: UTF-8 text") << "SaveIn" << QStringList {Chars(u"\u0431:dint")} << "prog"
                                         << "prog.kdf" << QByteArray("\xd0\xb1:dint\r\n");
    const QStringList log {"START OF LOG -> -1", "END OF LOG -> -1", "", "START OF HELP -> about"};
    const QByteArray logBytes("START OF LOG -> -1\r\nEND OF LOG -> -1\r\n");
    QTest::newRow("log: .li is appended") << "SaveOut" << log << "run"
                                          << "run.li" << logBytes;
    QTest::newRow("log: a name ending in .kdl gets .li") << "SaveOut" << log << "run.kdl"
                                                         << "run.kdl.li" << logBytes;
    // The search finds ".li" inside "run.list", so nothing is appended even though the name does
    // not end in it.
    QTest::newRow("log: .li anywhere in the name is enough") << "SaveOut" << log << "run.list"
                                                             << "run.list" << logBytes;
    QTest::newRow("log: .kdf is not its extension") << "SaveOut" << log << "run.kdf"
                                                    << "run.kdf.li" << logBytes;
}

void TFilesTest::saveWritesTheLinesBeforeTheFirstEmptyLine()
{
    QFETCH(QString, button);
    QFETCH(QStringList, pane);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QFETCH(QByteArray, bytes);
    SetInput(pane.join('\n'));
    // Both panes hold the same lines, and the button decides which of them is saved.
    SetOutput(pane);
    m_Answer = Path(chosen);

    Button(button)->click();

    ExpectNoErrorBox();
    // The saved file has to be the only entry, so a temporary file left behind fails the test as
    // well.
    QCOMPARE(FolderListing(), QStringList {saved});
    QCOMPARE(ReadBytes(Path(saved)), bytes);
    // Saving changes neither pane.
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), pane.isEmpty() ? QStringList {""} : pane);
    // Here an empty list stays empty, while the input pane above needs the case with one empty
    // line.
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), pane);
}

void TFilesTest::openThenSaveGivesTheBytesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QByteArray("var\r\na,b:dint\r\nbegin\r\nend.\r\n");
    QTest::newRow("UTF-8") << QByteArray("var\r\n\xd0\xb1:dint\r\nv\xc3\xa9t\r\n");
    QTest::newRow("Latin-1") << QByteArray("var\r\nv\xe9t\r\n\xa0\xff\r\n");
    // The lone E9 makes the whole file Latin-1, so C3 A9 is loaded as two characters. Each has to
    // go back as one byte; written as UTF-8 the two would take four.
    QTest::newRow("UTF-8 sequences in a file that is not UTF-8") << QByteArray("\xc3\xa9\r\n\xe9\r\n");
    // D0 and B1 would form one letter if they stood together. With the break between them neither
    // is valid UTF-8, so the file is Latin-1 and both bytes must survive.
    QTest::newRow("a line cut inside a UTF-8 sequence") << QByteArray("ab\xd0\r\n\xb1\r\n");
    QTest::newRow("a byte order mark") << QByteArray("\xef\xbb\xbfvar\r\n");
    // The mark is no part of the text, so the pane is empty, and yet Save has to write the three
    // bytes again.
    QTest::newRow("a byte order mark alone") << QByteArray("\xef\xbb\xbf");
    QTest::newRow("a byte order mark in a Latin-1 file") << QByteArray("\xef\xbb\xbfv\xe9t\r\n");
    QTest::newRow("U+FEFF on a later line") << QByteArray("var\r\n\xef\xbb\xbf\r\n");
    // Qt's toPlainText turns a no-break space into an ordinary one, so a save built on it would
    // fail this row.
    QTest::newRow("a no-break space and a tab") << QByteArray("a:=\xc2\xa0\x31\t\r\n");
    // The pane shows these characters as U+FFFD, but the file has to get the originals back. The
    // last line has a real U+FFFD on either side of U+2029, so Save must tell a replaced character
    // from a genuine one.
    QTest::newRow("U+2029, U+2028, U+FDD0 and U+FDD1 inside lines")
        << QByteArray("a:\xe2\x80\xa9\r\nb\xe2\x80\xa8\xef\xb7\x90\xef\xb7\x91\r\n\xef\xbf\xbd\xe2\x80\xa9\xef\xbf\xbd\r\n");
}

void TFilesTest::openThenSaveGivesTheBytesBack()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(WriteBytes(Path("in.kdf"), bytes));
    // The file is saved under a second name, so the comparison cannot pass just because nothing
    // was written over the original.
    m_Answer = Path("in.kdf");
    Parts(*m_Form).OpenIn->click();
    m_Answer = Path("out.kdf");
    Parts(*m_Form).SaveIn->click();

    ExpectNoErrorBox();
    QCOMPARE(ReadBytes(Path("out.kdf")), bytes);
}

void TFilesTest::aCharacterLatin1CannotHoldIsSavedAsUtf8()
{
    QVERIFY(WriteBytes(Path("in.kdf"), "v\xe9t\r\n"));
    m_Answer = Path("in.kdf");
    Parts(*m_Form).OpenIn->click();
    // The added letter has no Latin-1 code, so the encoding changes for the whole file: the E9
    // read at the start comes out as C3 A9, not only the new line as UTF-8.
    Parts(*m_Form).InMemo->appendPlainText(Chars(u"\u0431"));
    m_Answer = Path("out.kdf");
    Parts(*m_Form).SaveIn->click();

    QCOMPARE(ReadBytes(Path("out.kdf")), QByteArray("v\xc3\xa9t\r\n\xd0\xb1\r\n"));
}

void TFilesTest::failedSaveShowsItsMessageAndLosesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refusedToRoot");
    // Marks the row that runs with a limit on the size of files, so the write starts and then
    // breaks off.
    QTest::addColumn<bool>("fileSizeLimit");

    for (const char* button : {"SaveIn", "SaveOut"}) {
        const bool program = QLatin1String(button) == QLatin1String("SaveIn");
        // The name already carries the extension its command looks for, so it is used as it stands
        // and an existing file is at stake.
        const QString earlier = program ? "earlier.kdf" : "earlier.li";
        QTest::addRow("%s into a missing folder", button)
            << button << QString("missing/" + earlier) << "File not found." << false << false;
        // The link's name holds the extension, so it is saved under that name.
        QTest::addRow("%s onto a full disk", button)
            << button << QString(program ? "full.kdf" : "full.li") << "Disk full." << false << false;
        QTest::addRow("%s over a folder", button) << button << QString(program ? "folder.kdf" : "folder.li")
                                                  << "File access denied." << false << false;
        // Past the file size limit a write fails halfway, with no message of its own.
        QTest::addRow("%s failing halfway", button) << button << earlier << "I/O error 27." << false << true;
        // This row needs the folder's permissions to be enforced, which they are not for root.
        QTest::addRow("%s into a folder without write permission", button)
            << button << earlier << "File access denied." << true << false;
        // Refused by their modes, also to root, who could write them.
        QTest::addRow("%s over a write-protected file", button)
            << button << QString(program ? "locked.kdf" : "locked.li") << "File access denied." << false << false;
        // "new" gets its extension from the command. The folder already holds a file, so the
        // snapshot would show a change to its content too.
        QTest::addRow("%s into a write-protected folder", button)
            << button << QString("shelf/new") << "File access denied." << false << false;
        // Writing into a pipe would wait for a reader for ever.
        QTest::addRow("%s over a pipe", button)
            << button << QString(program ? "pipe.kdf" : "pipe.li") << "File access denied." << false << false;
    }
}

void TFilesTest::failedSaveShowsItsMessageAndLosesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(bool, refusedToRoot);
    QFETCH(bool, fileSizeLimit);
    if (refusedToRoot && geteuid() == 0)
        QSKIP("root writes into every folder");
    QVERIFY(WriteBytes(Path("earlier.kdf"), "earlier program\r\n"));
    QVERIFY(WriteBytes(Path("earlier.li"), "earlier log\r\n"));
    QVERIFY(QFile::link("/dev/full", Path("full.kdf")));
    QVERIFY(QFile::link("/dev/full", Path("full.li")));
    QVERIFY(QDir(m_Folder->path()).mkdir("folder.kdf"));
    QVERIFY(QDir(m_Folder->path()).mkdir("folder.li"));
    for (const QString name : {"locked.kdf", "locked.li"}) {
        QVERIFY(WriteBytes(Path(name), "locked\r\n"));
        QVERIFY(QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // The file goes in first, since nothing can be created in the folder once its write permission
    // is gone.
    QVERIFY(QDir(m_Folder->path()).mkdir("shelf"));
    QVERIFY(WriteBytes(Path("shelf/kept.kdf"), "kept\r\n"));
    QVERIFY(QFile::setPermissions(Path("shelf"), QFile::ReadOwner | QFile::ExeOwner));
    for (const char* name : {"pipe.kdf", "pipe.li"})
        QCOMPARE(mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
    const QStringList listing = FolderListing();
    // Taken before the limits and permissions change and compared after they are back. It covers
    // contents, modes and link targets, so a link swapped for a file or a loosened mode counts as
    // a loss.
    const QStringList before = Snapshot(m_Folder->path());
    // Far more than the file size limit lets through.
    const QStringList pane(2000, QString(100, 'x'));
    SetInput(pane.join('\n'));
    SetOutput(pane);
    m_Answer = Path(chosen);

    // Comes last, because everything planted above needed write permission on this folder.
    if (refusedToRoot)
        QVERIFY(QFile::setPermissions(m_Folder->path(), QFile::ReadOwner | QFile::ExeOwner));
    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit sends SIGXFSZ, which would end the process by default. With the signal
    // ignored the write fails with an error that the window can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (fileSizeLimit) {
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // it again afterwards. The text needs 2000 lines of 102 bytes, 204000 in all, far beyond
        // 4096.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    Button(button)->click();
    // Restored before the first check, because a failing check leaves the function and would keep
    // the limit for all later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QFile::setPermissions(m_Folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ExpectOneErrorBox(message);
    // Checked in every row, but it matters most in the one that fails halfway: the earlier file
    // must not have been emptied or cut short by the failed write.
    QCOMPARE(ReadBytes(Path("earlier.kdf")), QByteArray("earlier program\r\n"));
    QCOMPARE(ReadBytes(Path("earlier.li")), QByteArray("earlier log\r\n"));
    QCOMPARE(FolderListing(), listing);
    QVERIFY(QDir(Path("folder.kdf")).isEmpty());
    QVERIFY(QDir(Path("folder.li")).isEmpty());
    QCOMPARE(Snapshot(m_Folder->path()), before);
    // The panes keep all 2000 lines, so the person can save again elsewhere.
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), pane);
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), pane);
    // cleanup gives permissions back to the top folder only, so this one is made writable here to
    // let its content be deleted.
    QFile::setPermissions(Path("shelf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A line holding U+2029 and U+FDD0 is one line in the window, as in kindra-cli: the
// run of the opened file writes the same lines in both, and the byte order mark the
// file begins with is in neither's line 0.
void TFilesTest::executeReadsALineWithABreakingCharacterAsKindraCliDoes()
{
    const QByteArray program("\xef\xbb\xbfvar\r\na:\xe2\x80\xa9t\xef\xb7\x90\r\nb:dint\r\nbegin\r\nb:=7\r\nend.\r\n");
    QVERIFY(WriteBytes(Path("prog.kdf"), program));
    QProcess cli;
    // The same file goes to the command-line program, whose path the build supplies, and its
    // output becomes the expected log.
    cli.start(QStringLiteral(KINDRA_CLI), {"run", Path("prog.kdf")});
    // Also false when the program could not be started at all, so a wrong path fails here and not
    // in the comparison.
    QVERIFY(cli.waitForFinished(30000));
    // The output ends with a break, which would add an empty last entry that the pane does not
    // have.
    const QStringList expected = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Makes sure that the expected text itself keeps both characters on one line before the window
    // is measured against it.
    QVERIFY2(expected.contains(Chars(u"vr[a] tp[\u2029t\ufdd0] vl[0] -> 1")), qPrintable(expected.join('|')));
    QVERIFY(expected.contains("vr[b] tp[dint] vl[7] -> -1"));

    m_Answer = Path("prog.kdf");
    Parts(*m_Form).OpenIn->click();
    // Six CR LF lines give six blocks. A pane that broke the line at U+2029 would have more.
    QCOMPARE(Parts(*m_Form).InMemo->document()->blockCount(), 6);
    Parts(*m_Form).Execute->click();

    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), expected);
}

void TFilesTest::closingAsksOnlyAboutAChangedProgram_data()
{
    QTest::addColumn<QString>("before"); // what was done to the pane before closing
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the name the save dialog is given; null: cancel
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("message"); // the error box's, if any

    // Copied into int because the column is an int, and the table stores each value under its own
    // type.
    const int save = QMessageBox::Save;
    const int discard = QMessageBox::Discard;
    const int cancel = QMessageBox::Cancel;
    QTest::newRow("an empty pane") << "nothing" << false << cancel << QString() << true << "";
    // What counts is whether the text differs, not whether keys were pressed: after the deletion
    // there is nothing to save.
    QTest::newRow("a program typed and deleted again") << "type, delete" << false << cancel << QString() << true << "";
    QTest::newRow("a program as opened") << "open" << false << cancel << QString() << true << "";
    QTest::newRow("a program as saved") << "type, save" << false << cancel << QString() << true << "";
    QTest::newRow("after New") << "type, new" << false << cancel << QString() << true << "";
    // Undo leads back to the text as opened, and the window has to notice that the program is
    // unchanged again.
    QTest::newRow("an opened program changed and undone") << "open, type, undo" << false << cancel << QString()
                                                          << true << "";
    QTest::newRow("a typed program, Discard") << "type" << true << discard << QString() << true << "";
    QTest::newRow("a typed program, Cancel") << "type" << true << cancel << QString() << false << "";
    QTest::newRow("a typed program, Save") << "type" << true << save << "typed" << true << "";
    QTest::newRow("a typed program, Save cancelled in its dialog") << "type" << true << save << QString() << false
                                                                   << "";
    // The folder "missing" does not exist. A failed save must not let the window close, or the
    // program would be lost.
    QTest::newRow("a typed program, Save failing")
        << "type" << true << save << "missing/typed" << false << "File not found.";
    QTest::newRow("an opened program changed, Save") << "open, type" << true << save << "typed" << true << "";
    // The opened file has "var a:dint;" on one line, which Normalize splits, so the program
    // differs from its file although nobody typed.
    QTest::newRow("a normalized program, Discard") << "open, normalize" << true << discard << QString() << true << "";
}

void TFilesTest::closingAsksOnlyAboutAChangedProgram()
{
    QFETCH(QString, before);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closed);
    QFETCH(QString, message);
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    // Shown first, so that the visibility checked after close says something.
    m_Form->show();
    QVERIFY(WriteBytes(Path("opened.kdf"), "var a:dint;\r\nbegin\r\nend.\r\n"));
    // The steps are the words of the first column, carried out in the order written.
    for (const QString& step : before.split(", ")) {
        if (step == "open") {
            m_Answer = Path("opened.kdf");
            Parts(*m_Form).OpenIn->click();
        } else if (step == "type") {
            pane.moveCursor(QTextCursor::End);
            QTest::keyClicks(&pane, "x:=1");
        } else if (step == "delete") {
            // One Backspace for each of the four characters that the "type" step enters.
            for (int n = 0; n < 4; ++n)
                QTest::keyClick(&pane, Qt::Key_Backspace);
        } else if (step == "save") {
            m_Answer = Path("saved");
            Parts(*m_Form).SaveIn->click();
        } else if (step == "new") {
            Parts(*m_Form).NewIn->click();
        } else if (step == "undo") {
            // A single Undo is enough, as characters typed in a row form one step.
            QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        } else if (step == "normalize") {
            Parts(*m_Form).Normalize->click();
        }
    }
    const QString text = pane.toPlainText();
    const QStringList listing = FolderListing();
    // The steps may have opened file dialogs of their own, so the list starts again here.
    // m_Questions is left alone, which means that a step asking something would fail the test too.
    m_DialogsRun.clear();
    m_Close = static_cast<QMessageBox::StandardButton>(answer);
    m_Answer = saveAs.isNull() ? QString() : Path(saveAs);

    // close returns false when the window refuses, which is how Cancel, a cancelled save dialog
    // and a failed save all have to end.
    QCOMPARE(m_Form->close(), closed);

    QCOMPARE(m_Form->isVisible(), !closed);
    QCOMPARE(m_Questions, asked ? QStringList {"Save the program?"} : QStringList {});
    QCOMPARE(pane.toPlainText(), text);
    if (message.isEmpty())
        ExpectNoErrorBox();
    else
        ExpectOneErrorBox(message);
    if (asked && answer == QMessageBox::Save) {
        // The order is checked as well: first the question, then the save dialog and, after a
        // failure, the error box.
        QCOMPARE(m_DialogsRun, (QStringList {"SaveQuestion", "SaveDialogIn"} + (message.isEmpty() ? QStringList {} : QStringList {"ErrorBox"})));
        // Save adds ".kdf" to the name given. The program has no empty line, so the file holds the
        // whole text.
        if (closed)
            QCOMPARE(FileLines(Path(saveAs + ".kdf")), text.split('\n'));
    } else {
        // When nobody chose Save, closing must not have written a file.
        QCOMPARE(FolderListing(), listing);
    }
}

// New, Open and Normalize replace the program as one edit: Ctrl+Z brings the text they
// replaced back, and Ctrl+Shift+Z their own again.
void TFilesTest::commandsThatReplaceTheProgramCanBeUndone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::newRow("New") << "NewIn" << "";
    QTest::newRow("Open") << "OpenIn" << "var\nbegin\nend.";
    // The result for the program typed in the test, "var a:dint; begin end.", split at its spaces
    // and semicolon into four lines.
    QTest::newRow("Normalize") << "Normalize" << "var\na:dint\nbegin\nend.";
}

void TFilesTest::commandsThatReplaceTheProgramCanBeUndone()
{
    QFETCH(QString, button);
    QFETCH(QString, after);
    QPlainTextEdit& pane = *Parts(*m_Form).InMemo;
    QVERIFY(WriteBytes(Path("prog.kdf"), "var\r\nbegin\r\nend.\r\n"));
    SetInput(QStringLiteral("var a:dint;"));
    pane.moveCursor(QTextCursor::End);
    // Typed with keys rather than set, so that an undo step of its own lies beneath the command's.
    QTest::keyClicks(&pane, " begin end.");
    const QString typed = pane.toPlainText();
    m_Answer = Path("prog.kdf");

    Button(button)->click();
    ExpectNoErrorBox();
    QCOMPARE(pane.toPlainText(), after);

    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pane.toPlainText(), typed);
    // The typing before it is undone step by step as before.
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    // The command's edit must not have wiped out the history before it, so a second Undo still
    // finds the typing.
    QVERIFY(pane.toPlainText() != typed);
    // Two steps were undone, so two are redone: first the typing, then the command's replacement.
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pane.toPlainText(), after);
}

// A file larger than the memory left: the message, and both panes as they were. The
// limit is real (the process's address space, a little above what it uses now): one
// file cannot even be read, the other can, but the pane could not take it in.
void TFilesTest::aFileLargerThanTheMemoryLeftIsSaidSo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    // The test leaves 200 megabytes of headroom. A gigabyte cannot be read within it; forty
    // megabytes can, and the shortage comes only when the text goes into the pane.
    const qint64 gigabyte = qint64 {1} << 30;
    const qint64 fortyMegabytes = qint64 {40} << 20;
    QTest::newRow("Open, too large to read") << "OpenIn" << "big.kdf" << gigabyte
                                             << "Not enough memory to open the file.";
    QTest::newRow("Open, too large for the pane") << "OpenIn" << "big.kdf" << fortyMegabytes
                                                  << "Not enough memory to open the file.";
    QTest::newRow("Commands") << "Commands" << "command.li" << gigabyte << "Not enough memory to read the help text.";
    QTest::newRow("Errors") << "Errors" << "error.li" << gigabyte << "Not enough memory to read the help text.";
}

void TFilesTest::aFileLargerThanTheMemoryLeftIsSaidSo()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QFile big(Path(name));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(size)); // sparse: takes no disk
    big.close();
    SetInput(QStringLiteral("var\na:dint"));
    SetOutput({"END OF LOG -> -1"});
    m_Answer = Path(name);
    QVERIFY(QDir(m_Folder->path()).mkdir("bin"));
    // Points at an empty folder, so the oversized help text in the working folder is the only one
    // to be found.
    m_Form->SetProgramFolder(Path("bin"));

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit small = saved;
    // Measured as late as possible, after the window and its panes have been built, so the
    // headroom is close to 200 megabytes for the command alone.
    small.rlim_cur = AddressSpaceInUse() + (rlim_t {200} << 20);
    QCOMPARE(setrlimit(RLIMIT_AS, &small), 0);
    Button(button)->click();
    // The limit goes back before any check, as the checks need memory themselves and a failing one
    // returns at once. As only the soft limit was lowered, raising it needs no privilege.
    setrlimit(RLIMIT_AS, &saved);

    ExpectOneErrorBox(message);
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), (QStringList {"var", "a:dint"}));
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"END OF LOG -> -1"});
}

void TFilesTest::normalizeRefillsThePaneThroughTheScratchFile_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("lines");

    // Spaces, semicolons and line ends all separate, so three lines become eleven. The empty line
    // ends the program, and the remarks below it are gone from the pane.
    QTest::newRow("the worked example, up to its first empty line")
        << "var a,b:dint;\nbegin a:=5; b:=a*2;\nif a<b then c:=1 else c:=2;\nend.\n\nremarks; and more"
        << QStringList {"var", "a,b:dint", "begin", "a:=5", "b:=a*2", "if", "a<b", "then", "c:=1", "else",
               "c:=2", "end."};
    // The second line holds separators but is not empty, so reading goes on and "a:=5" and "b:=2"
    // from the third line still arrive. The first line falls into three pieces because of its
    // spaces.
    QTest::newRow("separators only: no token, the walk goes on")
        << "a := 5\n ; ;\na:=5;;; ;b:=2" << QStringList {"a", ":=", "5", "a:=5", "b:=2"};
    // A tab is no separator, so it stays at the end of "a:=5" and only the semicolon and the space
    // are taken out.
    QTest::newRow("a tab belongs to its token") << "a:=5\t; b" << QStringList {"a:=5\t", "b"};
    QTest::newRow("normalized text comes back unchanged")
        << "var\na:dint\nbegin\nend." << QStringList {"var", "a:dint", "begin", "end."};
    QTest::newRow("an empty pane") << "" << QStringList {""};
    QTest::newRow("line 0 empty drops the text below it") << "\nvar a:dint" << QStringList {""};
    QTest::newRow("UTF-8 text stays as it is")
        << Chars(u"\u0431:=1; \u00e9") << QStringList {Chars(u"\u0431:=1"), Chars(u"\u00e9")};
}

void TFilesTest::normalizeRefillsThePaneThroughTheScratchFile()
{
    QFETCH(QString, pane);
    QFETCH(QStringList, lines);
    SetInput(pane);

    Parts(*m_Form).Normalize->click();

    ExpectNoErrorBox();
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), lines);
    // The scratch file stays, holding exactly the pane's new lines with CR LF.
    QByteArray bytes;
    // An empty pane is expected as one empty line, for which the scratch file has no bytes, not a
    // lone CR LF.
    for (const QString& line : lines) {
        if (!line.isEmpty())
            bytes += line.toUtf8() + "\r\n";
    }
    QCOMPARE(ReadBytes(QDir::current().filePath("normal.di")), bytes);
}

void TFilesTest::normalizeKeepsTheBytesOfALatin1Program()
{
    QVERIFY(WriteBytes(Path("prog.kdf"), "v\xe9t;x:=1\r\n"));
    m_Answer = Path("prog.kdf");
    Parts(*m_Form).OpenIn->click();

    Parts(*m_Form).Normalize->click();

    // The scratch file keeps the encoding of the opened file: E9 stays a single byte. Written as
    // UTF-8 it would be two.
    QCOMPARE(ReadBytes(Path("normal.di")), QByteArray("v\xe9t\r\nx:=1\r\n"));
    QCOMPARE(InLines(*Parts(*m_Form).InMemo), (QStringList {Chars(u"v\u00e9t"), "x:=1"}));
    // The pane was refilled from the scratch file in between, so this save shows that the encoding
    // was not forgotten on the way.
    m_Answer = Path("saved.kdf");
    Parts(*m_Form).SaveIn->click();
    QCOMPARE(ReadBytes(Path("saved.kdf")), QByteArray("v\xe9t\r\nx:=1\r\n"));
}

void TFilesTest::failedNormalizeShowsItsMessageAndKeepsThePane_data()
{
    QTest::addColumn<QString>("scratch");
    QTest::addColumn<QString>("message");
    QTest::newRow("normal.di is a folder") << "folder"
                                           << "File access denied.";
    // What stands under the scratch file's name is never written through or emptied.
    QTest::newRow("normal.di is a link to a device") << "link to /dev/full"
                                                     << "File access denied.";
    QTest::newRow("normal.di is a link to a file of the user's") << "link to mine.kdf"
                                                                 << "File access denied.";
    QTest::newRow("normal.di is a second name of a file of the user's") << "hard link to mine.kdf"
                                                                        << "File access denied.";
    QTest::newRow("normal.di is a pipe no one reads") << "pipe"
                                                      << "File access denied.";
    // Past the file size limit a token's write fails, with no message of its own.
    QTest::newRow("writing a token fails") << "size limit"
                                           << "I/O error 27.";
}

void TFilesTest::failedNormalizeShowsItsMessageAndKeepsThePane()
{
    QFETCH(QString, scratch);
    QFETCH(QString, message);
    // Stands for a file that the scratch name may lead to. Its bytes are checked at the end of
    // every row.
    QVERIFY(WriteBytes(Path("mine.kdf"), "a file of the user's\r\n"));
    if (scratch == "folder")
        QVERIFY(QDir(m_Folder->path()).mkdir("normal.di"));
    else if (scratch == "link to /dev/full")
        QVERIFY(QFile::link("/dev/full", Path("normal.di")));
    else if (scratch == "link to mine.kdf")
        QVERIFY(QFile::link("mine.kdf", Path("normal.di")));
    else if (scratch == "hard link to mine.kdf")
        QCOMPARE(link(QFile::encodeName(Path("mine.kdf")).constData(), QFile::encodeName(Path("normal.di")).constData()), 0);
    else if (scratch == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(Path("normal.di")).constData(), 0644), 0);
    const QStringList before = Snapshot(m_Folder->path());
    // The empty line and the remark below it would be dropped by a Normalize that succeeded, so
    // the unchanged text shows that the pane was never refilled.
    QString program = QStringLiteral("var a:dint;\nbegin\n\nremarks");
    // Each line is one token of 100 characters and there are 2000 of them, so the write is sure to
    // pass the limit of 4096 bytes.
    if (scratch == "size limit")
        program = QStringList(2000, QString(100, 'x')).join('\n');
    SetInput(program);

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Without this the system would end the process at the limit instead of failing the write.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (scratch == "size limit") {
        rlimit small = saved;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    Parts(*m_Form).Normalize->click();
    // Both the limit and the signal are put back before the checks, which may leave the function
    // early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ExpectOneErrorBox(message);
    QCOMPARE(Parts(*m_Form).InMemo->toPlainText(), program);
    // With the size limit the scratch file was opened and partly written, so the folder is not
    // compared in that row. In the others the entry under the scratch name has to be exactly as
    // planted.
    if (scratch != "size limit")
        QCOMPARE(Snapshot(m_Folder->path()), before);
    QCOMPARE(ReadBytes(Path("mine.kdf")), QByteArray("a file of the user's\r\n"));
}

void TFilesTest::helpTextsAreAppendedUnchanged_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    // True puts a help text into the working folder; false leaves only the copy that belongs to
    // the program.
    QTest::addColumn<bool>("ownCopy");
    for (const auto& [button, name] :
        {std::pair("Commands", "command.li"), std::pair("Errors", "error.li")}) {
        QTest::addRow("%s from the working directory", button) << button << name << true;
        QTest::addRow("%s from the program's copy", button) << button << name << false;
    }
}

void TFilesTest::helpTextsAreAppendedUnchanged()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, ownCopy);
    // The build tree mirrors the installed layout: the program one folder below the top,
    // the help texts in share/kindra.
    m_Form->SetProgramFolder(QStringLiteral(KINDRA_BUILD_DIR "/app"));
    QStringList text;
    if (ownCopy) {
        // Breaks of both kinds, an empty line, a line that looks like a log line, and no
        // break after the last line.
        QVERIFY(WriteBytes(Path(name), "START OF HELP -> mine\r\n\r\n#01 -> 3\nlast line"));
        text = QStringList {"START OF HELP -> mine", "", "#01 -> 3", "last line"};
    } else {
        text = FileLines(QStringLiteral(KINDRA_DATA_DIR "/") + name);
        // An unreadable file would give the one-line marker of ReadBytes. Asking for more than 100
        // lines keeps that from becoming the expected text.
        QVERIFY(text.size() > 100);
    }
    SetOutput({"END OF LOG -> -1"});
    // No log option changes what a help text shows.
    for (int item = 0; item < 5; ++item)
        Parts(*m_Form).CheckListBox1->SetChecked(item, false);

    Button(button)->click();
    // The second press has to add the text again below the first, which the expected list with two
    // copies checks.
    Button(button)->click();

    ExpectNoErrorBox();
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"END OF LOG -> -1"} + text + text);
}

void TFilesTest::helpTextFoundNowhereIsFileNotFound_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Commands") << "Commands";
    QTest::newRow("Errors") << "Errors";
}

void TFilesTest::helpTextFoundNowhereIsFileNotFound()
{
    QFETCH(QString, button);
    // Neither the working folder nor the surroundings of this empty program folder hold a help
    // text, so every place looked in comes up empty.
    QVERIFY(QDir(m_Folder->path()).mkdir("bin"));
    m_Form->SetProgramFolder(Path("bin"));
    SetOutput({"END OF LOG -> -1"});

    Button(button)->click();

    ExpectOneErrorBox(QStringLiteral("File not found."));
    // The failed command adds nothing to the log, not even a heading.
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"END OF LOG -> -1"});
}

void TFilesTest::helpTextThatIsNoFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    // True plants a pipe, false a link to /dev/zero. Reading the first would wait for a writer,
    // and reading the second would never reach an end.
    QTest::addColumn<bool>("pipe");
    for (const auto& [button, name] : {std::pair("Commands", "command.li"), std::pair("Errors", "error.li")}) {
        QTest::addRow("%s from a pipe no one writes", button) << button << name << true;
        QTest::addRow("%s from a link to a device that never ends", button) << button << name << false;
    }
}

void TFilesTest::helpTextThatIsNoFileIsRefusedAtOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, pipe);
    if (pipe)
        QCOMPARE(mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
    else
        QVERIFY(QFile::link("/dev/zero", Path(name)));
    // A good copy is within reach of the program, so the error expected below shows that an
    // unusable entry in the working folder is reported and not passed over.
    m_Form->SetProgramFolder(QStringLiteral(KINDRA_BUILD_DIR "/app"));
    SetOutput({"END OF LOG -> -1"});

    Button(button)->click();

    ExpectOneErrorBox(QStringLiteral("File access denied."));
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"END OF LOG -> -1"});
}

void TFilesTest::aboutAppendsItsSixteenLinesAtEveryPress()
{
    SetOutput({"END OF LOG -> -1"});
    // Turns off all the log options, which must not hide any line of the text that About writes.
    for (int item = 0; item < 5; ++item)
        Parts(*m_Form).CheckListBox1->SetChecked(item, false);
    // The maker's lines are settings of the build; the others are fixed.
    const auto setting = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
    // The sixteen lines in order, between a start and an end line. Changing the text of About
    // means changing this list with it.
    const QStringList block {"START OF HELP -> about", "Program:", "Kindra (Sorrel Engine)",
        "Program Execute Engine:", "v.1.18 Halyard", "Syntax Check Engine:", "v.1.09 Drumlin", "Author:",
        setting(kindra::build::MakerAuthor), "Copyright:", setting(kindra::build::MakerCopyright), "E-mail:",
        setting(kindra::build::MakerEmail), "Homepage:", setting(kindra::build::MakerHomepage),
        "END OF HELP -> about"};

    Parts(*m_Form).About->click();
    Parts(*m_Form).About->click();

    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), QStringList {"END OF LOG -> -1"} + block + block);
    // About writes into the output pane and opens no window.
    QCOMPARE(m_DialogsRun, QStringList {});
}

void TFilesTest::printPrintsThePrintoutOfEitherPane_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("pane");
    // The expected lines of the printed page, built by the shared helper. Its first argument is
    // true for the program and false for the log.
    QTest::addColumn<QStringList>("printout");

    const QStringList program {"var", "a:dint", "begin", "a:=1", "end.", "", "remarks"};
    QTest::newRow("the program, up to its first empty line")
        << "PrintIn" << program << Printout(true, program.mid(0, 5));
    // With no program lines the helper still gives its fixed ones, so an empty pane prints a page
    // and is no error.
    QTest::newRow("an empty program: the four fixed lines")
        << "PrintIn" << QStringList {} << Printout(true, {});
    const QStringList log {"START OF LOG -> -1", "vr[a] tp[dint] vl[1] -> 3", "END OF LOG -> -1", "", "more"};
    QTest::newRow("the log, up to its first empty line")
        << "PrintOut" << log << Printout(false, log.mid(0, 3));
    QTest::newRow("UTF-8 text prints as it shows")
        << "PrintIn" << QStringList {Chars(u"\u0431:=1")} << Printout(true, {Chars(u"\u0431:=1")});
}

void TFilesTest::printPrintsThePrintoutOfEitherPane()
{
    QFETCH(QString, button);
    QFETCH(QStringList, pane);
    QFETCH(QStringList, printout);
    SetInput(pane.join('\n'));
    SetOutput(pane);
    const QString pdf = Path("printout.pdf");
    // Filled in by the printer function below, which runs during the press, so it can be compared
    // afterwards with the font chosen in the window.
    QFont printedIn;
    // The same printing code as the default printer's, into a PDF file.
    m_Form->SetPrinter([&](kindra::TPrintedPane printed, std::span<const std::string> lines, const QFont& font) {
              printedIn = font;
              QPrinter printer(QPrinter::HighResolution);
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return kindra::PrintPrintout(printer, printed, lines, font);
          });

    Button(button)->click();

    ExpectNoErrorBox();
    // Read back from the PDF, so the check covers what was laid out on the page and not only the
    // lines handed over.
    QCOMPARE(PdfText(pdf), printout);
    QCOMPARE(printedIn, Parts(*m_Form).FontDialogPrint->SelectedFont());
    // The font of a new window in which nobody has opened the font dialog yet.
    QCOMPARE(printedIn.family(), QStringLiteral("Courier New"));
    QCOMPARE(printedIn.pointSize(), 10);
    // Printing changes neither pane.
    QCOMPARE(OutLines(*Parts(*m_Form).OutMemo), pane);
}

void TFilesTest::printWithoutADefaultPrinterSaysSo_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("PrintIn") << "PrintIn";
    QTest::newRow("PrintOut") << "PrintOut";
}

void TFilesTest::printWithoutADefaultPrinterSaysSo()
{
    QFETCH(QString, button);
    // The test's print system has no server (see CMakeLists.txt); never print on a
    // printer of the machine's.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    SetInput(QStringLiteral("var"));
    SetOutput({"START OF LOG -> -1"});

    Button(button)->click();

    // The missing printer is reported as an ordinary error box, with the same title, icon and
    // single button as the file errors.
    ExpectOneErrorBox(QStringLiteral("There is no default printer currently selected."));
}

QTEST_MAIN(TFilesTest)
#include "FilesTest.moc"
