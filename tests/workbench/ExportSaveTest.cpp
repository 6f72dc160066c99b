// Every export of the window (the flowchart's SVG and PNG, the trace's CSV) goes through
// the program's save: it asks before it replaces a file, writes nothing on No, and keeps
// a read-only file as it is.
#include "tests/support/FormParts.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/window/MainForm.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

// Each row gets its own folder and window; the dialog runner that init installs plays the person,
// taking its replies from m_File and m_Answer and noting every question and error box for the
// checks after the export.
class TExportSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anExportAsksBeforeItReplacesAndKeepsAReadOnlyFile_data();
    void anExportAsksBeforeItReplacesAndKeepsAReadOnlyFile();

private:
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<TMainForm> m_Form;
    QString m_File;            // the file the save dialog accepts once; then Cancel
    int m_Answer = QMessageBox::No;
    QStringList m_Questions;   // the replace questions asked
    QStringList m_Boxes;       // the error boxes shown
};

void TExportSaveTest::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
    // One test object serves all rows, so what an earlier row recorded has to go before the counts
    // are compared again.
    m_Questions.clear();
    m_Boxes.clear();
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetDialogRunner([this](QDialog& dialog) {
        // Only the file dialog is recognised by its type. Whatever else arrives is cast to
        // QMessageBox unchecked, so a new kind of dialog in these commands needs its own branch
        // ahead of that cast.
        if (auto* files = qobject_cast<kindra::TFileDialog*>(&dialog)) {
            if (m_File.isNull()) {
                files->done(QDialog::Rejected);
            } else {
                files->selectFile(m_File);
                files->done(QDialog::Accepted);
                m_File = QString(); // No sends the person back to the dialog: Cancel then
            }
            return files->result();
        }
        auto& box = static_cast<QMessageBox&>(dialog);
        if (dialog.objectName() == QLatin1String("ReplaceQuestion")) {
            m_Questions << box.text();
            return m_Answer;
        }
        m_Boxes << box.text();
        return int {QMessageBox::Ok};
    });
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*m_Form).Execute->click();
}

// The window goes first, while the folder its exports were written to still exists.
void TExportSaveTest::cleanup()
{
    m_Form.reset();
    m_Folder.reset();
}

// Three exports times three cases give nine rows. The read-only case answers Yes on purpose: with
// No the file would stay as it was whether or not its permissions were respected.
void TExportSaveTest::anExportAsksBeforeItReplacesAndKeepsAReadOnlyFile_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("outcome");
    for (const auto& [window, button, name] : {std::tuple {"FlowchartWindow", "FlowchartSaveSvg", "sheet.svg"},
             std::tuple {"FlowchartWindow", "FlowchartSavePng", "sheet.png"},
             std::tuple {"TraceWindow", "TraceSaveCsv", "trace.csv"}}) {
        QTest::addRow("%s, No", button) << window << button << name << "no" << false << "kept";
        QTest::addRow("%s, Yes", button) << window << button << name << "yes" << false << "replaced";
        QTest::addRow("%s, read-only, Yes", button) << window << button << name << "yes" << true << "refused";
    }
}

void TExportSaveTest::anExportAsksBeforeItReplacesAndKeepsAReadOnlyFile()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(bool, readOnly);
    QFETCH(QString, outcome);
    const QString path = m_Folder->filePath(name);
    {
        // The inner block closes the file, so its bytes are on disk before the permissions change
        // and the export runs.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    if (readOnly)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Read back from the disk rather than taken from the flags set above, because Qt also reports
    // the flags of the current user.
    const QFileDevice::Permissions before = QFile::permissions(path);

    if (window == QLatin1String("TraceWindow"))
        Parts(*m_Form).Trace->click();
    else
        Parts(*m_Form).Flowchart->click();
    auto* other = m_Form->findChild<QWidget*>(window);
    // Set just before the press, since the runner hands this name out once. After No the dialog
    // comes back, finds a null name and is cancelled, which ends the command.
    m_File = path;
    m_Answer = answer == QLatin1String("yes") ? int {QMessageBox::Yes} : int {QMessageBox::No};
    kindra::test::Part<QToolButton>(*other, qPrintable(button))->click();

    // Also holds for the read-only row: the question comes first and the refusal only after the
    // Yes.
    QCOMPARE(m_Questions.size(), 1);
    QVERIFY2(m_Questions.front().startsWith(name + QStringLiteral(" already exists.")), qPrintable(m_Questions.front()));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    const QByteArray bytes = after.readAll();
    if (outcome == QLatin1String("replaced")) {
        // Only a change of content is checked here, not the format of the export.
        QVERIFY(bytes != "earlier\n" && !bytes.isEmpty());
        QVERIFY(m_Boxes.isEmpty());
    } else {
        QCOMPARE(bytes, QByteArray("earlier\n"));
        QCOMPARE(QFile::permissions(path), before);
        // A No is the person's own choice and brings no error box; a refused write brings exactly
        // one.
        QCOMPARE(m_Boxes.size(), outcome == QLatin1String("refused") ? 1 : 0);
    }
    // Nothing else was written beside it.
    QCOMPARE(QDir(m_Folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList {name});
}

QTEST_MAIN(TExportSaveTest)
#include "ExportSaveTest.moc"
