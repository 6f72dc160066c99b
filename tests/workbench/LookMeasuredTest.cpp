// The window's looks measured from what is drawn: the contrast of the texts, marks and
// rules of each colour scheme as the windows paint them, the sizes the style gives the
// scroll bars and marks at each zoom, and the Trace and Flowchart windows following the
// main window's zoom.
#include "tests/support/DialogAnswers.h"
#include "tests/support/FormParts.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/look/WindowZoom.h"
#include "workbench/task/TaskWindow.h"
#include "workbench/trace/TraceModel.h"
#include "workbench/widgets/Theme.h"
#include "workbench/window/MainForm.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using kindra::ContrastRatio;
using kindra::TMainForm;
using kindra::TThemeId;
using Parts = kindra::test::TFormParts;
namespace flow = kindra::flow;

namespace {

const QString Program = QStringLiteral("var\na,b:dint\nbegin\na:=3\nrepeat\na:=a-1\nb:=b+2\nuntil a=0\nend.");

// Format_RGB32 has no alpha, so equal colours are equal QRgb values, as the counting and the
// comparisons of pixels below need.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour most pixels of `area` have: the ground that texts and lines stand on.
QColor GroundOf(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // Cut to the image, since pixel() may only be asked for points inside it. An area wholly
    // outside leaves nothing to count, and the result is black.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Of two colours with the same count the one met first stays, and a QHash has no fixed
        // order, so an area must have one clear ground.
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    }
    return QColor(most);
}

// The greatest contrast a pixel of `area` has to `ground`: a text's, a mark's or a line's
// own colour where it is drawn solid (the smoothing of its edges only lowers it). 1 where
// nothing is drawn.
double InkContrast(const QImage& image, const QRect& area, const QColor& ground)
{
    double most = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, ContrastRatio(QColor(image.pixel(x, y)), ground));
    return most;
}

// What one measurement found: the ink's contrast to its ground.
struct TMeasured {
    double Contrast = 1.0;
    QString Where;
};

TMeasured InkOn(QWidget& widget, const QRect& area, const QString& where)
{
    // Ground and ink come from the same area, so it has to hold more ground than ink and no
    // foreign line: a grid line at its rim would count as ink and could hide a text that is too
    // faint.
    const QImage image = Grab(widget);
    return {InkContrast(image, area, GroundOf(image, area)), where};
}

// A rule's contrast: the colour most pixels of the line have, against the ground beside it.
TMeasured RuleOn(QWidget& widget, const QRect& line, const QRect& beside, const QString& where)
{
    const QImage image = Grab(widget);
    return {ContrastRatio(GroundOf(image, line), GroundOf(image, beside)), where};
}

// lround takes halves away from zero, so 13 at 1.5 is 19.5 and gives 20. Sizes are compared
// exactly with this, so the rounding counts.
int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

} // namespace

// Every test works on a new main form. init() builds it hidden, Show() brings it up as the active
// window, and RunWithBothWindows() then opens the trace and the flowchart on a program that has
// run. Measurements are taken from grabbed images or asked of the widgets; the zoom and the scheme
// are changed through the main form, so what is checked is how a change travels from there to the
// other windows.
class TLookMeasuredTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test and every data row, so no zoom or
    // scheme is carried over on the form.
    void init();
    void cleanup();

    void everyTextMarkAndRuleKeepsItsContrastAsDrawn_data();
    void everyTextMarkAndRuleKeepsItsContrastAsDrawn();
    void theScrollBarsAndMarksGrowWithTheZoom_data();
    void theScrollBarsAndMarksGrowWithTheZoom();
    void aWindowNeverChangedKeepsTheStylesOwnParts();
    void theTraceAndFlowchartWindowsFollowTheZoomAndComeBackToThePixel();
    void aSecondaryWindowOpenedLaterIsZoomedAndFitsTheScreen();
    void theTaskWindowFollowsTheZoomAndComesBackToThePixel();
    void theSavedDrawingKeepsTheLaidOutColoursAndSize();
    void aResetOfTheSettingsGivesTheWindowsTheirLaidOutSizes();

private:
    void Show();
    void ChooseScheme(TThemeId id);
    // The program run, with a breakpoint, and both secondary windows open on it.
    void RunWithBothWindows();
    // The zoom is looked up by its object name, which has to stay the one the form gives it, as
    // the pointer is used at once.
    kindra::TWindowZoom& Zoom() const
    {
        return *m_Form->findChild<kindra::TWindowZoom*>(QStringLiteral("WindowZoom"));
    }

    std::unique_ptr<TMainForm> m_Form;
};

void TLookMeasuredTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    // A modal dialog would wait for a user, so the runner answers each one with Rejected; a test
    // that needs another answer sets its own.
    m_Form->SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
}

// Destroys the form before the next init(): assigning a new one there would build it while the old
// one still stands.
void TLookMeasuredTest::cleanup() { m_Form.reset(); }

void TLookMeasuredTest::Show()
{
    m_Form->show();
    // The window has to be active before keys are sent: ChooseScheme() presses its shortcut on the
    // widget that has the focus.
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TLookMeasuredTest::ChooseScheme(TThemeId id)
{
    // Each press of Ctrl+Alt+T is taken to bring the next scheme, and the look comes before the
    // press, so a scheme already chosen needs none. With three schemes the one two presses away is
    // recognised in the third pass.
    for (int press = 0; press < kindra::ThemeCount; ++press) {
        // The scheme in force is told by the input pane's ground, so two schemes with the same
        // PaneGround could not be told apart here.
        if (Parts(*m_Form).InMemo->palette().color(QPalette::Base) == kindra::ThemeOf(id).PaneGround)
            return;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : m_Form.get(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    }
    QFAIL("Ctrl+Alt+T does not reach the scheme");
}

void TLookMeasuredTest::RunWithBothWindows()
{
    const Parts parts(*m_Form);
    parts.InMemo->setPlainText(Program);
    parts.InMemo->ToggleBreakpoint(5);
    parts.Flowchart->click();
    parts.FlowchartWindow->Redraw();
    parts.Trace->click();
    parts.Execute->click();
    QVERIFY(QTest::qWaitForWindowExposed(parts.TraceWindow));
    QVERIFY(QTest::qWaitForWindowExposed(parts.FlowchartWindow));
    // Visits on the chart show that the program has run and that the chart knows of it; one of the
    // measured parts is such a count.
    QVERIFY(!parts.FlowchartWindow->View().Visits().empty());
}

void TLookMeasuredTest::everyTextMarkAndRuleKeepsItsContrastAsDrawn_data()
{
    // High contrast keeps every text and mark at 7:1 and the rules at 3:1; dark keeps
    // text at 4.5:1 and marks and rules at 3:1.
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("part");
    QTest::addColumn<double>("least");
    for (const TThemeId id : {TThemeId::HighContrast, TThemeId::Dark}) {
        const kindra::TTheme& theme = kindra::ThemeOf(id);
        const bool high = id == TThemeId::HighContrast;
        const double text = high ? 7.0 : 4.5;
        const double mark = high ? 7.0 : 3.0;
        // The part names are the keys the test looks its measurements up by, except for the two
        // ending in " pressed", which it treats apart. The scheme goes as an int and is cast back,
        // so the enum needs no metatype.
        const auto row = [&](const char* part, double least) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(theme.Key), QLatin1String(part))))
                << int(id) << QString::fromLatin1(part) << least;
        };
        row("input pane text", text);
        row("line numbers", text);
        row("gutter edge", 3.0);
        row("option list text", text);
        row("option list tick", mark);
        row("watch grid values", text);
        row("watch grid lines", 3.0);
        row("trace table text", text);
        row("trace changed value", text);
        row("trace table lines", 3.0);
        row("trace buttons", text);
        row("flowchart box text", text);
        row("flowchart box outline", mark);
        row("flowchart breakpoint", mark);
        row("flowchart visit count", text);
        row("flowchart lit box text", text);
        row("flowchart focus frame", 3.0);
        row("flowchart Group pressed", mark);
        row("line numbers button pressed", mark);
    }
}

void TLookMeasuredTest::everyTextMarkAndRuleKeepsItsContrastAsDrawn()
{
    QFETCH(int, scheme);
    QFETCH(QString, part);
    QFETCH(double, least);
    Show();
    // The windows are open and drawn before the scheme changes, so the measurement also shows that
    // the change reaches windows already up.
    RunWithBothWindows();
    ChooseScheme(static_cast<TThemeId>(scheme));
    const Parts parts(*m_Form);
    kindra::TFlowchartView& chart = parts.FlowchartWindow->View();
    const flow::TFlowLayout& layout = parts.FlowchartWindow->Layout();
    const flow::TFlowGraph& graph = parts.FlowchartWindow->Graph();
    // Both corners go through the view's own mapping, which gives the rectangle in the viewport's
    // pixels, where the grabbed image has them too. A QRect made of two points takes in both, so
    // corners at 10 and 50 give a width of 41.
    const auto boxOnView = [&](int32_t node) {
        const flow::TBox& box = layout.Boxes[std::size_t(node)];
        return QRect(chart.ViewportPoint({box.X, box.Y}), chart.ViewportPoint({box.X + box.Width, box.Y + box.Height}));
    };
    const int32_t assignment = graph.NodeAt(5); // a:=a-1, which holds the breakpoint
    // The number indexes the boxes from here on, so one that is not above 0 has to stop the test
    // first.
    QVERIFY(assignment > 0);
    const auto gridLine = [](QTableView& table, int row) {
        // The line under the first row, across the first column, short of the crossings.
        const int y = table.rowViewportPosition(row) + table.rowHeight(row) - 1;
        const int x = table.columnViewportPosition(0);
        // In a column 64 wide the strip runs from 2 to 60, while the crossing line stands at 63.
        return QRect(x + 2, y, table.columnWidth(0) - 5, 1);
    };
    const auto cellInside = [](QTableView& table, int row, int column) {
        // Leaves out the grid line at the right and lower rim: of a row 20 high it takes the
        // pixels 1 to 17, and the line is at 19.
        return QRect(table.columnViewportPosition(column) + 1, table.rowViewportPosition(row) + 1,
            table.columnWidth(column) - 3, table.rowHeight(row) - 3);
    };

    // The measurements are stored as functions and only the one asked for is run, since some of
    // them change the window first: one lights a box and one moves the focus. They hold the locals
    // above by reference and must be called before the test returns.
    const QHash<QString, std::function<TMeasured()>> measure {
        {QStringLiteral("input pane text"),
            [&] {
                QWidget& view = *parts.InMemo->viewport();
                return InkOn(view, QRect(0, 0, view.width(), view.height() / 2), "the pane's first lines");
            }},
        {QStringLiteral("line numbers"),
            [&] {
                auto& gutter = *parts.InMemo->findChild<QWidget*>(QStringLiteral("InMemoGutter"));
                // The first three lines' numbers, above the breakpoint's ground.
                const int lines = 3 * parts.InMemo->fontMetrics().height();
                // The last two columns stay out, or the gutter's edge would count as ink of the
                // numbers.
                return InkOn(gutter, QRect(0, 0, gutter.width() - 2, lines), "the numbers");
            }},
        {QStringLiteral("gutter edge"),
            [&] {
                auto& gutter = *parts.InMemo->findChild<QWidget*>(QStringLiteral("InMemoGutter"));
                const int bottom = gutter.height() - 2;
                // At a width of 40 the edge is column 39 and the ground is taken from 35 to 37,
                // which leaves column 38 free between them.
                return RuleOn(gutter, QRect(gutter.width() - 1, bottom - 20, 1, 20),
                    QRect(gutter.width() - 5, bottom - 20, 3, 20), "the gutter's last column");
            }},
        {QStringLiteral("option list text"),
            [&] {
                QWidget& view = *parts.CheckListBox1->viewport();
                const QRect item = parts.CheckListBox1->visualItemRect(parts.CheckListBox1->item(0));
                // The first square of the item, as wide as the item is high, holds the tick box
                // and is left out here; the tick's own measurement takes just that square.
                return InkOn(view, item.adjusted(item.height(), 0, 0, 0), "the first item's caption");
            }},
        {QStringLiteral("option list tick"),
            [&] {
                QWidget& view = *parts.CheckListBox1->viewport();
                const QRect item = parts.CheckListBox1->visualItemRect(parts.CheckListBox1->item(0));
                return InkOn(view, QRect(item.topLeft(), QSize(item.height(), item.height())), "the first item's box");
            }},
        {QStringLiteral("watch grid values"),
            [&] {
                QWidget& view = *parts.StringGrid1->viewport();
                return InkOn(view, cellInside(*parts.StringGrid1, 1, 1), "a's value");
            }},
        {QStringLiteral("watch grid lines"),
            [&] {
                QWidget& view = *parts.StringGrid1->viewport();
                const QRect line = gridLine(*parts.StringGrid1, 0);
                return RuleOn(view, line, line.translated(0, -3), "under the first row");
            }},
        {QStringLiteral("trace table text"),
            [&] {
                QWidget& view = *parts.TraceTable->viewport();
                return InkOn(view, cellInside(*parts.TraceTable, 2, 2), "the third row's text");
            }},
        {QStringLiteral("trace changed value"),
            [&] {
                // Row 2, a:=3: a's value changed there.
                QWidget& view = *parts.TraceTable->viewport();
                return InkOn(view, cellInside(*parts.TraceTable, 1, 3), "a's new value");
            }},
        {QStringLiteral("trace table lines"),
            [&] {
                QWidget& view = *parts.TraceTable->viewport();
                const QRect line = gridLine(*parts.TraceTable, 2);
                return RuleOn(view, line, line.translated(0, -3), "under the third row");
            }},
        {QStringLiteral("trace buttons"),
            [&] {
                auto& save = *parts.TraceWindow->findChild<QWidget*>(QStringLiteral("TraceSaveCsv"));
                return InkOn(save, save.rect(), "Save CSV");
            }},
        {QStringLiteral("flowchart box text"),
            [&] { return InkOn(*chart.viewport(), boxOnView(assignment).adjusted(3, 3, -3, -3), "a:=a-1"); }},
        {QStringLiteral("flowchart box outline"),
            [&] {
                // Its left part, clear of the arrow that leaves the middle.
                const QRect box = boxOnView(assignment);
                // The strip takes three pixels on either side of the lower edge, so rounding in
                // the drawing does not lose the outline.
                return InkOn(*chart.viewport(), QRect(box.left() + 4, box.bottom() - 3, 16, 7), "the box's lower edge");
            }},
        {QStringLiteral("flowchart breakpoint"),
            [&] {
                // The disc on the box's upper left corner against the ground left of the box.
                const QPoint corner = boxOnView(assignment).topLeft();
                // The nine pixels at the corner give their commonest colour, so a smoothed pixel
                // among them does not decide. The square for the ground ends 11 pixels left of the
                // box, clear of its outline.
                return RuleOn(*chart.viewport(), QRect(corner - QPoint(2, 2), QSize(3, 3)),
                    QRect(corner + QPoint(-16, 4), QSize(6, 6)), "the disc");
            }},
        {QStringLiteral("flowchart visit count"),
            [&] {
                const QRect box = boxOnView(assignment);
                return InkOn(*chart.viewport(), QRect(box.right() + 2, box.top() - 14, 24, 13), "the count");
            }},
        {QStringLiteral("flowchart lit box text"),
            [&] {
                // The box has to be lit before the image is taken, which is why this stands inside
                // the measurement.
                parts.FlowchartWindow->ShowStepLine(5);
                return InkOn(*chart.viewport(), boxOnView(assignment).adjusted(3, 3, -3, -3), "the lit a:=a-1");
            }},
        {QStringLiteral("flowchart focus frame"),
            [&] {
                // The frame belongs to the current box while the chart has the keyboard, so the
                // window is made active and the chart given the focus before the box is chosen.
                QApplication::setActiveWindow(parts.FlowchartWindow);
                chart.setFocus(Qt::TabFocusReason);
                chart.SetCurrentBox(assignment);
                const QRect box = boxOnView(assignment);
                return InkOn(*chart.viewport(), QRect(box.left() + 4, box.bottom() + 2, 16, 7), "the frame under the box");
            }},
    };
    if (part.endsWith(QLatin1String(" pressed"))) {
        // What ticking the toggle adds to the button (its sunken frame or panel), against
        // the button's ground as it is up.
        QToolButton& button = part.startsWith(QLatin1String("flowchart"))
            ? *parts.FlowchartWindow->findChild<QToolButton*>(QStringLiteral("FlowchartGroupRuns"))
            : *parts.LineNumbers;
        // Ticking the button may change what the window shows, so its state is put back after the
        // two images.
        const bool was = button.isChecked();
        button.setChecked(false);
        const QImage up = Grab(button);
        button.setChecked(true);
        const QImage down = Grab(button);
        button.setChecked(was);
        QCOMPARE(down.size(), up.size());
        const QColor ground = GroundOf(up, up.rect());
        // The icon or caption, where drawn alike in both states, is passed over, so it cannot
        // stand in for the pressed look. If nothing changes the result stays at 1.0 and the row
        // fails.
        double most = 1.0;
        for (int y = 0; y < up.height(); ++y)
            for (int x = 0; x < up.width(); ++x)
                if (up.pixel(x, y) != down.pixel(x, y))
                    most = std::max(most, ContrastRatio(QColor(down.pixel(x, y)), ground));
        QVERIFY2(most >= least, qPrintable(QStringLiteral("%1: %2:1").arg(part).arg(most, 0, 'f', 2)));
        return;
    }
    // A part name without a measurement fails here with its name; looked up below, it would give
    // an empty function, and calling that throws.
    QVERIFY2(measure.contains(part), qPrintable(part));
    const TMeasured found = measure[part]();
    QVERIFY2(found.Contrast >= least,
        qPrintable(QStringLiteral("%1 (%2): %3:1").arg(part, found.Where).arg(found.Contrast, 0, 'f', 2)));
}

void TLookMeasuredTest::theScrollBarsAndMarksGrowWithTheZoom_data()
{
    // 1.0 is the way back from a larger zoom, which gives the style's own sizes again.
    QTest::addColumn<double>("scale");
    QTest::newRow("100 % after 200 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TLookMeasuredTest::theScrollBarsAndMarksGrowWithTheZoom()
{
    QFETCH(double, scale);
    Show();
    RunWithBothWindows();
    const Parts parts(*m_Form);
    // Going to 2.0 first means that the row for 1.0 tests the way back and not a window never
    // zoomed.
    Zoom().SetScale(2.0);
    Zoom().SetScale(scale);
    QStyle& own = *QApplication::style();
    const struct {
        const char* What;
        QWidget* Widget;
        QStyle::PixelMetric Metric;
    } parts_[] = {
        {"the grid's scroll bar", parts.StringGrid1->verticalScrollBar(), QStyle::PM_ScrollBarExtent},
        {"the option list's ticks", parts.CheckListBox1, QStyle::PM_IndicatorWidth},
        {"the option list's ticks", parts.CheckListBox1, QStyle::PM_IndicatorHeight},
        {"the trace's scroll bar", parts.TraceTable->verticalScrollBar(), QStyle::PM_ScrollBarExtent},
        {"the timeline's handle", parts.TraceWindow->findChild<QSlider*>(QStringLiteral("TraceTimeline")),
            QStyle::PM_SliderLength},
        {"the flowchart's scroll bar", parts.FlowchartWindow->View().verticalScrollBar(), QStyle::PM_ScrollBarExtent},
    };
    for (const auto& part : parts_) {
        // The widget is handed to both styles, as a style may answer differently for each widget.
        // A bar of 14 has to be 21 at 1.5.
        const int expected = Scaled(own.pixelMetric(part.Metric, nullptr, part.Widget), scale);
        QCOMPARE(part.Widget->style()->pixelMetric(part.Metric, nullptr, part.Widget), expected);
    }
    // As drawn: the bars as wide as that, and a list item's tick box as large.
    const int extent = Scaled(own.pixelMetric(QStyle::PM_ScrollBarExtent), scale);
    QCOMPARE(parts.StringGrid1->verticalScrollBar()->sizeHint().width(), extent);
    QScrollBar& traceBar = *parts.TraceTable->verticalScrollBar();
    QCOMPARE(traceBar.sizeHint().width(), extent);
    // The table may need no bar, and the width of a hidden one says nothing about what is drawn.
    if (traceBar.isVisible())
        QCOMPARE(traceBar.width(), extent);
    // subElementRect() works from an option, which is filled by hand. The rectangle comes after
    // initFrom(), which sets it to the whole widget, and without HasCheckIndicator the style would
    // keep no room for a tick box.
    QStyleOptionViewItem item;
    item.initFrom(parts.CheckListBox1);
    item.rect = parts.CheckListBox1->visualItemRect(parts.CheckListBox1->item(0));
    item.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect tick = parts.CheckListBox1->style()->subElementRect(
        QStyle::SE_ItemViewItemCheckIndicator, &item, parts.CheckListBox1);
    QCOMPARE(tick.width(), Scaled(own.pixelMetric(QStyle::PM_IndicatorWidth), scale));
}

void TLookMeasuredTest::aWindowNeverChangedKeepsTheStylesOwnParts()
{
    // Until the zoom or the scheme first changes, nothing of the window is dressed.
    Show();
    RunWithBothWindows();
    const Parts parts(*m_Form);
    for (QWidget* widget : {static_cast<QWidget*>(parts.StringGrid1), static_cast<QWidget*>(parts.CheckListBox1),
             static_cast<QWidget*>(parts.TraceTable->verticalScrollBar()),
             static_cast<QWidget*>(parts.FlowchartWindow->View().verticalScrollBar())})
        QCOMPARE(widget->style(), QApplication::style());
    ChooseScheme(TThemeId::Dark);
    QVERIFY(parts.StringGrid1->style() != QApplication::style());
    // The laid-out colours again: the grid's lines are the style's own.
    ChooseScheme(TThemeId::LaidOut);
    // The answers are compared and not the pointers: the grid may keep a style of its own as long
    // as it answers as the application's does.
    QCOMPARE(parts.StringGrid1->style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, parts.StringGrid1),
        QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, parts.StringGrid1));
}

void TLookMeasuredTest::theTraceAndFlowchartWindowsFollowTheZoomAndComeBackToThePixel()
{
    Show();
    RunWithBothWindows();
    const Parts parts(*m_Form);
    kindra::TTraceWindow& trace = *parts.TraceWindow;
    kindra::TFlowchartWindow& flowchart = *parts.FlowchartWindow;
    // The flowchart has the keyboard throughout (its own zoom keys are pressed below).
    QApplication::setActiveWindow(&flowchart);
    // Images and sizes are taken before the first change of zoom, as the way back is held against
    // them.
    const QImage traceBuilt = Grab(trace);
    const QImage chartBuilt = Grab(flowchart);
    const QSize traceSize = trace.size();
    const QSize chartSize = flowchart.size();
    // QFontInfo gives the size in points of the font really used, also where a QFont was set in
    // pixels and its own pointSizeF() is -1.
    const QFontInfo tableFont(parts.TraceTable->font());
    const int rowHeight = parts.TraceTable->rowHeight(0);
    const int textColumn = parts.TraceTable->columnWidth(kindra::TTraceModel::TextColumn);
    auto* group = flowchart.findChild<QWidget*>(QStringLiteral("FlowchartGroupRuns"));
    const QFontInfo buttonFont(group->font());
    const int32_t assignment = flowchart.Graph().NodeAt(5);
    const auto boxHeight = [&] {
        kindra::TFlowchartView& view = flowchart.View();
        const flow::TBox& box = flowchart.Layout().Boxes[std::size_t(assignment)];
        return view.ViewportPoint({box.X, box.Y + box.Height}).y() - view.ViewportPoint({box.X, box.Y}).y();
    };
    const int boxBuilt = boxHeight();

    Zoom().SetScale(1.5);
    QCOMPARE(QFontInfo(parts.TraceTable->font()).pointSizeF(), tableFont.pointSizeF() * 1.5);
    QCOMPARE(parts.TraceTable->rowHeight(0), parts.TraceTable->fontMetrics().height() + 4);
    QVERIFY(parts.TraceTable->rowHeight(0) > rowHeight);
    QCOMPARE(parts.TraceTable->columnWidth(kindra::TTraceModel::TextColumn), Scaled(textColumn, 1.5));
    QCOMPARE(QFontInfo(group->font()).pointSizeF(), buttonFont.pointSizeF() * 1.5);
    QCOMPARE(flowchart.View().Scale(), 1.5);
    QCOMPARE(boxHeight(), Scaled(boxBuilt, 1.5));
    // Each window 1.5 times as large, as far as the screen has room, and inside it.
    const QRect screen = trace.screen()->availableGeometry();
    const struct {
        QWidget* Window;
        QSize Built;
    } windows[] = {{&trace, traceSize}, {&flowchart, chartSize}};
    for (const auto& window : windows) {
        // What the title bar and borders add: size() leaves them out, and they need room on the
        // screen too.
        const QSize frame = window.Window->frameGeometry().size() - window.Window->size();
        // (Never smaller than its controls at the larger font need.)
        const QSize wanted = (window.Built * 1.5).expandedTo(window.Window->minimumSizeHint());
        // The screen has the last word: a height of 560 wants 840, but where the screen leaves 770
        // beside the frame, 770 is right.
        QCOMPARE(window.Window->size(), wanted.boundedTo(screen.size() - frame));
        QVERIFY2(screen.contains(window.Window->frameGeometry()), qPrintable(window.Window->objectName()));
    }

    Zoom().SetScale(1.0);
    // Back at 100 %: as they were built, to the pixel.
    QCOMPARE(trace.size(), traceSize);
    QCOMPARE(flowchart.size(), chartSize);
    QCOMPARE(parts.TraceTable->rowHeight(0), rowHeight);
    QCOMPARE(flowchart.View().Scale(), 1.0);
    // Comparing the images also catches a font, margin or style left at the larger zoom, which
    // equal sizes would not show.
    QCOMPARE(Grab(trace), traceBuilt);
    QCOMPARE(Grab(flowchart), chartBuilt);

    // The drawing's own zoom goes on on top of the window's, and stays when it changes.
    QTest::keyClick(&flowchart.View(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(flowchart.View().Scale(), 1.25);
    Zoom().SetScale(1.5);
    QCOMPARE(flowchart.View().Scale(), 1.5 * 1.25);
    // (The box's edges are rounded apart: within a pixel.)
    QVERIFY2(std::abs(boxHeight() - boxBuilt * 1.5 * 1.25) <= 1.0, qPrintable(QString::number(boxHeight())));
    // Ctrl+0: the drawing's own size at the window's zoom.
    QTest::keyClick(&flowchart.View(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(flowchart.View().Scale(), 1.5);
    QTest::keyClick(&flowchart.View(), Qt::Key_Plus, Qt::ControlModifier);
    // The drawing's step was made at 1.5, and it is still 1.25 once the window is back at 1.0, so
    // the two factors are kept apart.
    Zoom().SetScale(1.0);
    QCOMPARE(flowchart.View().Scale(), 1.25);

    // A main window shown smaller than laid out (a screen too small for it) leaves the
    // other windows at their own size.
    Zoom().SetScale(0.75);
    QCOMPARE(trace.WindowScale(), 1.0);
    QCOMPARE(flowchart.WindowScale(), 1.0);
    QCOMPARE(trace.size(), traceSize);
    QCOMPARE(parts.TraceTable->rowHeight(0), rowHeight);
}

void TLookMeasuredTest::theTaskWindowFollowsTheZoomAndComesBackToThePixel()
{
    Show();
    auto* task = m_Form->findChild<kindra::TTaskWindow*>();
    QVERIFY(task != nullptr);
    // Ctrl+Shift+O's window, shown as a task's command shows it.
    task->show();
    QVERIFY(QTest::qWaitForWindowExposed(task));
    auto* text = task->findChild<QWidget*>(QStringLiteral("TaskText"));
    auto* title = task->findChild<QLabel*>(QStringLiteral("TaskTitle"));
    auto* open = task->findChild<QWidget*>(QStringLiteral("TaskOpen"));
    QVERIFY(text != nullptr && title != nullptr && open != nullptr);
    const QImage built = Grab(*task);
    const QSize size = task->size();
    const qreal textPoints = QFontInfo(text->font()).pointSizeF();
    const qreal titlePoints = QFontInfo(title->font()).pointSizeF();
    const int titleLeft = title->contentsMargins().left();

    Zoom().SetScale(1.5);
    QCOMPARE(QFontInfo(text->font()).pointSizeF(), textPoints * 1.5);
    QCOMPARE(QFontInfo(open->font()).pointSizeF(), textPoints * 1.5);
    // The title stays bold at the larger size.
    QCOMPARE(QFontInfo(title->font()).pointSizeF(), titlePoints * 1.5);
    QVERIFY(title->font().bold());
    QCOMPARE(title->contentsMargins().left(), Scaled(titleLeft, 1.5));
    const QRect screen = task->screen()->availableGeometry();
    const QSize frame = task->frameGeometry().size() - task->size();
    QCOMPARE(task->size(), (size * 1.5).expandedTo(task->minimumSizeHint()).boundedTo(screen.size() - frame));
    QVERIFY(screen.contains(task->frameGeometry()));

    Zoom().SetScale(1.0);
    QCOMPARE(task->size(), size);
    QCOMPARE(Grab(*task), built);
}

void TLookMeasuredTest::aSecondaryWindowOpenedLaterIsZoomedAndFitsTheScreen()
{
    Show();
    const Parts parts(*m_Form);
    // Read while the window is at its laid-out size; the zoom changes before the window is first
    // opened, so opening it has to take the zoom up.
    const QSize built = parts.FlowchartWindow->size();
    Zoom().SetScale(2.0);
    parts.InMemo->setPlainText(Program);
    parts.Flowchart->click();
    QVERIFY(QTest::qWaitForWindowExposed(parts.FlowchartWindow));
    QCOMPARE(parts.FlowchartWindow->View().Scale(), 2.0);
    QCOMPARE(parts.FlowchartWindow->WindowScale(), 2.0);
    // Twice 440 x 600 does not fit the tests' screen: the window fits it, beside the
    // main window or over it, never outside.
    const QRect screen = parts.FlowchartWindow->screen()->availableGeometry();
    // Makes sure that the case is really tested: two times 600 is 1,200, and on a screen at least
    // that high the window could simply fit.
    QVERIFY(screen.height() < 2 * built.height());
    QVERIFY2(screen.contains(parts.FlowchartWindow->geometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(parts.FlowchartWindow->x())
                       .arg(parts.FlowchartWindow->y())
                       .arg(parts.FlowchartWindow->width())
                       .arg(parts.FlowchartWindow->height())));
    parts.Trace->click();
    QVERIFY(QTest::qWaitForWindowExposed(parts.TraceWindow));
    QCOMPARE(parts.TraceWindow->WindowScale(), 2.0);
    QVERIFY(screen.contains(parts.TraceWindow->geometry()));
}

void TLookMeasuredTest::theSavedDrawingKeepsTheLaidOutColoursAndSize()
{
    // A drawing a learner hands in or prints is the same file whatever the window looks
    // like: in the laid-out colours, at the drawing's own size.
    QTemporaryDir folder;
    kindra::test::TDialogAnswers answers;
    m_Form->SetDialogRunner([&answers](QDialog& dialog) { return answers(dialog); });
    Show();
    RunWithBothWindows();
    const Parts parts(*m_Form);
    // Names the file the dialog will answer with, presses the button and reads the file back. A
    // file that cannot be opened gives an empty array, which the checks on the results turn into a
    // failure.
    const auto save = [&](const char* button, const QString& name) {
        answers.File = folder.filePath(name);
        parts.FlowchartWindow->findChild<QToolButton*>(QLatin1String(button))->click();
        QFile file(answers.File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray svg = save("FlowchartSaveSvg", QStringLiteral("laid-out.svg"));
    const QByteArray png = save("FlowchartSavePng", QStringLiteral("laid-out.png"));
    // Without these two checks, files that were never written would compare as equal below.
    QVERIFY(!svg.isEmpty());
    QVERIFY(!png.isEmpty());
    ChooseScheme(TThemeId::HighContrast);
    Zoom().SetScale(1.5);
    // Shows that the chart did take on the scheme, so equal files are not due to a change that
    // never arrived.
    QCOMPARE(parts.FlowchartWindow->View().Colours().Ground, kindra::ThemeOf(TThemeId::HighContrast).Chart.Ground);
    QCOMPARE(save("FlowchartSaveSvg", QStringLiteral("contrast.svg")), svg);
    QCOMPARE(save("FlowchartSavePng", QStringLiteral("contrast.png")), png);
    QVERIFY(answers.Boxes.isEmpty());
}

void TLookMeasuredTest::aResetOfTheSettingsGivesTheWindowsTheirLaidOutSizes()
{
    // Only the reset question is answered with Reset; other dialogs are still rejected.
    m_Form->SetDialogRunner([](QDialog& dialog) {
        return dialog.objectName() == QLatin1String("ResetQuestion") ? int(QMessageBox::Reset) : int(QDialog::Rejected);
    });
    Show();
    RunWithBothWindows();
    const Parts parts(*m_Form);
    Zoom().SetScale(1.5);
    // The window has to be wider than laid out first, or its size after the reset would prove
    // nothing.
    QVERIFY(parts.TraceWindow->width() > 480);
    // The windows as the constructor built them, at the laid-out scale.
    kindra::test::Part<QAction>(*m_Form, "ResetSettingsAction")->trigger();
    QCOMPARE(Zoom().Scale(), 1.0);
    QCOMPARE(parts.TraceWindow->WindowScale(), 1.0);
    QCOMPARE(parts.TraceWindow->size(), QSize(480, 560));
    QCOMPARE(parts.FlowchartWindow->size(), QSize(440, 600));
    // And the zoom goes on from there.
    Zoom().SetScale(1.5);
    const QSize frame = parts.TraceWindow->frameGeometry().size() - parts.TraceWindow->size();
    const QSize room = parts.TraceWindow->screen()->availableGeometry().size() - frame;
    // The full size would be 720 x 840; the room left beside the frame may cut it.
    QCOMPARE(parts.TraceWindow->size(), (QSize(480, 560) * 1.5).boundedTo(room));
}

QTEST_MAIN(TLookMeasuredTest)
#include "LookMeasuredTest.moc"
