// One reading of a program file's bytes for the window and kindra-cli: the window's
// text decoder accepts as UTF-8 exactly what the core's rule does, the input pane
// counts a line as the core's CharacterCount does, and a Latin-1 file gives the same
// log, trace CSV and flowchart labels in the window as in kindra-cli.
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/window/MainForm.h"
#include "workbench/panes/PaneText.h"
#include "workbench/flowchart/FlowchartWindow.h"

#include "interpreter/Interpreter.h"
#include "interpreter/ProgramBytes.h"
#include "interpreter/StepWalk.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QXmlStreamReader>

#include <array>
#include <memory>
#include <string>
#include <vector>

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What kindra-cli writes to standard output for the words.
QByteArray CliOutput(const QStringList& words)
{
    QProcess cli;
    cli.start(QStringLiteral(KINDRA_CLI), words);
    if (!cli.waitForFinished(30000))
        return "kindra-cli did not finish";
    return cli.readAllStandardOutput();
}

// The texts of an SVG drawing, in the order they stand.
QStringList SvgTexts(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("text"))
            texts << reader.readElementText().simplified();
    }
    if (reader.hasError())
        texts << QStringLiteral("XML error: ") + reader.errorString();
    return texts;
}

// Whether the window's decoder (the flags PaneText decodes a line with) reads the bytes
// without an error.
bool QtDecodesWithoutError(const std::string& bytes)
{
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(kindra::Utf8Bytes(bytes));
    return !decoder.hasError();
}

} // namespace

class TProgramBytesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowsDecoderTakesExactlyTheCoresUtf8AndThePaneCountsAsTheCore();
    void theInputPaneGivesALineThePositionsCharacterCountGives_data();
    void theInputPaneGivesALineThePositionsCharacterCountGives();
    void aLatin1FileGivesTheWindowsLogTraceAndLabelsInKindraCli();

private:
    QString Path(const QString& name) const { return m_Folder->filePath(name); }
    void Open(const QString& path)
    {
        m_Dialogs.File = path;
        Parts(*m_Form).OpenIn->click();
        QVERIFY(m_Dialogs.Boxes.isEmpty());
    }

    std::unique_ptr<TMainForm> m_Form;
    std::unique_ptr<QTemporaryDir> m_Folder;
    kindra::test::TDialogAnswers m_Dialogs;
};

void TProgramBytesTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Folder = std::make_unique<QTemporaryDir>();
    m_Dialogs = {};
    m_Form->SetDialogRunner([this](QDialog& dialog) { return m_Dialogs(dialog); });
}

void TProgramBytesTest::cleanup()
{
    m_Form.reset();
    m_Folder.reset();
}

void TProgramBytesTest::theWindowsDecoderTakesExactlyTheCoresUtf8AndThePaneCountsAsTheCore()
{
    // Every lead byte beyond ASCII with every second byte, and behind them the bytes at
    // the edges of the continuation range: every form the rule tells apart (overlong,
    // surrogate, beyond U+10FFFF, cut off, stray) in sequences of one to four bytes.
    constexpr std::array<unsigned char, 6> Edges {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xFF};
    int checked = 0;
    const auto check = [&](const std::string& bytes) {
        const bool utf8 = QtDecodesWithoutError(bytes);
        if (kindra::IsValidUtf8(bytes) != utf8)
            return false;
        // A file of that one line, as Open reads it: its characters are the pane's.
        const std::vector<std::string> file {bytes};
        const kindra::TFileText text = kindra::DecodeFileLines(file);
        ++checked;
        return text.Encoding == (utf8 ? kindra::TTextEncoding::Utf8 : kindra::TTextEncoding::Latin1)
            && text.Lines.front().size() == kindra::CharacterCount(bytes);
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        for (int second = 0; second < 0x100; ++second) {
            const std::string two {static_cast<char>(lead), static_cast<char>(second)};
            QVERIFY2(check(two), QByteArray(two.data(), 2).toHex().constData());
            if (lead < 0xE0)
                continue;
            for (const unsigned char third : Edges) {
                const std::string three = two + static_cast<char>(third);
                QVERIFY2(check(three), QByteArray::fromStdString(three).toHex().constData());
                if (lead < 0xF0)
                    continue;
                for (const unsigned char fourth : Edges) {
                    const std::string four = three + static_cast<char>(fourth);
                    QVERIFY2(check(four), QByteArray::fromStdString(four).toHex().constData());
                }
            }
        }
    }
    QVERIFY(checked > 100000);
}

void TProgramBytesTest::theInputPaneGivesALineThePositionsCharacterCountGives_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("ASCII") << QByteArray("a:=b+1");
    QTest::newRow("two and three bytes") << QByteArray("v\xc3\xa9t\xe2\x82\xac");
    QTest::newRow("a character beyond the basic plane") << QByteArray("a,\xf0\x9f\x98\x80:dint");
    QTest::newRow("U+FFFD itself") << QByteArray("\xef\xbf\xbd");
    QTest::newRow("U+2029, which the pane shows as a stand-in") << QByteArray("a\xe2\x80\xa9z");
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80z");
    QTest::newRow("a sequence cut off") << QByteArray("a\xe2\x82");
    QTest::newRow("an overlong form") << QByteArray("\xc0\xaf");
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("a valid sequence beside a stray byte") << QByteArray("\xc3\xa9\x80");
}

void TProgramBytesTest::theInputPaneGivesALineThePositionsCharacterCountGives()
{
    QFETCH(QByteArray, line);
    QVERIFY(WriteBytes(Path("line.kdf"), "var\r\n" + line + "\r\nbegin\r\nend.\r\n"));
    Open(Path("line.kdf"));
    const QTextBlock block = Parts(*m_Form).InMemo->document()->findBlockByNumber(1);
    QCOMPARE(int64_t {block.length() - 1}, kindra::CharacterCount(line.toStdString()));

    // A walk's highlight of "end." stands where the core's count of the lines it was
    // handed puts it.
    std::vector<std::string> program {"var", line.toStdString(), "begin", "end."};
    kindra::DecodeProgramBytes(program);
    for (int press = 0; press < 4; ++press)
        Parts(*m_Form).Step1->click();
    QCOMPARE(m_Form->LastLineSelection().Offset, kindra::LineSelection(program, 3).Offset);
    Parts(*m_Form).Step2->click();
}

void TProgramBytesTest::aLatin1FileGivesTheWindowsLogTraceAndLabelsInKindraCli()
{
    // Latin-1 in a type text (the log and the trace), in lines the run passes over (the
    // trace's text and the flowchart's boxes), and a pair of bytes that would be one
    // character in UTF-8: the file is Latin-1, so they are two.
    const QString file = Path("latin1.kdf");
    QVERIFY(WriteBytes(file, "var\r\na,b:d\xefnt\r\nbegin\r\na:=5\r\nr\xe9sultat\r\nb:=a*2\r\ncaf\xc3\xa9\r\nend.\r\n"));
    Open(file);
    Parts(*m_Form).Execute->click();

    m_Dialogs.File = Path("window");
    Parts(*m_Form).SaveOut->click();
    QByteArray log = ReadBytes(Path("window.li"));
    log.replace("\r\n", "\n");
    const QByteArray cliLog = CliOutput({"run", file});
    QVERIFY(cliLog.contains("tp[d\xc3\xafnt]"));
    QCOMPARE(log, cliLog);

    Parts(*m_Form).Trace->click();
    m_Dialogs.File = Path("window.csv");
    Parts(*m_Form).TraceSaveCsv->click();
    const QByteArray cliCsv = CliOutput({"trace", "--csv", file});
    QVERIFY(cliCsv.contains("r\xc3\xa9sultat") && cliCsv.contains("caf\xc3\x83\xc2\xa9"));
    QCOMPARE(ReadBytes(Path("window.csv")), cliCsv);

    Parts(*m_Form).Flowchart->click();
    QVERIFY(QTest::qWaitForWindowExposed(Parts(*m_Form).FlowchartWindow));
    m_Dialogs.File = Path("window.svg");
    kindra::test::Part<QToolButton>(*Parts(*m_Form).FlowchartWindow, "FlowchartSaveSvg")->click();
    QVERIFY(m_Dialogs.Boxes.isEmpty());
    QStringList windowLabels = SvgTexts(ReadBytes(Path("window.svg")));
    QStringList cliLabels = SvgTexts(CliOutput({"flowchart", "--svg", file}));
    QVERIFY(cliLabels.contains(QStringLiteral(u"caf\u00c3\u00a9")));
    windowLabels.sort();
    cliLabels.sort();
    QCOMPARE(windowLabels, cliLabels);
}

QTEST_MAIN(TProgramBytesTest)
#include "ProgramBytesTest.moc"
