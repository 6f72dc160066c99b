#include "files/BuildSettings.h"
#include "files/FileError.h"
#include "workbench/print/LinePrinter.h"
#include "tests/print/PdfTools.h"
#include "workbench/print/Printout.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kindra {
namespace {

using test::PdfLines;
using test::PdfPages;
using test::TPageLines;
using TLines = std::vector<std::string>;

constexpr double PointsPerMm = 72.0 / 25.4;

// Prints through the same code as the default printer does, into a PDF file on A4.
class PdfPrint : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        m_Printer.setOutputFormat(QPrinter::PdfFormat);
        m_Printer.setOutputFileName(Path());
        m_Printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QString Path() const { return m_Folder.filePath(QStringLiteral("printout.pdf")); }

    std::string Print(TPrintedPane pane, const TLines& paneLines, const QFont& font = PrintFont())
    {
        return PrintPrintout(m_Printer, pane, paneLines, font);
    }

    QTemporaryDir m_Folder;
    QPrinter m_Printer{QPrinter::HighResolution};
};

TLines Printout(TPrintedPane pane, const TLines& printedPaneLines)
{
    const bool program = pane == TPrintedPane::Program;
    TLines lines{std::string(build::MakerCopyright), "Kindra (Sorrel Engine)",
                 program ? "START OF PRINTING OF PROGRAM" : "START OF PRINTING OF LOG"};
    lines.insert(lines.end(), printedPaneLines.begin(), printedPaneLines.end());
    lines.push_back(program ? "END OF PRINTING OF PROGRAM" : "END OF PRINTING OF LOG");
    return lines;
}

TLines Numbered(int count)
{
    TLines lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("a:=a+" + std::to_string(i) + " -> " + std::to_string(i + 2));
    return lines;
}

struct TTextCase {
    const char* Name;
    TPrintedPane Pane;
    TLines PaneLines;
    TLines Printed; // the pane's lines as they stand in the printout
};

void PrintTo(const TTextCase& row, std::ostream* out)
{
    *out << row.Name;
}

class PdfText : public PdfPrint, public testing::WithParamInterface<TTextCase> {};

TEST_P(PdfText, OnePrintedRowPerLineTopToBottom)
{
    ASSERT_EQ(Print(GetParam().Pane, GetParam().PaneLines), "");
    EXPECT_EQ(PdfLines(Path()), Printout(GetParam().Pane, GetParam().Printed));
    EXPECT_EQ(test::PdfPageCount(Path()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Printout, PdfText,
    testing::Values(
        TTextCase{"Program",
                  TPrintedPane::Program,
                  {"var", "a,b:dint", "begin", "a:=b+1", "end."},
                  {"var", "a,b:dint", "begin", "a:=b+1", "end."}},
        TTextCase{"Log",
                  TPrintedPane::Log,
                  {"START OF LOG", "vr[a] tp[dint] vl[0] -> 1", "END OF LOG"},
                  {"START OF LOG", "vr[a] tp[dint] vl[0] -> 1", "END OF LOG"}},
        TTextCase{"EmptyProgramPrintsTheFourFixedLinesAlone", TPrintedPane::Program, {}, {}},
        TTextCase{"EmptyLogPrintsTheFourFixedLinesAlone", TPrintedPane::Log, {}, {}},
        TTextCase{"ProgramStopsAtItsFirstEmptyLine", TPrintedPane::Program, {"var", "", "begin", "end."}, {"var"}},
        TTextCase{"LogAfterAHelpTextStopsAtItsEmptyLine",
                  TPrintedPane::Log,
                  {"START OF HELP -> about", "Program:", "", "END OF HELP -> about"},
                  {"START OF HELP -> about", "Program:"}},
        TTextCase{"PaneStartingWithAnEmptyLinePrintsNoneOfIt", TPrintedPane::Log, {"", "START OF LOG"}, {}},
        TTextCase{"BlanksStayWhereTheyAre",
                  TPrintedPane::Program,
                  {"a  :=  1", "  if", "x    y ", " "},
                  {"a  :=  1", "  if", "x    y", ""}},
        TTextCase{"TabsStopEveryEightColumns",
                  TPrintedPane::Program,
                  {"\tx", "ab\tc\td", "abcdefgh\ti"},
                  {"        x", "ab      c       d", "abcdefgh        i"}},
        TTextCase{"NonAsciiTextSurvives",
                  TPrintedPane::Program,
                  {"Grüße, Ærø", "привет, мир", "Καλημέρα", "½ € © «»"},
                  {"Grüße, Ærø", "привет, мир", "Καλημέρα", "½ € © «»"}}),
    [](const testing::TestParamInfo<TTextCase>& row) { return std::string(row.param.Name); });

// The rows of page 1 and then those of page 2 give the printout in order, nothing lost
// or doubled at the break, and no page is left blank.
TEST_F(PdfPrint, LongPaneFillsAPageAndContinuesOnTheNext)
{
    const TLines pane = Numbered(150);
    ASSERT_EQ(Print(TPrintedPane::Log, pane), "");

    const std::vector<TPageLines> pages = PdfPages(Path());
    ASSERT_GE(pages.size(), 2u);
    TLines joined;
    for (const TPageLines& page : pages)
        joined.insert(joined.end(), page.begin(), page.end());
    EXPECT_EQ(joined, Printout(TPrintedPane::Log, pane));

    // 10 points at a line spacing of about 1.1 on 267 mm of A4 between the margins.
    const std::size_t perPage = pages.front().size();
    EXPECT_GT(perPage, 55u);
    EXPECT_LT(perPage, 80u);
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        EXPECT_EQ(pages[i].size(), perPage) << "page " << i + 1 << " is not full";
    const std::size_t total = joined.size();
    EXPECT_EQ(test::PdfPageCount(Path()), static_cast<int>((total + perPage - 1) / perPage));
}

// The printed rows between two lines: those of the one line in between.
TLines RowsBetween(const TLines& lines, const std::string& before, const std::string& after)
{
    const auto first = std::find(lines.begin(), lines.end(), before);
    const auto last = std::find(first, lines.end(), after);
    if (first == lines.end() || last == lines.end()) {
        ADD_FAILURE() << "\"" << before << "\" or \"" << after << "\" is not printed";
        return {};
    }
    return TLines(first + 1, last);
}

std::string WithoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Wrapped, not cut: a wide line's rows join up to the whole line, and every row but the
// last is filled to the right margin, also where the line has blanks to break at.
TEST_F(PdfPrint, LineWiderThanThePageIsWrappedWhole)
{
    std::string solid;
    for (int i = 0; i < 30; ++i)
        solid += "<" + std::to_string(1000 + i).substr(1) + "abcde>";
    std::string words;
    for (int i = 0; i < 10; ++i)
        words += "abcdefghijklmnopqrstuvwxyz" + std::to_string(1000 + i) + " ";
    ASSERT_EQ(Print(TPrintedPane::Program, {"before", solid, "between", words, "after"}), "");

    const TLines lines = PdfLines(Path());
    const TLines solidRows = RowsBetween(lines, "before", "between");
    ASSERT_GE(solidRows.size(), 2u);
    std::string joined;
    for (const std::string& row : solidRows)
        joined += row;
    EXPECT_EQ(joined, solid);
    const std::size_t full = solidRows.front().size();
    EXPECT_LT(full, solid.size());
    for (std::size_t i = 1; i + 1 < solidRows.size(); ++i)
        EXPECT_EQ(solidRows[i].size(), full) << "row " << i;

    // A row may end on a blank, which the reader drops; breaking at the blanks between
    // words instead would leave rows a whole word short.
    const TLines wordRows = RowsBetween(lines, "between", "after");
    ASSERT_GE(wordRows.size(), 2u);
    joined.clear();
    for (std::size_t i = 0; i < wordRows.size(); ++i) {
        joined += wordRows[i];
        if (i + 1 < wordRows.size()) {
            EXPECT_GE(wordRows[i].size() + 1, full) << "row " << i << ": " << wordRows[i];
        }
    }
    EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(words));
}

// Every word lies inside the margins, on every page, also the rows of a wrapped line.
TEST_F(PdfPrint, TextStaysInsideTheMargins)
{
    TLines pane = Numbered(100);
    pane.insert(pane.begin() + 50, std::string(500, 'w'));
    ASSERT_EQ(Print(TPrintedPane::Log, pane), "");

    const QMarginsF margins = TLinePrinter::PageMarginsMm * PointsPerMm;
    const std::vector<test::TPdfWord> words = test::PdfWords(Path());
    ASSERT_FALSE(words.empty());
    constexpr double Slack = 0.5; // rounding of the boxes pdftotext gives
    double left = 1e9;
    double right = 0;
    for (const test::TPdfWord& word : words) {
        SCOPED_TRACE(word.Text + " on page " + std::to_string(word.Page));
        EXPECT_GE(word.XMin, margins.left() - Slack);
        EXPECT_LE(word.XMax, word.PageWidth - margins.right() + Slack);
        EXPECT_GE(word.YMin, margins.top() - Slack);
        EXPECT_LE(word.YMax, word.PageHeight - margins.bottom() + Slack);
        left = std::min(left, word.XMin);
        right = std::max(right, word.XMax);
    }
    // The rows start at the left margin and the wrapped line reaches near the right one.
    EXPECT_NEAR(left, margins.left(), 1.0);
    EXPECT_GT(right, words.front().PageWidth - margins.right() - 7.0);
}

// The window's font dialogs hold pixel sizes; 13 pixels must print as 9.75 points (13
// pixels at 96 to the inch), not as 13 of the printer's 1200 dots to the inch.
TEST_F(PdfPrint, PixelSizedFontPrintsAtItsScreenSize)
{
    const auto rowPitch = [this](const QFont& font) {
        EXPECT_EQ(Print(TPrintedPane::Program, {"var", "begin"}, font), "");
        const std::vector<test::TPdfWord> words = test::PdfWords(Path());
        const auto at = [&](const char* text) {
            for (const test::TPdfWord& word : words)
                if (word.Text == text)
                    return word.YMin;
            ADD_FAILURE() << text << " is not printed";
            return 0.0;
        };
        return at("begin") - at("var");
    };
    QFont pixels = PrintFont();
    pixels.setPixelSize(13);
    QFont points = PrintFont();
    points.setPointSizeF(9.75);

    const double pixelPitch = rowPitch(pixels);
    const double pointPitch = rowPitch(points);
    EXPECT_GT(pointPitch, 9.0);
    EXPECT_NEAR(pixelPitch, pointPitch, 0.05 * pointPitch);
}

// 700 points: one character per row, and one row is taller than the page between its
// margins. Each row gets a page to itself and printing goes on to the end.
TEST_F(PdfPrint, RowTallerThanThePageGetsAPageOfItsOwn)
{
    QFont huge = PrintFont();
    huge.setPointSize(700);
    ASSERT_EQ(TLinePrinter(m_Printer, huge).Print(TLines{"AB", "C"}), "");

    EXPECT_EQ(test::PdfPageCount(Path()), 3);
    EXPECT_EQ(PdfPages(Path()), (std::vector<TPageLines>{{"A"}, {"B"}, {"C"}}));
}

TEST_F(PdfPrint, InvalidUtf8PrintsTheRestOfTheLine)
{
    ASSERT_EQ(Print(TPrintedPane::Log, {"ab\xff" "cd", "next"}), "");

    const TLines lines = PdfLines(Path());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].substr(0, 2), "ab");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 2), "cd");
    EXPECT_EQ(lines[4], "next");
}

TEST_F(PdfPrint, OutputThatCannotBeCreatedFailsBeforePrintingAnything)
{
    const QString missing = m_Folder.filePath(QStringLiteral("no-such-folder/printout.pdf"));
    m_Printer.setOutputFileName(missing);

    EXPECT_EQ(Print(TPrintedPane::Program, {"var"}), PrintStartFailedMessage);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(PrintFontTest, CourierNewAtTenPointsFallingBackOnAFixedPitchFace)
{
    const QFont font = PrintFont();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << "resolved to " << QFontInfo(font).family().toStdString();
}

// The test's environment points the print system at a server that does not exist, so
// no printer, and so no default printer, can be found. Elsewhere it would print on the
// real default printer and is skipped.
TEST(DefaultPrinter, NoneGivesTheNoDefaultPrinterMessage)
{
    const char* server = std::getenv("CUPS_SERVER");
    if (server == nullptr || std::filesystem::exists(server))
        GTEST_SKIP() << "CUPS_SERVER does not name a missing server; the default printer may be real";

    EXPECT_EQ(PrintOnDefaultPrinter(TPrintedPane::Program, TLines{"var"}), NoDefaultPrinterMessage);
}

} // namespace
} // namespace kindra
