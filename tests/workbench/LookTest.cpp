// The window's looks for the eyes: the focus frames, the dimmed line numbers' contrast,
// the colour schemes and the whole window's zoom.
#include "tests/support/FormParts.h"
#include "workbench/flowchart/FlowchartView.h"
#include "workbench/widgets/Theme.h"
#include "workbench/window/MainForm.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <memory>

using kindra::ContrastRatio;
using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// The colours of the pixels of a one-pixel ring `inset` pixels inside the image's edge.
QSet<QRgb> RingColours(const QImage& image, int inset)
{
    QSet<QRgb> colours;
    const int right = image.width() - 1 - inset;
    const int bottom = image.height() - 1 - inset;
    for (int x = inset; x <= right; ++x) {
        colours << image.pixel(x, inset) << image.pixel(x, bottom);
    }
    for (int y = inset; y <= bottom; ++y) {
        colours << image.pixel(inset, y) << image.pixel(right, y);
    }
    return colours;
}

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class TLookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFreshWindowShowsNoFocusFrame();
    void aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook_data();
    void aToolButtonsFocusFrameIsItsOwnAndNotTheHoverLook();
    void theInputPanesFrameFollowsTheKeyboardNotTheMouse();
    void listsAndTheLogFrameTheirFocusSolidly_data();
    void listsAndTheLogFrameTheirFocusSolidly();
    void dimmedLineNumbersKeepTheirContrast();
    void theFlowchartFramesItsCurrentBoxWhileItHasTheKeyboard();

private:
    void Show();
    void TabTo(const QString& name);

    std::unique_ptr<TMainForm> m_Form;
};

void TLookTest::init()
{
    m_Form = std::make_unique<TMainForm>();
    m_Form->SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
}

void TLookTest::cleanup() { m_Form.reset(); }

void TLookTest::Show()
{
    m_Form->show();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_Form.get()));
}

void TLookTest::TabTo(const QString& name)
{
    for (int press = 0; press < 40; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->objectName() == name)
            return;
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
    const QImage plain = Grab(*button);

    QTest::mouseMove(button, button->rect().center());
    QEnterEvent enter(QPointF(button->rect().center()), QPointF(button->rect().center()),
        QPointF(button->mapToGlobal(button->rect().center())));
    QApplication::sendEvent(button, &enter);
    const QImage hovered = Grab(*button);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTest::mouseMove(m_Form.get(), QPoint(1, m_Form->height() - 2));

    TabTo(name);
    const QImage focused = Grab(*button);
    // A ring two pixels wide in one colour, the window text's, whatever lies under it.
    const QColor frame = m_Form->palette().color(QPalette::WindowText);
    QCOMPARE(RingColours(focused, 0), QSet<QRgb> {frame.rgb()});
    QCOMPARE(RingColours(focused, 1), QSet<QRgb> {frame.rgb()});
    QVERIFY(!RingColours(plain, 0).contains(frame.rgb()));
    QVERIFY(!RingColours(hovered, 0).contains(frame.rgb()));
    QVERIFY(hovered != focused);
    // At least 3:1 against the ground it stands on.
    const QColor ground = plain.pixelColor(2, 2);
    QVERIFY2(ContrastRatio(frame, ground) >= 3.0, qPrintable(QString::number(ContrastRatio(frame, ground))));
    // Inside the frame the button is drawn as without the keyboard.
    QCOMPARE(focused.copy(button->rect().adjusted(4, 4, -4, -4)), plain.copy(button->rect().adjusted(4, 4, -4, -4)));
}

void TLookTest::theInputPanesFrameFollowsTheKeyboardNotTheMouse()
{
    Show();
    auto* frame = m_Form->findChild<QWidget*>(QStringLiteral("InMemoFocusFrame"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).OutMemo);
    QVERIFY(!frame->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Parts(*m_Form).InMemo);
    QVERIFY(frame->isVisible());
    const QImage pane = Grab(*Parts(*m_Form).InMemo);
    const QColor yellow(255, 255, 0);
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
    QVERIFY(frame->isVisible());
    QTest::mouseClick(Parts(*m_Form).InMemo->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!frame->isVisible());
    QVERIFY(Parts(*m_Form).InMemo->hasFocus());
}

void TLookTest::listsAndTheLogFrameTheirFocusSolidly_data()
{
    QTest::addColumn<QString>("name");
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
    if (name != QLatin1String("OutMemo"))
        shown = shown.copy(QRect(0, 0, shown.width(), 17)); // the item with the keyboard
    QCOMPARE(RingColours(shown, 0), QSet<QRgb> {colour.rgb()});
    QCOMPARE(RingColours(shown, 1), QSet<QRgb> {colour.rgb()});
    QVERIFY(ContrastRatio(colour, QColor(0, 0, 128)) >= 3.0);
}

void TLookTest::dimmedLineNumbersKeepTheirContrast()
{
    // Lines 0 to 2 are read, line 3 is empty, lines 4 to 6 are dimmed: their numbers'
    // most contrasting pixels against the gutter's ground are at least 3:1.
    Show();
    Parts(*m_Form).InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\n\n1\n1\n1"));
    QWidget* gutter = Parts(*m_Form).InMemo->Gutter();
    const QImage picture = Grab(*gutter);
    const QColor ground = picture.pixelColor(1, picture.height() - 2);
    const int rowHeight = Parts(*m_Form).InMemo->fontMetrics().height();
    const auto strongest = [&](int line) {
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
    window.Redraw();
    kindra::TFlowchartView& view = window.View();
    QApplication::setActiveWindow(&window);
    view.setFocus(Qt::TabFocusReason);
    QVERIFY(view.hasFocus());
    QCOMPARE(view.CurrentBox(), 0);
    const QColor focus = view.Colours().Focus;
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
    Parts(*m_Form).InMemo->setFocus();
    QApplication::setActiveWindow(m_Form.get());
    QVERIFY(!view.hasFocus());
    QVERIFY(!framed());
}

QTEST_MAIN(TLookTest)
#include "LookTest.moc"
