// The window's looks for the eyes: the focus frames, the dimmed line numbers' contrast,
// the colour schemes and the whole window's zoom.
#include "tests/support/FormParts.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/look/WindowZoom.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/settings/SettingsMenu.h"
#include "workbench/widgets/Theme.h"
#include "workbench/widgets/TintedIcon.h"
#include "workbench/window/MainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using kindra::ContrastRatio;
using kindra::TTheme;
using kindra::TThemeId;
using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// The colours of the pixels of a one-pixel ring `inset` pixels inside the image's edge.
QSet<QRgb> RingColours(const QImage& image, int inset)
{
    // A set drops duplicates, so comparing the result with a one-colour set shows that the whole
    // ring has that colour. `inset` has to stay below half of both sides. A null image gives an
    // empty set, on which a "does not contain" check would pass without having looked at anything.
    QSet<QRgb> colours;
    // The last index is the size less one: a 24 by 24 image with an inset of 1 has its ring at
    // columns and rows 1 and 22.
    const int right = image.width() - 1 - inset;
    const int bottom = image.height() - 1 - inset;
    for (int x = inset; x <= right; ++x) {
        colours << image.pixel(x, inset) << image.pixel(x, bottom);
    }
    // The four corners are read by both loops, which the set absorbs.
    for (int y = inset; y <= bottom; ++y) {
        colours << image.pixel(inset, y) << image.pixel(right, y);
    }
    return colours;
}

// RGB32 makes every pixel opaque, so `pixel()` compares equal to `QColor::rgb()`, which has full
// alpha too, and two grabs can be compared as whole images in one format.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in `_data` fills the rows for the
// slot it is named after. The tests mostly work by comparing a picture taken before a change with
// one taken after it, so the order of grabbing, focusing and switching matters within each of
// them.
class TLookTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // inherits the focus, scheme or zoom of the window before it.
    void init();
    void cleanup();

    void aFreshWindowShowsNoFocusFrame();
    void aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook_data();
    void aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook();
    void theOtherWindowsButtonsShowTheSameFocusFrame_data();
    void theOtherWindowsButtonsShowTheSameFocusFrame();
    void theInputPanesFrameFollowsTheKeyboardNotTheMouse();
    void listsAndTheLogFrameTheirFocusSolidly_data();
    void listsAndTheLogFrameTheirFocusSolidly();
    void dimmedLineNumbersKeepTheirContrast();
    void theFlowchartFramesItsCurrentBoxWhileItHasTheKeyboard();

    void contrastRatiosAreWcags_data();
    void contrastRatiosAreWcags();
    void everySchemeKeepsItsContrasts_data();
    void everySchemeKeepsItsContrasts();
    void ctrlAltTGoesThroughTheSchemesAndBackToTheLaidOutPixels();
    void theGlyphsAndTheFlowchartFollowTheScheme();
    void aTintedGlyphHasOnlyTheTwoTones();
    void theSchemeIsRememberedAndChosenFromTheMenu();
    void theSchemeIsLockedWhileThePanesColoursAre();

    void theWholeWindowZoomsAsOneAndComesBackToThePixel();
    void theZoomKeysKeepTheWindowOnTheScreen();
    void aZoomTooLargeForTheScreenShowsWhatFitsAndIsKept();

private:
    // A failed check in a helper marks the test as failed but returns from the helper alone; the
    // calling test goes on to its next line.
    void Show();
    void TabTo(const QString& name);

    // The tests that check remembered settings reset it and make a second window halfway through,
    // in place of closing and restarting the program.
    std::unique_ptr<TMainForm> m_Form;
};

void TLookTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    // Each dialog handed to the runner is answered as cancelled without being run, so no test
    // stops to wait for a user.
    m_Form->SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
}

// Runs after a failed test as well. Some tests have already reset the pointer by then, and
// resetting an empty one does nothing.
void TLookTest::cleanup() { m_Form.reset(); }

void TLookTest::Show()
{
    m_Form->show();
    // `QApplication::focusWidget()` is null while no window of the program is active, and the
    // tests send their keys to that widget, so activation is waited for here.
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TLookTest::TabTo(const QString& name)
{
    // The bound turns a focus chain that never meets the name into a failure instead of an endless
    // loop. The name is looked for before each press, so a control that already has the keyboard
    // costs no press and the farthest one found is 39 presses away.
    for (int press = 0; press < 40; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->objectName() == name)
            return;
        // The key goes to the widget that has the keyboard, as a real key would, so a control that
        // swallows Tab shows up as a failure too.
        QTest::keyClick(focus != nullptr ? focus : m_Form.get(), Qt::Key_Tab);
    }
    QFAIL(qPrintable(QStringLiteral("Tab does not reach %1").arg(name)));
}

void TLookTest::aFreshWindowShowsNoFocusFrame()
{
    // The window's first paint is the laid-out window's: the input pane has the keyboard
    // and shows it by its caret alone.
    Show();
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).InMemo);
    auto* frame = m_Form->findChild<QWidget*>(QStringLiteral("InMemoFocusFrame"));
    QVERIFY(frame != nullptr);
    QVERIFY(!frame->isVisible());
}

void TLookTest::aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook_data()
{
    QTest::addColumn<QString>("name");
    // The tab page the button sits on; Tab passes over widgets on a hidden page.
    QTest::addColumn<int>("page");
    QTest::newRow("Execute") << "Execute" << 2;
    QTest::newRow("Flowchart") << "Flowchart" << 2;
    QTest::newRow("the logo") << "ToolButton1" << 2;
    QTest::newRow("Save on the input page") << "SaveIn" << 0;
}

void TLookTest::aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    Show();
    Parts(*m_Form).PageControl1->setCurrentIndex(page);
    auto* button = kindra::test::Part<QToolButton>(*m_Form, qPrintable(name));
    // Taken before the pointer or the keyboard reaches the button: the baseline for both other
    // looks.
    const QImage plain = Grab(*button);

    QTest::mouseMove(button, button->rect().center());
    // Sent by hand on top of the mouse move, so the button has had its enter event by the time of
    // the grab whether or not the platform delivers one.
    QEnterEvent enter(QPointF(button->rect().center()), QPointF(button->rect().center()),
        QPointF(button->mapToGlobal(button->rect().center())));
    QApplication::sendEvent(button, &enter);
    const QImage hovered = Grab(*button);
    // The hover has to be undone and the pointer parked in the window's bottom left corner before
    // the next grab, or the focused picture could carry the hover look as well.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTest::mouseMove(m_Form.get(), QPoint(1, m_Form->height() - 2));

    TabTo(name);
    const QImage focused = Grab(*button);
    // A ring two pixels wide in one colour, the window text's, whatever lies under it.
    const QColor frame = m_Form->palette().color(QPalette::WindowText);
    QCOMPARE(RingColours(focused, 0), QSet<QRgb> {frame.rgb()});
    QCOMPARE(RingColours(focused, 1), QSet<QRgb> {frame.rgb()});
    // Without these two checks a button whose border always had the frame's colour would pass as
    // focused.
    QVERIFY(!RingColours(plain, 0).contains(frame.rgb()));
    QVERIFY(!RingColours(hovered, 0).contains(frame.rgb()));
    QVERIFY(hovered != focused);
    // At least 3:1 against the ground it stands on.
    const QColor ground = plain.pixelColor(2, 2);
    QVERIFY2(ContrastRatio(frame, ground) >= 3.0, qPrintable(QString::number(ContrastRatio(frame, ground))));
    // Inside the frame the button is drawn as without the keyboard.
    QCOMPARE(focused.copy(button->rect().adjusted(4, 4, -4, -4)), plain.copy(button->rect().adjusted(4, 4, -4, -4)));
}

void TLookTest::theOtherWindowsButtonsShowTheSameFocusFrame_data()
{
    // The key that opens the window from the main form, stored as an int so that 0 can stand for
    // no key.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("Trace: Save CSV") << int(Qt::Key_F6) << "TraceWindow" << "TraceSaveCsv";
    QTest::newRow("Trace: a step back") << int(Qt::Key_F6) << "TraceWindow" << "TraceStepBack";
    QTest::newRow("Flowchart: Save SVG") << int(Qt::Key_F9) << "FlowchartWindow" << "FlowchartSaveSvg";
    // A push button, whose own focus look is a tinted outline (0: shown as a task's
    // command shows it).
    QTest::newRow("Task: Open task") << 0 << "TaskWindow" << "TaskOpen";
}

void TLookTest::theOtherWindowsButtonsShowTheSameFocusFrame()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    QFETCH(QString, name);
    Show();
    if (key != 0)
        QTest::keyClick(m_Form.get(), Qt::Key(key));
    else if (auto* shown = m_Form->findChild<QWidget*>(window))
        shown->show();
    auto* other = m_Form->findChild<QWidget*>(window);
    QVERIFY(other != nullptr && other->isVisible());
    auto* button = other->findChild<QAbstractButton*>(name);
    QVERIFY(button != nullptr);
    // A disabled button cannot take the focus. Enabling it before the plain picture also keeps the
    // change from the disabled look out of the comparison.
    button->setEnabled(true);
    const QImage plain = Grab(*button);
    QApplication::setActiveWindow(other);
    QVERIFY(QTest::qWaitForWindowActive(other));
    // The focus is set directly, so the reason has to say Tab: a frame may depend on how the focus
    // came, as the input pane's does.
    button->setFocus(Qt::TabFocusReason);
    // Polls for a while, since the focus may settle only after the window has become active.
    QTRY_COMPARE(QApplication::focusWidget(), button);
    const QImage focused = Grab(*button);
    // The colour comes from the main form's palette, not the other window's, so the frame has to
    // match across windows.
    const QColor frame = m_Form->palette().color(QPalette::WindowText);
    QCOMPARE(RingColours(focused, 0), QSet<QRgb> {frame.rgb()});
    QCOMPARE(RingColours(focused, 1), QSet<QRgb> {frame.rgb()});
    QVERIFY(!RingColours(plain, 0).contains(frame.rgb()));
}

void TLookTest::theInputPanesFrameFollowsTheKeyboardNotTheMouse()
{
    Show();
    auto* frame = m_Form->findChild<QWidget*>(QStringLiteral("InMemoFocusFrame"));
    // One Tab has to leave the pane, although it is a text editor, and must not be typed into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).OutMemo);
    QVERIFY(!frame->isVisible());
    // Shift with Tab reaches a widget as Backtab, so the test sends that key together with the
    // modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).InMemo);
    QVERIFY(frame->isVisible());
    const QImage pane = Grab(*Parts(*m_Form).InMemo);
    const QColor yellow(255, 255, 0);
    // Columns 0 and 1 halfway down show that the left side is two pixels wide; the pixel halfway
    // along the top row shows that the frame goes round the corner.
    QCOMPARE(pane.pixelColor(0, pane.height() / 2), yellow);
    QCOMPARE(pane.pixelColor(1, pane.height() / 2), yellow);
    QCOMPARE(pane.pixelColor(pane.width() / 2, 0), yellow);

    // Another window and back: as it was. A click: the caret alone.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(!frame->isVisible());
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
    // Qt gives the focus back with a window activation reason, neither Tab nor mouse, so the pane
    // has to keep the frame it had and not judge by the latest reason alone.
    QVERIFY(frame->isVisible());
    // A scroll area gets its mouse events through its viewport, so the click is sent there. The
    // pane has the focus already: the click must hide the frame without any change of focus.
    QTest::mouseClick(Parts(*m_Form).InMemo->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!frame->isVisible());
    QVERIFY(Parts(*m_Form).InMemo->hasFocus());
}

void TLookTest::listsAndTheLogFrameTheirFocusSolidly_data()
{
    QTest::addColumn<QString>("name");
    // The frame's expected colour, which differs between the lists and the log.
    QTest::addColumn<QColor>("colour");
    QTest::newRow("log options") << "CheckListBox1" << QColor(255, 255, 0);
    QTest::newRow("watch switch") << "CheckListBox2" << QColor(255, 255, 0);
    QTest::newRow("the log") << "OutMemo" << QColor(255, 0, 0);
}

void TLookTest::listsAndTheLogFrameTheirFocusSolidly()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    Show();
    Parts(*m_Form).OutMemo->AppendLine("START OF LOG -> -1");
    TabTo(name);
    auto* control = kindra::test::Part<QAbstractScrollArea>(*m_Form, qPrintable(name));
    QImage shown = Grab(*control->viewport());
    // In a list the frame goes round the current item and not round the viewport. The picture is
    // cut down to the first item, 17 pixels high, so that its edge is the frame's edge.
    if (name != QLatin1String("OutMemo"))
        shown = shown.copy(QRect(0, 0, shown.width(), 17)); // the item with the keyboard
    QCOMPARE(RingColours(shown, 0), QSet<QRgb> {colour.rgb()});
    QCOMPARE(RingColours(shown, 1), QSet<QRgb> {colour.rgb()});
    // Navy is the ground of these panes in the laid-out colours.
    QVERIFY(ContrastRatio(colour, QColor(0, 0, 128)) >= 3.0);
}

void TLookTest::dimmedLineNumbersKeepTheirContrast()
{
    // Lines 0 to 2 are read, line 3 is empty, lines 4 to 6 are dimmed: their numbers'
    // most contrasting pixels against the gutter's ground are at least 3:1.
    Show();
    // Seven lines counted from 0. Both kinds of number stand in one picture, so they are measured
    // against the same ground.
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\n\n1\n1\n1"));
    QWidget* gutter = Parts(*m_Form).InMemo->Gutter();
    const QImage picture = Grab(*gutter);
    // Near the gutter's bottom edge, well below the seven short lines, where no digit can be hit.
    const QColor ground = picture.pixelColor(1, picture.height() - 2);
    const int rowHeight = Parts(*m_Form).InMemo->fontMetrics().height();
    const auto strongest = [&](int line) {
        // 1.0 is the ratio of a colour with itself, the lowest there is, so an empty row gives 1.0
        // and fails the check.
        double best = 1.0;
        for (int y = line * rowHeight; y < (line + 1) * rowHeight; ++y)
            for (int x = 0; x < picture.width() - 1; ++x)
                best = std::max(best, ContrastRatio(picture.pixelColor(x, y), ground));
        return best;
    };
    for (int line : {4, 5, 6})
        QVERIFY2(strongest(line) >= 3.0, qPrintable(QStringLiteral("line %1: %2").arg(line).arg(strongest(line))));
    // Still dimmer than the lines a run reads.
    QVERIFY(strongest(5) < strongest(1));
}

void TLookTest::theFlowchartFramesItsCurrentBoxWhileItHasTheKeyboard()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*m_Form).Flowchart->click();
    auto& window = *Parts(*m_Form).FlowchartWindow;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Draws the chart at once, so that the box positions used below belong to the text just set.
    window.Redraw();
    kindra::TFlowchartView& view = window.View();
    QApplication::setActiveWindow(&window);
    view.setFocus(Qt::TabFocusReason);
    QVERIFY(view.hasFocus());
    // Box 0 is the current one without any arrow key pressed, and `framed` below looks at that
    // box.
    QCOMPARE(view.CurrentBox(), 0);
    const QColor focus = view.Colours().Focus;
    // Grabs anew on each call, so the same lambda serves with and without the keyboard. It looks
    // for the exact focus colour in one column of pixels and therefore needs the start box to be
    // inside the viewport.
    const auto framed = [&] {
        const QImage picture = Grab(*view.viewport());
        const QPoint middle = view.ViewportPointOf(0);
        // Up from the start box's middle, the frame stands just above its outline.
        for (int y = middle.y(); y >= 0; --y) {
            if (picture.pixelColor(middle.x(), y) == focus)
                return true;
        }
        return false;
    };
    QVERIFY(framed());
    QVERIFY(ContrastRatio(focus, view.Colours().Ground) >= 3.0);
    // The keyboard goes to the other window while the chart stays open, so the second grab shows
    // the same box without its frame.
    Parts(*m_Form).InMemo->setFocus();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(!view.hasFocus());
    QVERIFY(!framed());
}

void TLookTest::contrastRatiosAreWcags_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    // The expected ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White on
    // black is 1.05 / 0.05 = 21; yellow on navy is about 0.9778 / 0.0656 = 14.91.
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(0, 0, 128) << QColor(0, 0, 128) << 1.0;
    QTest::newRow("yellow on navy") << QColor(255, 255, 0) << QColor(0, 0, 128) << 14.91;
    // The darker colour comes first here, so a ratio that depended on the order of its arguments
    // would come out below 1.
    QTest::newRow("red on navy, either way round") << QColor(0, 0, 128) << QColor(255, 0, 0) << 4.01;
    QTest::newRow("middle grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
}

void TLookTest::contrastRatiosAreWcags()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected values are rounded to two decimals, hence the tolerance.
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
}

void TLookTest::everySchemeKeepsItsContrasts_data()
{
    // Every pair of colours a scheme puts one on the other, and the least contrast the
    // pair needs: high contrast 7:1 for all of them, dark 4.5:1 for text and 3:1 for
    // marks and frames; the laid-out colours are the window's own and keep only the
    // focus frames at 3:1.
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("least");
    // The rows are made from the list of schemes itself, so a scheme added to it is checked
    // without a change here.
    for (const TTheme* theme : kindra::Themes()) {
        const bool laidOut = theme->Id == TThemeId::LaidOut;
        const double text = theme->Id == TThemeId::HighContrast ? 7.0 : 4.5;
        const double mark = theme->Id == TThemeId::HighContrast ? 7.0 : 3.0;
        // The scheme's key in front keeps the row names apart, as each scheme adds the same pairs,
        // and tells which scheme a failure belongs to.
        const auto pair = [&](const char* what, const QColor& a, const QColor& b, double least) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(theme->Key), QLatin1String(what))))
                << a << b << least;
        };
        const kindra::TChartColours& chart = theme->Chart;
        // These three rows stand before the exit for the laid-out scheme because they apply to it
        // too. Their bound is a fixed 3:1 for every scheme, high contrast included.
        pair("pane focus on the pane", theme->PaneFocus, theme->PaneGround, 3.0);
        pair("the flowchart's focus frame", chart.Focus, chart.Ground, 3.0);
        pair("the flowchart's focus frame on a box", chart.Focus, chart.BoxFill, 3.0);
        if (laidOut)
            continue;
        pair("window text", theme->WindowText, theme->Window, text);
        pair("button text", theme->ButtonText, theme->Button, text);
        // Disabled text is measured in the frame colour and held to the bound for marks, not to
        // the higher one for text.
        pair("disabled text", theme->Frame, theme->Window, mark);
        pair("selected text", theme->HighlightedText, theme->Highlight, text);
        pair("frames", theme->Frame, theme->Window, mark);
        pair("focus on the window", theme->Focus, theme->Window, mark);
        pair("focus on a button", theme->Focus, theme->Button, mark);
        pair("input text", theme->InputText, theme->PaneGround, text);
        pair("output text", theme->OutputText, theme->PaneGround, text);
        pair("the walk's line", theme->Marks.Arrow, theme->PaneGround, text);
        pair("error disc", theme->Marks.ErrorFill, theme->PaneGround, mark);
        pair("warning triangle", theme->Marks.WarningFill, theme->PaneGround, mark);
        pair("breakpoint ground", theme->Marks.BreakpointGround, theme->PaneGround, mark);
        pair("breakpoint number", theme->Marks.BreakpointText, theme->Marks.BreakpointGround, text);
        // The text stays the pane's own here and the ground changes: a changed cell is filled, not
        // written in another colour.
        pair("changed value", theme->InputText, theme->Marks.ChangedCell, text);
        pair("greyed value", theme->Marks.StaleText, theme->PaneGround, text);
        pair("chart lines", chart.Line, chart.Ground, mark);
        pair("chart lines on a box", chart.Line, chart.BoxFill, mark);
        pair("chart text", chart.Text, chart.BoxFill, text);
        pair("chart text beside the boxes", chart.Text, chart.Ground, text);
        pair("the walk's box", chart.LitText, chart.Lit, text);
        // From here the text colour varies on the same box fill, so each state of a line has to be
        // readable in its own right.
        pair("a stopping line", chart.Marked, chart.BoxFill, text);
        pair("a line no run reaches", chart.PassedOver, chart.BoxFill, text);
        pair("visit counts", chart.Visits, chart.Ground, text);
        pair("glyphs", theme->GlyphInk, theme->Button, mark);
        pair("glyphs' paper", theme->GlyphInk, theme->GlyphPaper, mark);
    }
}

void TLookTest::everySchemeKeepsItsContrasts()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, least);
    QVERIFY2(ContrastRatio(a, b) >= least,
        qPrintable(QStringLiteral("%1 on %2: %3").arg(a.name(), b.name()).arg(ContrastRatio(a, b))));
}

void TLookTest::ctrlAltTGoesThroughTheSchemesAndBackToTheLaidOutPixels()
{
    Show();
    // Both baselines have to be taken before the first key press, as switching the scheme changes
    // the application's palette along with the window.
    const QImage laidOut = Grab(*m_Form);
    const QPalette system = QApplication::palette();
    auto* pane = Parts(*m_Form).InMemo;
    // What each press should lead to: high contrast, dark, and with the third press the laid-out
    // navy and yellow again. A new scheme in the cycle needs a new entry here, or the comparisons
    // after the loop run one press too early.
    const struct {
        QColor Ground, Text;
    } expected[] = {{QColor(0, 0, 0), QColor(255, 255, 0)}, {QColor(20, 24, 48), QColor(255, 230, 110)},
        {QColor(0, 0, 128), QColor(255, 255, 0)}};
    for (const auto& step : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(pane->palette().color(QPalette::Base), step.Ground);
        QCOMPARE(pane->palette().color(QPalette::Text), step.Text);
        // The list and the grid are checked as well as the pane, so a control that keeps its old
        // ground is noticed at the step where it happens.
        QCOMPARE(Parts(*m_Form).CheckListBox1->palette().color(QPalette::Base), step.Ground);
        QCOMPARE(Parts(*m_Form).StringGrid1->palette().color(QPalette::Base), step.Ground);
    }
    // Back at the laid-out colours: the system's palette and the window to the pixel.
    QCOMPARE(QApplication::palette(), system);
    QCOMPARE(Grab(*m_Form), laidOut);
}

void TLookTest::theGlyphsAndTheFlowchartFollowTheScheme()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    Parts(*m_Form).Flowchart->click();
    auto& window = *Parts(*m_Form).FlowchartWindow;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Redraw();
    // The chart's window came to the front when it opened; the scheme key below is meant for the
    // main window.
    QApplication::setActiveWindow(m_Form.get());
    QToolButton* execute = Parts(*m_Form).Execute;
    // Asks the button for its icon each time instead of keeping one, so a replaced icon is seen.
    // ARGB32 keeps the alpha that `opaque` sorts by.
    const auto glyph = [execute] {
        return execute->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Leaves out pixels that are partly transparent, so what remains is the colour the glyph
    // itself was painted with.
    const auto opaque = [](const QImage& image) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    colours << (image.pixel(x, y) | 0xff000000u);
        return colours;
    };
    const QImage own = glyph();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    const TTheme& contrast = kindra::ThemeOf(TThemeId::HighContrast);
    const QSet<QRgb> tinted = opaque(glyph());
    // An empty set would let the loop below pass without testing a single pixel.
    QVERIFY(!tinted.isEmpty());
    // White ink on black paper, and the greys of their smoothed edges: no colour of the
    // glyph's own is left.
    for (const QRgb colour : tinted)
        QVERIFY2(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour), qPrintable(QColor(colour).name()));
    QVERIFY(tinted.contains(contrast.GlyphInk.rgb()));
    QCOMPARE(window.View().Colours().Ground, contrast.Chart.Ground);
    // The colour table is checked above, the painted pixel here: a view that took the new colours
    // without repainting would pass the first and fail the second.
    const QImage chart = Grab(*window.View().viewport());
    QCOMPARE(chart.pixelColor(2, 2), contrast.Chart.Ground);

    // Two more presses after the first make three, one full round of the schemes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(glyph(), own);
    QCOMPARE(Grab(*window.View().viewport()).pixelColor(2, 2), QColor(Qt::white));
}

void TLookTest::aTintedGlyphHasOnlyTheTwoTones()
{
    // Covers the cases side by side: both strokes become ink, a fill of `none` stays as it is, and
    // the fills are divided, with the green and the white turning into paper and the dark blue
    // into ink.
    const QByteArray svg = "<svg><path fill=\"#22aa44\" stroke=\"#0f5a22\"/><rect fill=\"#ffffff\"/>"
                           "<rect fill=\"none\" stroke=\"#ffff00\"/><rect fill=\"#1b3764\"/></svg>";
    const QString tinted = QString::fromUtf8(kindra::TintedSvg(svg, QColor(255, 255, 255), QColor(0, 0, 0)));
    QCOMPARE(tinted,
        QStringLiteral("<svg><path fill=\"#000000\" stroke=\"#ffffff\"/><rect fill=\"#000000\"/>"
                       "<rect fill=\"none\" stroke=\"#ffffff\"/><rect fill=\"#ffffff\"/></svg>"));
}

void TLookTest::theSchemeIsRememberedAndChosenFromTheMenu()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kindra.conf"));
    // The settings file is handed over to the window, which is why each window in this test gets a
    // new object on the same path.
    m_Form->RememberSettings(std::make_unique<kindra::TSettingsFile>(path), QStringLiteral("en"));
    auto* menus = m_Form->findChild<kindra::TSettingsMenu*>(QStringLiteral("SettingsMenu"));
    std::unique_ptr<QMenu> menu(menus->Build());
    auto* dark = menu->findChild<QAction*>(QStringLiteral("Colours_dark"));
    QVERIFY(dark != nullptr);
    // Nothing has been chosen yet, so the laid-out scheme has to be the one ticked.
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("Colours_laid-out"))->isChecked());
    dark->trigger();
    // The menu has to go before the window does: a parent deletes its children, and the smart
    // pointer would then delete the menu a second time.
    menu.reset(); // the window's child
    // The window is gone before the file is read, so the choice must be on disk by then.
    m_Form.reset();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Colours=dark"));
    file.close();
    m_Form = std::make_unique<TMainForm>();
    m_Form->RememberSettings(std::make_unique<kindra::TSettingsFile>(path), QStringLiteral("en"));
    QCOMPARE(Parts(*m_Form).InMemo->palette().color(QPalette::Base), QColor(20, 24, 48));
    // The application's palette has to follow as well as the pane's, since other windows take
    // their colours from it.
    QCOMPARE(QApplication::palette().color(QPalette::Window), kindra::ThemeOf(TThemeId::Dark).Window);
    std::unique_ptr<QMenu> again(
        m_Form->findChild<kindra::TSettingsMenu*>(QStringLiteral("SettingsMenu"))->Build());
    QVERIFY(again->findChild<QAction*>(QStringLiteral("Colours_dark"))->isChecked());
    // A scheme the file names wrongly is passed over.
    again.reset();
    m_Form.reset();
    // Truncating removes the valid entry, so the unknown name is the only scheme the next window
    // can find.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Window]\nColours=purple\n");
    file.close();
    m_Form = std::make_unique<TMainForm>();
    m_Form->RememberSettings(std::make_unique<kindra::TSettingsFile>(path), QStringLiteral("en"));
    QCOMPARE(Parts(*m_Form).InMemo->palette().color(QPalette::Base), QColor(0, 0, 128));
}

void TLookTest::theSchemeIsLockedWhileThePanesColoursAre()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\na:=2\nend."));
    // F8 leaves the pane read-only, which is the state that locks its colours.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QVERIFY(Parts(*m_Form).InMemo->isReadOnly());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Parts(*m_Form).InMemo->palette().color(QPalette::Base), QColor(0, 0, 128));
    auto* menus = m_Form->findChild<kindra::TSettingsMenu*>(QStringLiteral("SettingsMenu"));
    // Declared after the window was made and destroyed when the test returns, hence before
    // `cleanup` deletes the window.
    const std::unique_ptr<QMenu> menu(menus->Build());
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("ColoursMenu"))->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, Qt::ShiftModifier);
    QVERIFY(!Parts(*m_Form).InMemo->isReadOnly());
    // The first press after the lock leads to black, the first step of the cycle. Had the refused
    // press been stored, this one would reach the dark scheme's (20, 24, 48) instead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(Parts(*m_Form).InMemo->palette().color(QPalette::Base), QColor(0, 0, 0));
}

void TLookTest::theWholeWindowZoomsAsOneAndComesBackToThePixel()
{
    Show();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    // Pressed before the baseline, so that whatever it fills in is part of both pictures.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    const QImage laidOut = Grab(*m_Form);
    auto* zoom = m_Form->findChild<kindra::TWindowZoom*>(QStringLiteral("WindowZoom"));
    QVERIFY(zoom != nullptr);
    zoom->SetScale(1.5);
    const Parts parts(*m_Form);
    // Every place and size 1.5 times the laid-out one, by its edges: 313 wide from 0
    // ends at 469.5, which rounds to 470.
    QCOMPARE(m_Form->size(), QSize(1178, 812));
    QCOMPARE(parts.GroupBox1->geometry(), QRect(0, 84, 470, 722));
    QCOMPARE(parts.InMemo->geometry(), QRect(12, 24, 446, 686));
    QCOMPARE(parts.GroupBox2->geometry(), QRect(708, 84, 468, 722));
    QCOMPARE(parts.StringGrid1->geometry(), QRect(12, 60, 218, 230));
    QCOMPARE(parts.PageControl1->geometry(), QRect(0, 0, 1178, 81));
    QCOMPARE(parts.Execute->size(), QSize(36, 36));
    QCOMPARE(parts.Execute->iconSize(), QSize(24, 24));
    QCOMPARE(m_Form->font().pixelSize(), 17);
    QCOMPARE(parts.CheckListBox1->font().pixelSize(), 23);
    QCOMPARE(parts.StringGrid1->font().pixelSize(), 20);
    QCOMPARE(parts.InMemo->font().pixelSize(), 20);
    // Row heights, column widths and tabs are checked apart from the fonts, because a control can
    // take a larger font and still keep its old rows.
    QCOMPARE(parts.CheckListBox1->visualItemRect(parts.CheckListBox1->item(1)).height(), 26);
    QCOMPARE(parts.StringGrid1->rowHeight(0), 27);
    QCOMPARE(parts.StringGrid1->columnWidth(2), 83);
    QCOMPARE(parts.PageControl1->tabBar()->tabRect(0).width(), 120);
    // The pane's own zoom goes on on top of it.
    QTest::keyClick(parts.InMemo, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(parts.InMemo->font().pixelSize(), 21);
    // Takes the pane's own zoom back before the window is scaled down; otherwise larger letters
    // would spoil the comparison of the pictures.
    QTest::keyClick(parts.InMemo, Qt::Key_0, Qt::ControlModifier);

    zoom->SetScale(1.0);
    QCOMPARE(m_Form->size(), QSize(785, 541));
    const QImage back = Grab(*m_Form);
    // Catches rounding that is carried along: dividing the rounded width of 470 by 1.5 gives 313.3
    // and not the 313 it came from.
    QCOMPARE(back, laidOut);
}

void TLookTest::theZoomKeysKeepTheWindowOnTheScreen()
{
    Show();
    const QRect screen = m_Form->screen()->availableGeometry();
    // The key goes to whatever has the focus at that moment, so the shortcut has to work from
    // there at every zoom.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | Qt::AltModifier);
    };
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Equal);
        // Checked after every press, so a step that leaves the screen is caught even if a later
        // one brings the window back.
        QVERIFY2(m_Form->width() <= screen.width() && m_Form->height() <= screen.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(m_Form->width()).arg(m_Form->height())));
    }
    const QSize largest = m_Form->size();
    // Each step down is a step of the list, down to the laid-out window, never below.
    press(Qt::Key_Minus);
    QVERIFY(m_Form->width() <= largest.width());
    for (int i = 0; i < 8; ++i)
        press(Qt::Key_Minus);
    QCOMPARE(m_Form->size(), QSize(785, 541));
    // One step up first, so that the reset key has something to undo.
    press(Qt::Key_Equal);
    press(Qt::Key_0);
    QCOMPARE(m_Form->size(), QSize(785, 541));
}

void TLookTest::aZoomTooLargeForTheScreenShowsWhatFitsAndIsKept()
{
    // The screen of the tests has no room for twice the laid-out window: the window
    // shows the most that fits, and the choice stays the learner's for a larger screen.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kindra.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written before the settings are handed over, as a file left by an earlier session would be.
    file.write("[Window]\nZoom=200\n");
    file.close();
    m_Form->RememberSettings(std::make_unique<kindra::TSettingsFile>(path), QStringLiteral("en"));
    const QRect screen = m_Form->screen()->availableGeometry();
    // The test's own precondition: on a screen of at least 1570 by 1082 nothing would have to be
    // cut down, and the checks below would prove nothing.
    QVERIFY(screen.width() < 2 * 785 || screen.height() < 2 * 541);
    QVERIFY(m_Form->width() <= screen.width());
    QVERIFY(m_Form->height() <= screen.height());
    // The size alone is not enough; the window's position has to keep it inside the screen too.
    QVERIFY(screen.contains(m_Form->geometry()));
    m_Form.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read after the window is gone, so a window that saved the scale it showed in place of the
    // one chosen fails here.
    QVERIFY(file.readAll().contains("Zoom=200"));
}

// Provides `main` with a `QApplication`, which widgets need. The moc output is included below it
// because the test class is declared in a source file and not in a header.
QTEST_MAIN(TLookTest)
#include "LookTest.moc"
