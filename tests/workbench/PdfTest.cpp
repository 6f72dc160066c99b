/*
 * Runs both Save as PDF commands on a real main window and checks the files left on disk, the
 * dialogs opened and the error boxes shown. Each data row starts in init with a fresh temporary
 * folder and window, whose dialogs all go to Answer. Answer plays the user from m_Answer and
 * m_Replace and records what it met in m_Dialogs and m_Boxes. A test therefore fills the panes and
 * sets the answers first, triggers the action next, and compares the records and the folder last.
 */
#include "tests/support/FormParts.h"
#include "tests/workbench/PrintoutText.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/panes/OutputView.h"
#include "workbench/window/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// Save as PDF of either pane: Print's printout, read back from the PDF file, through the
// save's name choice and the safe save.

using kindra::TMainForm;
using kindra::test::PdfText;
using kindra::test::Printout;
using Parts = kindra::test::TFormParts;

namespace {

// A failed open gives a marker text instead of no bytes, so that an unreadable file cannot pass
// for an empty one in a comparison.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<cannot be read>");
    return file.readAll();
}

// Replaces what the file held; true only when the file opened and took all the bytes, so a fixture
// that is only partly written fails its test at once.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The empty line ends what is printed: the expected printouts take the first five lines here and
// the first three of Log, so "remarks" or "more" in a PDF means the cut was missed.
const QStringList Program {"var", "a:dint", "begin", "a:=1", "end.", "", "remarks"};
const QStringList Log {"START OF LOG -> -1", "vr[a] tp[dint] vl[1] -> 3", "END OF LOG -> -1", "", "more"};

} // namespace

class TPdfTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savePdfWritesThePrintoutOfEitherPane_data();
    void savePdfWritesThePrintoutOfEitherPane();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void aRefusedSaveShowsTheErrorBoxAndKeepsTheFile_data();
    void aRefusedSaveShowsTheErrorBoxAndKeepsTheFile();
    void keysAndPaneMenusSaveTheirPane_data();
    void keysAndPaneMenusSaveTheirPane();
    void savePdfIsLockedAsPrintIs();

private:
    int Answer(QDialog& dialog);
    QString Path(const QString& name) const { return m_Folder->filePath(name); }
    // Hidden entries count too, so that a leftover working file with a leading dot would show. The
    // order by name makes the list comparable as it is.
    QStringList Listing() const
    {
        return QDir(m_Folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Gives both panes text, so that a save that writes nothing does so because it was cancelled
    // or refused, not because its pane was empty.
    void Fill()
    {
        const Parts parts(*m_Form);
        parts.InMemo->setPlainText(Program.join('\n'));
        parts.OutMemo->Clear();
        for (const QString& line : Log)
            parts.OutMemo->AppendLine(line.toUtf8());
        parts.OutMemo->Sync();
    }
    QAction* Action(const char* name) const { return kindra::test::Part<QAction>(*m_Form, name); }
    // The actions of the context menu `pane` opens from the keyboard; `choose` is
    // triggered from the open menu when it is given, else the menu closes.
    static QList<QAction*> ContextMenuOf(QWidget& pane, QAction* choose = nullptr);

    // Members are destroyed in reverse order, so the window goes before the folder its files are
    // in, as cleanup does it too.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<TMainForm> m_Form;
    QString m_Answer; // the file dialog's answer; null cancels it
    // No also clears m_Answer, so it holds for one question and the file dialog after it is
    // cancelled.
    QMessageBox::StandardButton m_Replace = QMessageBox::Yes;
    QStringList m_Dialogs; // object names, in order
    QStringList m_Boxes; // the error boxes' texts
};

// Works only if the pane runs its menu in a nested event loop: the lambda writes to a local list
// and has to fire before sendEvent returns. Without an open menu the list stays empty. Callers
// should only compare the returned pointers, since the menu may be gone by then.
QList<QAction*> TPdfTest::ContextMenuOf(QWidget& pane, QAction* choose)
{
    QList<QAction*> actions;
    // Set before the event is sent, because sendEvent does not come back while the menu is open;
    // the timer fires inside the menu's own loop.
    QTimer::singleShot(0, &pane, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        actions = menu->actions();
        if (choose != nullptr && actions.contains(choose)) {
            // Return on the active entry triggers it and closes the menu, as a user would; the
            // other branch has to close the menu itself, or the nested loop would never end.
            menu->setActiveAction(choose);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10), pane.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&pane, &event);
    return actions;
}

void TPdfTest::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    // Null, not merely empty: a test that sets no answer gets its file dialogs cancelled.
    m_Answer = QString();
    m_Replace = QMessageBox::Yes;
    m_Dialogs.clear();
    m_Boxes.clear();
}

void TPdfTest::cleanup()
{
    m_Form.reset();
    m_Folder.reset();
}

// Stands in for the user at each dialog and returns the result the dialog would have given. The
// name is recorded before anything is decided, so cancelled dialogs count as well. A message box
// other than the replace question is taken for an error box: its text is kept and it is answered
// with OK.
int TPdfTest::Answer(QDialog& dialog)
{
    m_Dialogs << dialog.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (box->objectName() == QLatin1String("ReplaceQuestion")) {
            // After No the save asks for a name again. With the same answer still set, it would
            // meet the same file and the same question without end.
            if (m_Replace == QMessageBox::No)
                m_Answer = QString();
            return m_Replace;
        }
        m_Boxes << box->text();
        return QMessageBox::Ok;
    }
    auto* files = qobject_cast<kindra::TFileDialog*>(&dialog);
    if (files == nullptr || m_Answer.isNull())
        return QDialog::Rejected;
    // The dialog is never run: the name is selected and the dialog closed as accepted, so the
    // caller reads the choice from it as after a real one.
    files->selectFile(m_Answer);
    files->done(QDialog::Accepted);
    return files->result();
}

void TPdfTest::savePdfWritesThePrintoutOfEitherPane_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<QStringList>("printout");

    // The name chosen and the name written differ only here: "program" becomes "program.pdf". The
    // row with "LOG.PDF" shows that the ending is recognised in capitals too.
    QTest::newRow("the program, up to its first empty line, .pdf added")
        << "SavePdfInAction" << "program" << "program.pdf" << Program << Printout(true, Program.mid(0, 5));
    QTest::newRow("the log, up to its first empty line")
        << "SavePdfOutAction" << "log.pdf" << "log.pdf" << Log << Printout(false, Log.mid(0, 3));
    QTest::newRow("a name ending in .PDF keeps it")
        << "SavePdfOutAction" << "LOG.PDF" << "LOG.PDF" << Log << Printout(false, Log.mid(0, 3));
    QTest::newRow("an empty program: the four fixed lines")
        << "SavePdfInAction" << "empty.pdf" << "empty.pdf" << QStringList {} << Printout(true, {});
    QTest::newRow("UTF-8 text as it shows")
        << "SavePdfInAction" << "text.pdf" << "text.pdf" << QStringList {QString::fromUtf8("b:=1 \xd0\xb1")}
        << Printout(true, {QString::fromUtf8("b:=1 \xd0\xb1")});
}

void TPdfTest::savePdfWritesThePrintoutOfEitherPane()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QStringList, pane);
    QFETCH(QStringList, printout);
    const Parts parts(*m_Form);
    parts.InMemo->setPlainText(pane.join('\n'));
    for (const QString& line : pane)
        parts.OutMemo->AppendLine(line.toUtf8());
    parts.OutMemo->Sync();
    m_Answer = Path(chosen);

    Action(qPrintable(action))->trigger();

    QCOMPARE(m_Boxes, QStringList {});
    // Exactly one entry: the save leaves no working file beside the PDF.
    QCOMPARE(Listing(), QStringList {written});
    QVERIFY(ReadBytes(Path(written)).startsWith("%PDF-"));
    QCOMPARE(PdfText(Path(written)), printout);
    // A file of the user's own, as every save makes it.
    struct stat seen {};
    QCOMPARE(stat(QFile::encodeName(Path(written)).constData(), &seen), 0);
    QCOMPARE(seen.st_uid, geteuid());
    // Neither pane changes.
    QCOMPARE(parts.InMemo->toPlainText(), pane.join('\n'));
    QCOMPARE(parts.OutMemo->LineCount(), pane.size());
}

void TPdfTest::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("replaceAsked");
    QTest::newRow("program, the dialog cancelled") << "SavePdfInAction" << false;
    QTest::newRow("log, the dialog cancelled") << "SavePdfOutAction" << false;
    QTest::newRow("program, No to replacing, then cancelled") << "SavePdfInAction" << true;
    QTest::newRow("log, No to replacing, then cancelled") << "SavePdfOutAction" << true;
}

void TPdfTest::cancelWritesNothing()
{
    QFETCH(QString, action);
    QFETCH(bool, replaceAsked);
    QVERIFY(WriteBytes(Path("earlier.pdf"), "earlier"));
    Fill();
    if (replaceAsked) {
        // Chosen without its ending, the name meets the existing file only once .pdf is added, so
        // the question must be asked about the completed name. The dialogs then run: file dialog,
        // ReplaceQuestion answered No, file dialog again, cancelled.
        m_Answer = Path("earlier");
        m_Replace = QMessageBox::No;
    }

    Action(qPrintable(action))->trigger();

    const QString dialog = action == QLatin1String("SavePdfInAction") ? "SaveDialogPdfIn" : "SaveDialogPdfOut";
    const QStringList asked = replaceAsked ? QStringList {dialog, "ReplaceQuestion", dialog} : QStringList {dialog};
    QCOMPARE(m_Dialogs, asked);
    QCOMPARE(m_Boxes, QStringList {});
    QCOMPARE(Listing(), QStringList {"earlier.pdf"});
    QCOMPARE(ReadBytes(Path("earlier.pdf")), QByteArray("earlier"));
}

void TPdfTest::aRefusedSaveShowsTheErrorBoxAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");
    for (const char* action : {"SavePdfInAction", "SavePdfOutAction"}) {
        QTest::addRow("%s into a missing folder", action) << action << "missing/x.pdf" << "File not found.";
        QTest::addRow("%s over a folder", action) << action << "folder.pdf" << "File access denied.";
        // Refused by its mode, also to root, who could write it.
        QTest::addRow("%s over a write-protected file", action) << action << "locked.pdf" << "File access denied.";
        QTest::addRow("%s over a pipe", action) << action << "pipe.pdf" << "File access denied.";
        QTest::addRow("%s onto a full disk", action) << action << "full.pdf" << "Disk full.";
    }
}

void TPdfTest::aRefusedSaveShowsTheErrorBoxAndKeepsTheFile()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QVERIFY(QDir(m_Folder->path()).mkdir("folder.pdf"));
    QVERIFY(WriteBytes(Path("locked.pdf"), "locked"));
    QVERIFY(QFile::setPermissions(Path("locked.pdf"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Nothing reads this pipe, so a save that simply opened it for writing would block instead of
    // being refused.
    QCOMPARE(mkfifo(QFile::encodeName(Path("pipe.pdf")).constData(), 0644), 0);
    // On Linux each write to /dev/full fails for lack of space, which gives a full disk without
    // filling one.
    QVERIFY(QFile::link("/dev/full", Path("full.pdf")));
    // Taken after the obstacles are made and before the save, so that both a leftover file and a
    // vanished entry show as a difference.
    const QStringList listing = Listing();
    Fill();
    m_Answer = Path(chosen);

    Action(qPrintable(action))->trigger();

    QCOMPARE(m_Boxes, QStringList {message});
    QCOMPARE(Listing(), listing);
    QCOMPARE(ReadBytes(Path("locked.pdf")), QByteArray("locked"));
    // A save aimed at a folder must not put its file inside it either.
    QVERIFY(QDir(Path("folder.pdf")).isEmpty());
}

void TPdfTest::keysAndPaneMenusSaveTheirPane_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("pane");
    QTest::newRow("Ctrl+Alt+P: the program") << "Ctrl+Alt+P" << "SaveDialogPdfIn" << "InMemo";
    QTest::newRow("Ctrl+Alt+Shift+P: the log") << "Ctrl+Alt+Shift+P" << "SaveDialogPdfOut" << "OutMemo";
}

void TPdfTest::keysAndPaneMenusSaveTheirPane()
{
    QFETCH(QString, key);
    QFETCH(QString, dialog);
    QFETCH(QString, pane);
    m_Form->show();
    m_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    // The input pane has the focus for both rows, so the log's key is shown to work from the other
    // pane.
    Parts(*m_Form).InMemo->setFocus();
    const QKeyCombination combination = QKeySequence(key, QKeySequence::PortableText)[0];

    // m_Answer is still null, so each dialog is cancelled at once and only its name in m_Dialogs
    // tells which command ran.
    QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    QCOMPARE(m_Dialogs, QStringList {dialog});

    // The same command in the pane's context menu, and in no other pane's.
    QAction* command = Action(dialog == QLatin1String("SaveDialogPdfIn") ? "SavePdfInAction" : "SavePdfOutAction");
    QCOMPARE(command->shortcut(), QKeySequence(key, QKeySequence::PortableText));
    QWidget* own = kindra::test::Part<QWidget>(*m_Form, qPrintable(pane));
    QWidget* other = pane == QLatin1String("InMemo") ? static_cast<QWidget*>(Parts(*m_Form).OutMemo)
                                                     : static_cast<QWidget*>(Parts(*m_Form).InMemo);
    QVERIFY(ContextMenuOf(*own).contains(command));
    QVERIFY(!ContextMenuOf(*other).contains(command));
    // The two looks into the menus above chose nothing, so this adds the second dialog and the
    // Trace window's key below the third.
    ContextMenuOf(*own, command);
    QCOMPARE(m_Dialogs, (QStringList {dialog, dialog}));

    // The Trace window answers the key too.
    Parts(*m_Form).Trace->click();
    QVERIFY(QTest::qWaitForWindowActive(Parts(*m_Form).TraceWindow));
    QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    QCOMPARE(m_Dialogs, (QStringList {dialog, dialog, dialog}));
}

void TPdfTest::savePdfIsLockedAsPrintIs()
{
    // An open step walk locks Print, and with it Save as PDF: its actions, its keys in
    // every window and its menu entries.
    m_Form->show();
    m_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    const Parts parts(*m_Form);
    parts.InMemo->setPlainText(Program.join('\n'));
    parts.Step1->click();
    QVERIFY(!parts.PrintIn->isEnabled());
    for (const char* name : {"SavePdfInAction", "SavePdfOutAction"}) {
        QVERIFY2(!Action(name)->isEnabled(), name);
        // A disabled action ignores trigger, so the direct calls after this loop are what reach
        // the window's own methods during the walk; they must open no dialog either.
        Action(name)->trigger();
    }
    m_Form->SavePdfInClick();
    m_Form->SavePdfOutClick();
    for (const char* key : {"Ctrl+Alt+P", "Ctrl+Alt+Shift+P"}) {
        const QKeyCombination combination = QKeySequence(QLatin1String(key), QKeySequence::PortableText)[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(m_Dialogs, QStringList {});

    // The walk's end gives them back.
    parts.Step2->click();
    QVERIFY(Action("SavePdfInAction")->isEnabled());
    QVERIFY(Action("SavePdfOutAction")->isEnabled());
}

QTEST_MAIN(TPdfTest)
#include "PdfTest.moc"
