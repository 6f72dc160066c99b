#include "tests/support/FormParts.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/window/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The program's file beyond Open and Save themselves: the name and folder Save proposes,
// the recent files on Open's button, and a file another program changes while it is
// open in the pane. Every question is answered by the test in the learner's place.

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

const QByteArray FirstText = "var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n";
const QByteArray OtherText = "var\r\na:dint\r\nbegin\r\na:=2\r\nend.\r\n";

} // namespace

class TProgramFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveProposesTheNameAndFolderOfTheFileLastOpenedOrSaved();
    void openOffersTheLastTenFilesAcrossStarts();
    void aRecentFileGoneIsTakenOutAndThePaneKeepsItsProgram();
    void recentFilesAreLockedAsOpenIs();
    void aChangeOnDiskIsReloadedAsOneEdit();
    void aChangeKeptIsAskedAboutBeforeSaveReplacesIt();
    void nothingIsAskedWhileAWalkHoldsThePaneNorAfterOwnSaves();
    void aChangeWhileTheWindowIsActiveIsNoticedByItself();

private:
    std::unique_ptr<TMainForm> Start();
    void Activate(TMainForm& form);
    int Answer(QDialog& dialog);
    QString Path(const QString& name) const { return m_Folder->filePath(name); }
    // Open's menu of recent files, as Alt+O shows it: its entries' file names.
    QStringList OpenMenu(TMainForm& form);

    std::unique_ptr<QTemporaryDir> m_Folder;
    QString m_StartFolder;
    std::vector<std::unique_ptr<TMainForm>> m_Forms;
    QStringList m_Asked;         // the dialogs run, by object name
    QStringList m_Proposed;      // what each save dialog showed: "folder|name"
    QString m_SaveAs;            // a save dialog's answer; empty: Cancel; "=": as proposed
    QMap<QString, int> m_Answers; // a question's answer by its object name; Ok otherwise
    QStringList m_Boxes;         // the texts of the other message boxes
};

void TProgramFileTest::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    m_StartFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Folder->path()));
    QVERIFY(QDir(m_Folder->path()).mkpath("one"));
    QVERIFY(QDir(m_Folder->path()).mkpath("two"));
    m_Asked.clear();
    m_Proposed.clear();
    m_SaveAs.clear();
    m_Answers.clear();
    m_Boxes.clear();
}

void TProgramFileTest::cleanup()
{
    m_Forms.clear();
    QDir::setCurrent(m_StartFolder);
    m_Folder.reset();
}

std::unique_ptr<TMainForm> TProgramFileTest::Start()
{
    auto form = std::make_unique<TMainForm>();
    form->SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    form->RememberSettings(std::make_unique<kindra::TSettingsFile>(Path("kindra.conf")), QStringLiteral("en"));
    form->show();
    Activate(*form);
    return form;
}

void TProgramFileTest::Activate(TMainForm& form)
{
    // As the window manager does when the learner comes back from another program.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::setActiveWindow(&elsewhere);
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

int TProgramFileTest::Answer(QDialog& dialog)
{
    m_Asked << dialog.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (m_Answers.contains(box->objectName()))
            return m_Answers.value(box->objectName());
        m_Boxes << box->text();
        return QMessageBox::Ok;
    }
    if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
        if (files->acceptMode() == QFileDialog::AcceptSave) {
            const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            m_Proposed << files->directory().absolutePath() + "|" + (name != nullptr ? name->text() : "?");
        }
        if (m_SaveAs.isEmpty()) {
            files->done(QDialog::Rejected);
        } else {
            if (m_SaveAs != QLatin1String("="))
                files->selectFile(m_SaveAs);
            files->done(QDialog::Accepted);
        }
        return files->result();
    }
    return QDialog::Rejected;
}

QStringList TProgramFileTest::OpenMenu(TMainForm& form)
{
    QStringList entries;
    Parts(form).InMemo->setFocus();
    QTest::keyClick(Parts(form).InMemo, Qt::Key_O, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return {"(no menu)"};
    if (Parts(form).OpenIn->menu() != menu)
        return {"(another menu)"};
    for (QAction* entry : menu->actions())
        entries << entry->toolTip().section('/', -1) + (entry->isEnabled() ? "" : " (disabled)");
    menu->close();
    return entries;
}

void TProgramFileTest::saveProposesTheNameAndFolderOfTheFileLastOpenedOrSaved()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/first.kdf"), FirstText));

    // Before any file: the folder Kindra was started in.
    Parts(*form).SaveIn->click();
    form->OpenProgramFile(Path("one/first.kdf"));
    Parts(*form).SaveIn->click();
    // Saved elsewhere: that file from now on.
    m_SaveAs = Path("two/second");
    Parts(*form).SaveIn->click();
    QCOMPARE(ReadBytes(Path("two/second.kdf")), FirstText);
    m_SaveAs.clear();
    Parts(*form).SaveIn->click();
    // After New: the folder alone.
    Parts(*form).NewIn->click();
    Parts(*form).SaveIn->click();
    QCOMPARE(m_Proposed, (QStringList {m_Folder->path() + "|", Path("one") + "|first.kdf", Path("one") + "|first.kdf",
                             Path("two") + "|second.kdf", Path("two") + "|"}));

    // The name proposed, taken as it stands, replaces the file once asked.
    form->OpenProgramFile(Path("one/first.kdf"));
    Parts(*form).InMemo->setPlainText(QString::fromLatin1(OtherText).remove('\r').trimmed());
    m_SaveAs = QStringLiteral("=");
    m_Answers["ReplaceQuestion"] = QMessageBox::Yes;
    m_Asked.clear();
    Parts(*form).SaveIn->click();
    QCOMPARE(m_Asked, (QStringList {"SaveDialogIn", "ReplaceQuestion"}));
    QCOMPARE(ReadBytes(Path("one/first.kdf")), OtherText);
}

void TProgramFileTest::openOffersTheLastTenFilesAcrossStarts()
{
    {
        const std::unique_ptr<TMainForm> form = Start();
        // A first start has no list: Open's button is as laid out.
        QCOMPARE(Parts(*form).OpenIn->menu(), nullptr);
        QCOMPARE(OpenMenu(*form), QStringList {"(no menu)"});
        for (int i = 0; i < 12; ++i) {
            const QString name = Path(QStringLiteral("one/p%1.kdf").arg(i));
            QVERIFY(WriteBytes(name, "var\r\n"));
            form->OpenProgramFile(name);
        }
        form->OpenProgramFile(Path("one/p5.kdf"));
        QCOMPARE(OpenMenu(*form), (QStringList {"p5.kdf", "p11.kdf", "p10.kdf", "p9.kdf", "p8.kdf", "p7.kdf",
                                      "p6.kdf", "p4.kdf", "p3.kdf", "p2.kdf"}));
        QVERIFY(form->close());
    }
    const std::unique_ptr<TMainForm> next = Start();
    QCOMPARE(OpenMenu(*next), (QStringList {"p5.kdf", "p11.kdf", "p10.kdf", "p9.kdf", "p8.kdf", "p7.kdf", "p6.kdf",
                                  "p4.kdf", "p3.kdf", "p2.kdf"}));
    // An entry opens its file as Open does, and comes first.
    QVERIFY(WriteBytes(Path("one/p9.kdf"), FirstText));
    Parts(*next).OpenIn->menu()->popup(QPoint());
    kindra::test::Part<QAction>(*Parts(*next).OpenIn->menu(), "RecentFile4")->trigger();
    Parts(*next).OpenIn->menu()->close();
    QCOMPARE(Parts(*next).InMemo->toPlainText(), QString::fromLatin1(FirstText).remove('\r').trimmed());
    QCOMPARE(OpenMenu(*next).mid(0, 3), (QStringList {"p9.kdf", "p5.kdf", "p11.kdf"}));
}

void TProgramFileTest::aRecentFileGoneIsTakenOutAndThePaneKeepsItsProgram()
{
    {
        const std::unique_ptr<TMainForm> form = Start();
        for (const char* name : {"one/a.kdf", "one/b.kdf"}) {
            QVERIFY(WriteBytes(Path(name), FirstText));
            form->OpenProgramFile(Path(name));
        }
        Parts(*form).InMemo->setPlainText(QStringLiteral("var\nb:dint"));
        QVERIFY(QFile::remove(Path("one/a.kdf")));
        Parts(*form).OpenIn->menu()->popup(QPoint());
        kindra::test::Part<QAction>(*Parts(*form).OpenIn->menu(), "RecentFile2")->trigger();
        Parts(*form).OpenIn->menu()->close();
        QCOMPARE(m_Boxes, QStringList {"File not found."});
        QCOMPARE(Parts(*form).InMemo->toPlainText(), QStringLiteral("var\nb:dint"));
        QCOMPARE(OpenMenu(*form), QStringList {"b.kdf"});
        // The last one gone: Open's button is a plain button again.
        QVERIFY(QFile::remove(Path("one/b.kdf")));
        Parts(*form).OpenIn->menu()->popup(QPoint());
        kindra::test::Part<QAction>(*Parts(*form).OpenIn->menu(), "RecentFile1")->trigger();
        QCOMPARE(Parts(*form).OpenIn->menu(), nullptr);
        m_Answers["SaveQuestion"] = QMessageBox::Discard;
        QVERIFY(form->close());
    }
    // Remembered so.
    const std::unique_ptr<TMainForm> next = Start();
    QCOMPARE(Parts(*next).OpenIn->menu(), nullptr);
}

void TProgramFileTest::recentFilesAreLockedAsOpenIs()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/a.kdf"), FirstText));
    form->OpenProgramFile(Path("one/a.kdf"));
    Parts(*form).Step1->click();
    QVERIFY(Parts(*form).InMemo->isReadOnly());
    QCOMPARE(OpenMenu(*form), QStringList {"(no menu)"});
    // Held down, the button is disabled with its tool bar; a menu opened before the
    // walk has its entries disabled, and they open nothing.
    QVERIFY(!Parts(*form).OpenIn->isEnabled());
    QMenu& menu = *Parts(*form).OpenIn->menu();
    menu.popup(QPoint());
    QVERIFY(!menu.actions().first()->isEnabled());
    QVERIFY(WriteBytes(Path("one/a.kdf"), OtherText));
    menu.actions().first()->trigger();
    menu.close();
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QString::fromLatin1(FirstText).remove('\r').trimmed());
    Parts(*form).Step2->click();
    QCOMPARE(OpenMenu(*form), QStringList {"a.kdf"});
}

void TProgramFileTest::aChangeOnDiskIsReloadedAsOneEdit()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/prog.kdf"), FirstText));
    form->OpenProgramFile(Path("one/prog.kdf"));
    Parts(*form).InMemo->appendPlainText(QStringLiteral("typed"));
    const QString typed = Parts(*form).InMemo->toPlainText();
    Activate(*form);
    QCoreApplication::processEvents();
    QCOMPARE(m_Asked, QStringList {});

    QVERIFY(WriteBytes(Path("one/prog.kdf"), OtherText));
    m_Answers["DiskChangeQuestion"] = QMessageBox::Yes;
    Activate(*form);
    QTRY_COMPARE(m_Asked, QStringList {"DiskChangeQuestion"});
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QString::fromLatin1(OtherText).remove('\r').trimmed());
    QVERIFY(!Parts(*form).InMemo->document()->isModified());
    // One Undo gives the learner's text back.
    Parts(*form).InMemo->undo();
    QCOMPARE(Parts(*form).InMemo->toPlainText(), typed);
    // Asked once: the file is as the pane had it read.
    Activate(*form);
    QCoreApplication::processEvents();
    QCOMPARE(m_Asked, QStringList {"DiskChangeQuestion"});
}

void TProgramFileTest::aChangeKeptIsAskedAboutBeforeSaveReplacesIt()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/prog.kdf"), FirstText));
    form->OpenProgramFile(Path("one/prog.kdf"));
    QVERIFY(WriteBytes(Path("one/prog.kdf"), OtherText));
    m_Answers["DiskChangeQuestion"] = QMessageBox::No;
    Activate(*form);
    QTRY_COMPARE(m_Asked, QStringList {"DiskChangeQuestion"});
    const QString kept = QString::fromLatin1(FirstText).remove('\r').trimmed();
    QCOMPARE(Parts(*form).InMemo->toPlainText(), kept);
    // The pane is no longer the file: closing would ask.
    QVERIFY(Parts(*form).InMemo->document()->isModified());
    // Not asked again about the same change.
    Activate(*form);
    QCoreApplication::processEvents();
    QCOMPARE(m_Asked, QStringList {"DiskChangeQuestion"});

    // Save asks before it writes over the other program's file; No leaves it.
    m_SaveAs = QStringLiteral("=");
    m_Answers["ReplaceQuestion"] = QMessageBox::Yes;
    m_Answers["ChangedOnDiskQuestion"] = QMessageBox::No;
    m_Asked.clear();
    Parts(*form).SaveIn->click();
    QCOMPARE(m_Asked, (QStringList {"SaveDialogIn", "ReplaceQuestion", "ChangedOnDiskQuestion"}));
    QCOMPARE(ReadBytes(Path("one/prog.kdf")), OtherText);
    QVERIFY(Parts(*form).InMemo->document()->isModified());
    // Saved under another name, nothing more is asked; the other program's file stays.
    m_SaveAs = Path("two/copy");
    m_Asked.clear();
    Parts(*form).SaveIn->click();
    QCOMPARE(m_Asked, QStringList {"SaveDialogIn"});
    QCOMPARE(ReadBytes(Path("two/copy.kdf")), FirstText);
    QCOMPARE(ReadBytes(Path("one/prog.kdf")), OtherText);

    // Yes writes the pane's program over it.
    form->OpenProgramFile(Path("one/prog.kdf"));
    QVERIFY(WriteBytes(Path("one/prog.kdf"), FirstText + "\r\n"));
    m_SaveAs = QStringLiteral("=");
    m_Answers["ChangedOnDiskQuestion"] = QMessageBox::Yes;
    m_Asked.clear();
    Parts(*form).SaveIn->click();
    QCOMPARE(m_Asked, (QStringList {"SaveDialogIn", "ReplaceQuestion", "ChangedOnDiskQuestion"}));
    QCOMPARE(ReadBytes(Path("one/prog.kdf")), OtherText);
}

void TProgramFileTest::nothingIsAskedWhileAWalkHoldsThePaneNorAfterOwnSaves()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/prog.kdf"), FirstText));
    form->OpenProgramFile(Path("one/prog.kdf"));
    // Saved here, twice: the window's own writes are no change of another program's.
    m_SaveAs = QStringLiteral("=");
    m_Answers["ReplaceQuestion"] = QMessageBox::Yes;
    for (int i = 0; i < 2; ++i) {
        Parts(*form).SaveIn->click();
        Activate(*form);
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_Asked, (QStringList {"SaveDialogIn", "ReplaceQuestion", "SaveDialogIn", "ReplaceQuestion"}));

    m_Asked.clear();
    Parts(*form).Step1->click();
    QVERIFY(WriteBytes(Path("one/prog.kdf"), OtherText));
    Activate(*form);
    QCoreApplication::processEvents();
    Parts(*form).Step1->click();
    QCOMPARE(m_Asked, QStringList {});
    // Once the walk ends, the question comes; reloading gives the walk's program way.
    m_Answers["DiskChangeQuestion"] = QMessageBox::Yes;
    Parts(*form).Step2->click();
    QTRY_COMPARE(m_Asked, QStringList {"DiskChangeQuestion"});
    QCOMPARE(Parts(*form).InMemo->toPlainText(), QString::fromLatin1(OtherText).remove('\r').trimmed());
    Parts(*form).Execute->click();
    QVERIFY(Parts(*form).OutMemo->Line(Parts(*form).OutMemo->LineCount() - 2).startsWith("vr[a] tp[dint] vl[2]"));
}

void TProgramFileTest::aChangeWhileTheWindowIsActiveIsNoticedByItself()
{
    const std::unique_ptr<TMainForm> form = Start();
    QVERIFY(WriteBytes(Path("one/prog.kdf"), FirstText));
    form->OpenProgramFile(Path("one/prog.kdf"));
    QCoreApplication::processEvents();
    m_Answers["DiskChangeQuestion"] = QMessageBox::No;
    QVERIFY(WriteBytes(Path("one/prog.kdf"), OtherText));
    QTRY_COMPARE_WITH_TIMEOUT(m_Asked, QStringList {"DiskChangeQuestion"}, 10000);
}

QTEST_MAIN(TProgramFileTest)
#include "ProgramFileTest.moc"
