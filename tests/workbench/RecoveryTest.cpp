// The recovery copy of a program that was not saved, with the real window: written a
// moment after typing stops and before Execute and a walk's first press, gone after a
// clean close, a save, New and Open; and end to end, a window killed with SIGKILL whose
// program the next start restores byte for byte. The killed windows are this program
// itself, started again as a child: "--recovery-child DIR TEXT" builds the window with
// XDG_STATE_HOME=DIR, types TEXT, waits until the copy holds it, prints "ready" and
// waits to be killed.

#include "files/RecoveryCopy.h"
#include "tests/support/FormParts.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/PaneText.h"
#include "workbench/panes/InputPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using kindra::TInputPane;
using kindra::TMainForm;
using kindra::TRecoveryContent;
using kindra::test::Part;

namespace {

namespace fs = std::filesystem;

// Not fromUtf16, which takes a leading U+FEFF for a byte order mark and drops it.
QString Chars(const char16_t* text) { return QStringView(text).toString(); }

// ASCII, Latin-1 letters and a no-break space, characters beyond Latin-1 and one
// outside the BMP, and empty lines at the end.
const QString Typed = Chars(u"var\na,b:dint\nbegin\na:=5 { \u00e9\u00fc\u00df\u00a0\u00a4 }\n"
                            u"b:=a \u0416\u20ac \U0001F600 \u4e2d\u6587\nend.\n\n");

std::string Utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The pane's text block by block, as the pane holds it: not toPlainText, which turns
// no-break spaces into spaces.
QString PaneText(const QPlainTextEdit& pane)
{
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        lines << kindra::PaneLineText(block);
    return lines.join(QLatin1Char('\n'));
}

// Types the text key by key: ASCII with keyClicks, a line break as Return, and every
// other character as a key event that carries it as its text, as a keyboard layout or
// an input method hands it over (keyClicks takes ASCII only: it asserts on the rest).
void Type(QWidget& pane, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(&pane, Qt::Key_Return);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            qsizetype n = 1;
            while (i + n < text.size() && text[i + n].unicode() >= 0x20 && text[i + n].unicode() < 0x7F)
                ++n;
            QTest::keyClicks(&pane, text.mid(i, n));
            i += n - 1;
        } else {
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, &pane, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
    }
}

struct TCopyFile {
    std::string Name;
    TRecoveryContent Content;
};

// The copies in the folder of the state home `home`, readable ones only.
std::vector<TCopyFile> Copies(const QString& home)
{
    std::vector<TCopyFile> copies;
    const fs::path folder = fs::path(home.toStdString()) / "kindra";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!kindra::IsRecoveryCopyName(name))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (const std::optional<TRecoveryContent> content = kindra::DecodeRecoveryCopy(bytes))
            copies.push_back({name, *content});
    }
    return copies;
}

QStringList FolderListing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool HasCopyOf(const QString& home, const std::string& text)
{
    for (const TCopyFile& copy : Copies(home)) {
        if (copy.Content.Text == text)
            return true;
    }
    return false;
}

// Answers the window's dialogs in the person's place and notes what was asked.
struct TAnswers {
    QList<int> Restore;         // the answers to the restore questions, in turn; none left: Restore
    int Close = QMessageBox::Discard; // the answer to "Save the program?"
    QString SaveAs;             // the save dialog's name; null: Cancel
    QStringList Asked;          // the object names of the dialogs run
    QStringList Details;        // the restore questions' informative texts
    QStringList PaneAtQuestion; // the pane's text when the restore question came
    QPlainTextEdit* Pane = nullptr;
    bool ButtonsAsExpected = true;

    int operator()(QDialog& dialog)
    {
        Asked << dialog.objectName();
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            if (box->objectName() == QLatin1String("RestoreQuestion")) {
                ButtonsAsExpected = ButtonsAsExpected && box->text() == QLatin1String("Restore the unsaved program?")
                    && box->windowTitle() == QLatin1String("Kindra")
                    && box->standardButtons() == (QMessageBox::Open | QMessageBox::Discard)
                    && box->button(QMessageBox::Open)->text() == QLatin1String("Restore")
                    && box->button(QMessageBox::Discard)->text() == QLatin1String("Discard")
                    && box->defaultButton() == box->button(QMessageBox::Open);
                Details << box->informativeText();
                PaneAtQuestion << (Pane != nullptr ? PaneText(*Pane) : QString());
                return Restore.isEmpty() ? QMessageBox::Open : Restore.takeFirst();
            }
            if (box->objectName() == QLatin1String("SaveQuestion"))
                return Close;
            return QMessageBox::Ok;
        }
        if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
            if (SaveAs.isNull()) {
                files->done(QDialog::Rejected);
            } else {
                files->selectFile(SaveAs);
                files->done(QDialog::Accepted);
            }
            return files->result();
        }
        return QDialog::Rejected;
    }
};

// A window killed as kill -9 kills it: this program started as a child that types
// `text` into its window and waits with its copy written.
class TChildWindow {
public:
    TChildWindow(const QString& home, const QString& text)
    {
        m_Process.setProgram(QCoreApplication::applicationFilePath());
        m_Process.setArguments({QStringLiteral("--recovery-child"), home, text});
        m_Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_Process.start();
    }
    ~TChildWindow() { Kill(); }

    // Until it says it is ready, its copy on the disk.
    bool WaitReady()
    {
        QByteArray out;
        for (int waited = 0; waited < 60 && m_Process.state() != QProcess::NotRunning; ++waited) {
            m_Process.waitForReadyRead(1000);
            out += m_Process.readAllStandardOutput();
            if (out.contains("ready\n"))
                return true;
        }
        qWarning("the child window did not get ready: %s", out.constData());
        return false;
    }

    void Kill()
    {
        if (m_Process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_Process.processId()), SIGKILL);
        m_Process.waitForFinished(10000);
    }

    bool Killed() const { return m_Process.exitStatus() == QProcess::CrashExit; }

private:
    QProcess m_Process;
};

// A copy left by an owner that ended without removing it, as a killed window leaves
// one; here in this process, for the tests that need no kill.
std::string LeaveOrphan(const QString& home, const TRecoveryContent& content)
{
    kindra::TRecoveryCopy owner(fs::path(home.toStdString()) / "kindra");
    if (owner.Write(content) != 0)
        return {};
    return owner.Name();
}

int RunChild(int argc, char** argv)
{
    qputenv("XDG_STATE_HOME", argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString home = QString::fromUtf8(argv[2]);
    const QString text = QString::fromUtf8(argv[3]);
    TMainForm form;
    // No dialog may wait for a person; a restore question is left unanswered.
    form.SetDialogRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    auto* pane = Part<TInputPane>(form, "InMemo");
    pane->setFocus();
    Type(*pane, text);
    if (PaneText(*pane) != text) {
        std::fprintf(stderr, "the child's pane holds %s\n", PaneText(*pane).toUtf8().constData());
        return 4;
    }
    for (int waited = 0; waited < 400; ++waited) {
        if (HasCopyOf(home, Utf8(text))) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            while (true)
                QTest::qWait(1000);
        }
        QTest::qWait(50);
    }
    return 5;
}

} // namespace

class TRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedTextIsKeptAMomentAfterTypingStops();
    void aCleanCloseRemovesTheCopy();
    void aCloseThatSavesRemovesTheCopy();
    void aCancelledCloseKeepsTheCopy();
    void aSaveRemovesTheCopy();
    void newAndOpenRemoveTheCopy();
    void executeAndTheFirstStepWriteAtOnce();
    void twoWindowsOfOneProcessKeepTwoCopies();
    void aStartWithoutOrphansShowsNothing();
    void aDamagedCopyIsNotOffered();
    void aKilledWindowsProgramIsRestored();
    void discardDeletesTheCopy();
    void twoLiveWindowsKeepTwoCopiesAndAreNotOffered();
    void theFileOfTheCommandLineLoadsFirst();
    void restoringKeepsWhatSaveWrites();

private:
    std::unique_ptr<TMainForm> NewForm(bool show = true);
    TInputPane& Pane(TMainForm& form) { return *Part<TInputPane>(form, "InMemo"); }
    void Click(TMainForm& form, const char* button) { Part<QToolButton>(form, button)->click(); }
    QString Home() const { return m_Home->path(); }
    QString CopyFolder() const { return m_Home->path() + QStringLiteral("/kindra"); }

    std::unique_ptr<QTemporaryDir> m_Home;
    std::unique_ptr<QTemporaryDir> m_Work;
    TAnswers m_Answers;
};

void TRecoveryTest::init()
{
    m_Home = std::make_unique<QTemporaryDir>();
    m_Work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Home->isValid() && m_Work->isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(Home()));
    m_Answers = TAnswers();
}

void TRecoveryTest::cleanup()
{
    m_Home.reset();
    m_Work.reset();
}

std::unique_ptr<TMainForm> TRecoveryTest::NewForm(bool show)
{
    auto form = std::make_unique<TMainForm>();
    form->SetDialogRunner([this](QDialog& dialog) { return m_Answers(dialog); });
    m_Answers.Pane = &Pane(*form);
    if (show) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the window was not shown");
        Pane(*form).setFocus();
    }
    return form;
}

void TRecoveryTest::typedTextIsKeptAMomentAfterTypingStops()
{
    auto form = NewForm();
    Type(Pane(*form), Typed);
    QCOMPARE(PaneText(Pane(*form)), Typed);
    // Not while typing goes on.
    QVERIFY(Copies(Home()).empty());
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    const TCopyFile copy = Copies(Home()).front();
    QCOMPARE(copy.Content.Text, Utf8(Typed));
    QVERIFY(!copy.Content.Latin1);
    QVERIFY(!copy.Content.ByteOrderMark);
    QVERIFY(copy.Content.SourceName.empty());
    QVERIFY(QByteArray::fromStdString(copy.Name).startsWith("unsaved-" + QByteArray::number(::getpid()) + "-"));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(CopyFolder()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0700u);
    QCOMPARE(::stat(QFile::encodeName(CopyFolder() + "/" + QString::fromStdString(copy.Name)).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0600u);
    // Its owner holds it: it is no orphan.
    kindra::TRecoveryCopy other(fs::path(CopyFolder().toStdString()));
    QVERIFY(other.FindOrphans().empty());

    // A change rewrites it, a moment later.
    QTest::keyClicks(&Pane(*form), "x");
    QTRY_VERIFY_WITH_TIMEOUT(HasCopyOf(Home(), Utf8(Typed + "x")), 5000);
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    QCOMPARE(FolderListing(CopyFolder()), QStringList {QString::fromStdString(copy.Name)});
    // The window's end, as at the end of the program, removes it.
    form.reset();
    QVERIFY(Copies(Home()).empty());
    QVERIFY(m_Answers.Asked.isEmpty());
}

void TRecoveryTest::aCleanCloseRemovesTheCopy()
{
    auto form = NewForm();
    Type(Pane(*form), Typed);
    QTRY_VERIFY_WITH_TIMEOUT(HasCopyOf(Home(), Utf8(Typed)), 5000);
    m_Answers.Close = QMessageBox::Discard;
    QVERIFY(form->close());
    QCOMPARE(m_Answers.Asked, QStringList {"SaveQuestion"});
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
    // The changed program in the closed window is not written again.
    QTest::qWait(2500);
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
}

void TRecoveryTest::aCloseThatSavesRemovesTheCopy()
{
    auto form = NewForm();
    Type(Pane(*form), QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    m_Answers.Close = QMessageBox::Save;
    m_Answers.SaveAs = m_Work->filePath(QStringLiteral("saved"));
    QVERIFY(form->close());
    QCOMPARE(m_Answers.Asked, (QStringList {"SaveQuestion", "SaveDialogIn"}));
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
    QFile saved(m_Work->filePath(QStringLiteral("saved.kdf")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n"));
    // Nothing went into the program's folder but the program.
    QCOMPARE(FolderListing(m_Work->path()), QStringList {"saved.kdf"});
}

void TRecoveryTest::aCancelledCloseKeepsTheCopy()
{
    auto form = NewForm();
    Type(Pane(*form), Typed);
    QTRY_VERIFY_WITH_TIMEOUT(HasCopyOf(Home(), Utf8(Typed)), 5000);
    m_Answers.Close = QMessageBox::Cancel;
    QVERIFY(!form->close());
    QVERIFY(HasCopyOf(Home(), Utf8(Typed)));
    // Save, then cancelling the save dialog, keeps the window open too.
    m_Answers.Close = QMessageBox::Save;
    QVERIFY(!form->close());
    QVERIFY(HasCopyOf(Home(), Utf8(Typed)));
    QTest::keyClicks(&Pane(*form), "y");
    QTRY_VERIFY_WITH_TIMEOUT(HasCopyOf(Home(), Utf8(Typed + "y")), 5000);
}

void TRecoveryTest::aSaveRemovesTheCopy()
{
    auto form = NewForm();
    Type(Pane(*form), QStringLiteral("var\na:dint\nbegin\nend."));
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    m_Answers.SaveAs = m_Work->filePath(QStringLiteral("prog"));
    Click(*form, "SaveIn");
    QCOMPARE(m_Answers.Asked, QStringList {"SaveDialogIn"});
    QVERIFY(FolderListing(CopyFolder()).isEmpty());

    // Changed again: a copy again, which names the file it was saved as.
    QTest::keyClicks(&Pane(*form), "x");
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    QCOMPARE(QString::fromStdString(Copies(Home()).front().Content.SourceName),
        m_Work->filePath(QStringLiteral("prog.kdf")));
    // Undone to the saved text: the program is safe, so the copy goes.
    QTest::keyClick(&Pane(*form), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!Pane(*form).document()->isModified());
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
    QCOMPARE(FolderListing(m_Work->path()), QStringList {"prog.kdf"});
}

void TRecoveryTest::newAndOpenRemoveTheCopy()
{
    auto form = NewForm();
    Type(Pane(*form), Typed);
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    Click(*form, "NewIn");
    QVERIFY(FolderListing(CopyFolder()).isEmpty());

    const QString program = m_Work->filePath(QStringLiteral("opened.kdf"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("var\r\na:dint\r\nbegin\r\nend.\r\n");
    file.close();
    Type(Pane(*form), Typed);
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    m_Answers.SaveAs = program;
    Click(*form, "OpenIn");
    QCOMPARE(PaneText(Pane(*form)), QStringLiteral("var\na:dint\nbegin\nend."));
    QVERIFY(FolderListing(CopyFolder()).isEmpty());

    // A change to the opened program: its copy names the file, which stays as it was,
    // alone in its folder.
    QTest::keyClicks(&Pane(*form), "x");
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(1), 5000);
    QCOMPARE(QString::fromStdString(Copies(Home()).front().Content.SourceName), program);
    QCOMPARE(FolderListing(m_Work->path()), QStringList {"opened.kdf"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("var\r\na:dint\r\nbegin\r\nend.\r\n"));
    // An empty pane has nothing to lose.
    Pane(*form).selectAll();
    QTest::keyClick(&Pane(*form), Qt::Key_Delete);
    QVERIFY(Pane(*form).document()->isEmpty());
    QTest::qWait(2500);
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
}

void TRecoveryTest::executeAndTheFirstStepWriteAtOnce()
{
    auto form = NewForm();
    const QString program = QStringLiteral("var\na:dint\nbegin\na:=1\nend.");
    Type(Pane(*form), program);
    Click(*form, "Execute");
    // At once, not a moment later.
    QVERIFY(HasCopyOf(Home(), Utf8(program)));
    QTest::keyClick(&Pane(*form), Qt::Key_Up);
    QTest::keyClick(&Pane(*form), Qt::Key_End);
    QTest::keyClicks(&Pane(*form), "+1");
    const QString changed = QStringLiteral("var\na:dint\nbegin\na:=1+1\nend.");
    QCOMPARE(PaneText(Pane(*form)), changed);
    Click(*form, "Step1");
    QVERIFY(HasCopyOf(Home(), Utf8(changed)));
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    Click(*form, "Step1");
    Click(*form, "Step2");
    QVERIFY(HasCopyOf(Home(), Utf8(changed)));
}

void TRecoveryTest::twoWindowsOfOneProcessKeepTwoCopies()
{
    auto one = NewForm();
    auto two = NewForm();
    Type(Pane(*one), QStringLiteral("one"));
    Type(Pane(*two), QStringLiteral("two"));
    QTRY_COMPARE_WITH_TIMEOUT(Copies(Home()).size(), std::size_t(2), 5000);
    QVERIFY(HasCopyOf(Home(), "one"));
    QVERIFY(HasCopyOf(Home(), "two"));
    // Neither is offered to a third window.
    auto three = NewForm();
    QTest::qWait(200);
    QVERIFY(m_Answers.Asked.isEmpty());
    one.reset();
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    QVERIFY(HasCopyOf(Home(), "two"));
}

void TRecoveryTest::aStartWithoutOrphansShowsNothing()
{
    auto form = NewForm();
    QTest::qWait(300);
    QVERIFY(m_Answers.Asked.isEmpty());
    // Nothing is written, not even the folder.
    QVERIFY(!QFileInfo::exists(CopyFolder()));
    // Opening a program and closing it creates nothing either.
    const QString program = m_Work->filePath(QStringLiteral("p.kdf"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("var\r\n");
    file.close();
    form->OpenProgramFile(program);
    QTest::qWait(2000);
    QVERIFY(form->close());
    QVERIFY(m_Answers.Asked.isEmpty());
    QVERIFY(!QFileInfo::exists(CopyFolder()));
}

void TRecoveryTest::aDamagedCopyIsNotOffered()
{
    QVERIFY(QDir().mkpath(CopyFolder()));
    QVERIFY(QFile::setPermissions(CopyFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TRecoveryContent content;
    content.Text = "var";
    std::string bytes = kindra::EncodeRecoveryCopy(content);
    bytes[bytes.size() - 3] ^= 1;
    QFile damaged(CopyFolder() + QStringLiteral("/unsaved-1-1.kdr"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes.data(), static_cast<qint64>(bytes.size()));
    damaged.close();
    QFile foreign(CopyFolder() + QStringLiteral("/unsaved-2-2.kdr"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("\x7f" "ELF\0\0\0", 7);
    foreign.close();
    auto form = NewForm();
    QTest::qWait(300);
    QVERIFY(m_Answers.Asked.isEmpty());
    QVERIFY(Pane(*form).document()->isEmpty());
    QCOMPARE(FolderListing(CopyFolder()), (QStringList {"unsaved-1-1.kdr", "unsaved-2-2.kdr"}));
}

void TRecoveryTest::aKilledWindowsProgramIsRestored()
{
    {
        TChildWindow child(Home(), Typed);
        QVERIFY(child.WaitReady());
        child.Kill();
        QVERIFY(child.Killed());
    }
    const std::vector<TCopyFile> left = Copies(Home());
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left.front().Content.Text, Utf8(Typed));

    m_Answers.Restore = {QMessageBox::Open};
    auto form = NewForm();
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, QStringList {"RestoreQuestion"}, 5000);
    QVERIFY(m_Answers.ButtonsAsExpected);
    QVERIFY2(m_Answers.Details.front().contains(QStringLiteral("holds 8 lines")),
        qPrintable(m_Answers.Details.front()));
    // Byte for byte, and a changed program.
    QCOMPARE(Utf8(PaneText(Pane(*form))), Utf8(Typed));
    QCOMPARE(PaneText(Pane(*form)), Typed);
    QVERIFY(Pane(*form).document()->isModified());
    // The copy is the window's now: no orphan, and one copy in the folder.
    kindra::TRecoveryCopy other(fs::path(CopyFolder().toStdString()));
    QVERIFY(other.FindOrphans().empty());
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    QVERIFY(Copies(Home()).front().Name != left.front().Name);
    QCOMPARE(Copies(Home()).front().Content.Text, Utf8(Typed));
    // Editing goes on in the window's copy (the restore left the caret at the start).
    QTest::keyClick(&Pane(*form), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Pane(*form), "z");
    QTRY_VERIFY_WITH_TIMEOUT(HasCopyOf(Home(), Utf8(Typed + "z")), 5000);
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    // Closing asks, and a clean close removes the copy.
    m_Answers.Close = QMessageBox::Discard;
    QVERIFY(form->close());
    QCOMPARE(m_Answers.Asked, (QStringList {"RestoreQuestion", "SaveQuestion"}));
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
}

void TRecoveryTest::discardDeletesTheCopy()
{
    {
        TChildWindow child(Home(), Typed);
        QVERIFY(child.WaitReady());
        child.Kill();
    }
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    m_Answers.Restore = {QMessageBox::Discard};
    auto form = NewForm();
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, QStringList {"RestoreQuestion"}, 5000);
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
    QVERIFY(Pane(*form).document()->isEmpty());
    QVERIFY(!Pane(*form).document()->isModified());
    // Another answer (the question closed some other way) leaves the copy for later.
    {
        TChildWindow child(Home(), QStringLiteral("later"));
        QVERIFY(child.WaitReady());
        child.Kill();
    }
    m_Answers = TAnswers();
    m_Answers.Restore = {QMessageBox::Ok};
    auto second = NewForm();
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, QStringList {"RestoreQuestion"}, 5000);
    QVERIFY(Pane(*second).document()->isEmpty());
    QVERIFY(HasCopyOf(Home(), "later"));
    second.reset();
    QVERIFY(HasCopyOf(Home(), "later"));
}

void TRecoveryTest::twoLiveWindowsKeepTwoCopiesAndAreNotOffered()
{
    const QString first = Chars(u"var\nfirst \u00e9\n");
    const QString second = Chars(u"var\nsecond \u20ac");
    TChildWindow one(Home(), first);
    QVERIFY(one.WaitReady());
    TChildWindow two(Home(), second);
    QVERIFY(two.WaitReady());
    std::vector<TCopyFile> copies = Copies(Home());
    QCOMPARE(copies.size(), std::size_t(2));
    QVERIFY(copies[0].Name != copies[1].Name);
    QVERIFY(HasCopyOf(Home(), Utf8(first)));
    QVERIFY(HasCopyOf(Home(), Utf8(second)));
    // While their windows run, their copies are offered to no one.
    {
        auto form = NewForm();
        QTest::qWait(500);
        QVERIFY(m_Answers.Asked.isEmpty());
    }
    QCOMPARE(Copies(Home()).size(), std::size_t(2));

    // Both killed: the newest is offered first, then the other.
    two.Kill();
    one.Kill();
    m_Answers.Restore = {QMessageBox::Discard, QMessageBox::Open};
    auto form = NewForm();
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, (QStringList {"RestoreQuestion", "RestoreQuestion"}), 5000);
    QCOMPARE(PaneText(Pane(*form)), first);
    QCOMPARE(Copies(Home()).size(), std::size_t(1));
    QCOMPARE(Copies(Home()).front().Content.Text, Utf8(first));
}

void TRecoveryTest::theFileOfTheCommandLineLoadsFirst()
{
    TRecoveryContent content;
    content.Text = "var\nrestored";
    content.WrittenAt = 1767225600;
    QVERIFY(!LeaveOrphan(Home(), content).empty());
    const QString program = m_Work->filePath(QStringLiteral("given.kdf"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("var\r\ngiven\r\n");
    file.close();
    // As app/main.cpp starts "kindra FILE": the window is shown, then the file is loaded
    // from the event loop.
    auto form = NewForm(false);
    form->show();
    QTimer::singleShot(0, form.get(), [&form, program] { form->OpenProgramFile(program); });
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, QStringList {"RestoreQuestion"}, 5000);
    // The question came over the loaded program, which the restore then replaced as
    // one edit.
    QCOMPARE(m_Answers.PaneAtQuestion, QStringList {"var\ngiven"});
    QCOMPARE(PaneText(Pane(*form)), QStringLiteral("var\nrestored"));
    QVERIFY(Pane(*form).document()->isModified());
    QTest::keyClick(&Pane(*form), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PaneText(Pane(*form)), QStringLiteral("var\ngiven"));
}

void TRecoveryTest::restoringKeepsWhatSaveWrites()
{
    // A program opened from a Latin-1 file with a byte order mark: restored, it is saved
    // as it would have been before the window died.
    TRecoveryContent content;
    content.Text = Utf8(Chars(u"v\u00e9t\n\u00e0"));
    content.Latin1 = true;
    content.ByteOrderMark = true;
    content.SourceName = "/somewhere/old.kdf";
    QVERIFY(!LeaveOrphan(Home(), content).empty());
    auto form = NewForm();
    QTRY_COMPARE_WITH_TIMEOUT(m_Answers.Asked, QStringList {"RestoreQuestion"}, 5000);
    QVERIFY2(m_Answers.Details.front().contains(QStringLiteral("/somewhere/old.kdf")),
        qPrintable(m_Answers.Details.front()));
    QVERIFY2(m_Answers.Details.front().contains(QStringLiteral("holds 2 lines")),
        qPrintable(m_Answers.Details.front()));
    m_Answers.SaveAs = m_Work->filePath(QStringLiteral("again"));
    Click(*form, "SaveIn");
    QFile saved(m_Work->filePath(QStringLiteral("again.kdf")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBFv\xE9t\r\n\xE0\r\n"));
    QVERIFY(FolderListing(CopyFolder()).isEmpty());
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--recovery-child")
        return RunChild(argc, argv);
    // Never the user's own state folder, not even before a test sets its own.
    std::string pattern = (fs::temp_directory_path() / "kindra-recovery-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(pattern));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication application(argc, argv);
        TRecoveryTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return status;
}

#include "RecoveryTest.moc"
