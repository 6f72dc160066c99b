#include "workbench/flowchart/FlowchartWindow.h"

#include "workbench/text/QtText.h"

#include "workbench/flowchart/FlowchartPainter.h"
#include "workbench/flowchart/FlowchartOverview.h"
#include "workbench/flowchart/FlowchartView.h"

#include "flowchart/CheckFindings.h"
#include "flowchart/FlowExport.h"
#include "files/FileError.h"
#include "files/TextFile.h"

#include <QBuffer>
#include <QMargins>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kindra {
namespace {

// A PNG is painted whole in memory; beyond this the raster engine's coordinates and
// the memory it takes are no longer safe, and the SVG is the way to save the drawing.
constexpr int MaxPictureSide = 32'000;
constexpr qint64 MaxPicturePixels = 64'000'000;

// The laid-out sizes of the window (at the main window's scale 1).
constexpr QSize BuiltSize {440, 600};
constexpr QMargins ToolMargins {4, 2, 4, 2};
constexpr int NoteMargin = 8;
constexpr int OverviewWidth = 72;

QToolButton* TextButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TFlowchartWindow::TFlowchartWindow(THooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_Hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("FlowchartWindow"));
    setWindowTitle(tr("Flowchart"));
    resize(BuiltSize);

    auto* tools = new QHBoxLayout;
    m_ToolRow = tools;
    tools->setContentsMargins(ToolMargins);
    m_SaveSvg = TextButton(QStringLiteral("FlowchartSaveSvg"), tr("Save SVG..."), tr("Save the drawing as SVG"), this);
    m_SavePng = TextButton(QStringLiteral("FlowchartSavePng"), tr("Save PNG..."), tr("Save the drawing as PNG"), this);
    auto* zoomOut = TextButton(QStringLiteral("FlowchartZoomOut"), QStringLiteral("-"), tr("Zoom out (Ctrl+Minus)"), this);
    auto* zoomIn = TextButton(QStringLiteral("FlowchartZoomIn"), QStringLiteral("+"), tr("Zoom in (Ctrl+Plus)"), this);
    auto* fit = TextButton(QStringLiteral("FlowchartFit"), tr("Fit"), tr("The whole drawing in the window (Ctrl+9)"), this);
    m_GroupRuns = TextButton(QStringLiteral("FlowchartGroupRuns"), tr("Group"),
        tr("Draw each straight run of statements as one box listing them"), this);
    m_GroupRuns->setCheckable(true);
    tools->addWidget(m_SaveSvg);
    tools->addWidget(m_SavePng);
    tools->addStretch();
    tools->addWidget(m_GroupRuns);
    tools->addWidget(fit);
    tools->addWidget(zoomOut);
    tools->addWidget(zoomIn);

    m_Note = new QLabel(this);
    m_Note->setObjectName(QStringLiteral("FlowchartNote"));
    m_Note->setWordWrap(true);
    m_Note->setContentsMargins(NoteMargin, NoteMargin, NoteMargin, NoteMargin);
    m_Note->hide();
    m_View = new TFlowchartView(this);
    m_Overview = new TFlowchartOverview(*m_View, this);
    auto* drawing = new QHBoxLayout;
    drawing->setContentsMargins(0, 0, 0, 0);
    drawing->setSpacing(0);
    drawing->addWidget(m_View, 1);
    drawing->addWidget(m_Overview);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(tools);
    column->addWidget(m_Note);
    column->addLayout(drawing, 1);

    connect(m_SaveSvg, &QToolButton::clicked, this, [this] { SaveDrawing(TDrawingFormat::Svg); });
    connect(m_SavePng, &QToolButton::clicked, this, [this] { SaveDrawing(TDrawingFormat::Png); });
    connect(zoomIn, &QToolButton::clicked, m_View, &TFlowchartView::ZoomIn);
    connect(fit, &QToolButton::clicked, m_View, &TFlowchartView::Fit);
    connect(m_GroupRuns, &QToolButton::toggled, this, &TFlowchartWindow::SetGroupRuns);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_9), this), &QShortcut::activated, m_View, &TFlowchartView::Fit);
    connect(zoomOut, &QToolButton::clicked, m_View, &TFlowchartView::ZoomOut);
    // Ctrl+Plus is Ctrl+Shift+= on many keyboards, Ctrl+= on others.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(keys, this), &QShortcut::activated, m_View, &TFlowchartView::ZoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, m_View, &TFlowchartView::ZoomOut);
    // Escape and Ctrl+W close the window, as they close a dialog or a document's tab.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, m_View,
        &TFlowchartView::ResetZoom);
    connect(m_View, &TFlowchartView::NodeClicked, this, &TFlowchartWindow::SelectLineOf);

    m_Delay.setSingleShot(true);
    m_Delay.setInterval(RedrawDelayMs);
    connect(&m_Delay, &QTimer::timeout, this, &TFlowchartWindow::Redraw);
}

void TFlowchartWindow::ProgramChanged()
{
    // Colouring the walk's line changes the document's formats and reports a change
    // too; while the pane is locked its text cannot change, so that waits for the
    // unlock. A hidden window draws when it is shown.
    m_Stale = true;
    if (isVisible() && !m_Locked)
        m_Delay.start();
}

void TFlowchartWindow::SetLocked(bool locked)
{
    m_Locked = locked;
    if (!locked && m_Stale && isVisible())
        m_Delay.start();
}

void TFlowchartWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The keyboard starts in the drawing, where the arrows scroll it; later where the
    // learner left it.
    if (focusWidget() == nullptr)
        m_View->setFocus(Qt::ActiveWindowFocusReason);
    if (m_Stale)
        Redraw();
}

QString TFlowchartWindow::ShownNote(const std::string& note)
{
    // The notes the core writes without a number in them, in the window's language; the
    // rest as the core wrote them. (kindra-cli prints them as they stand.)
    static constexpr const char* Fixed[] {
        QT_TR_NOOP("No \"begin\" line below line 0 and above the first empty line: nothing to draw."),
        QT_TR_NOOP("No \"end.\" line above the first empty line: nothing to draw."),
    };
    for (const char* text : Fixed) {
        if (note == text)
            return tr(text);
    }
    return FromUtf8(note);
}

void TFlowchartWindow::Redraw()
{
    m_Delay.stop();
    m_Stale = false;
    std::vector<std::string> lines = m_Hooks.ProgramLines();
    if (m_Drawn && lines == m_Lines) {
        // The same lines, though an edit below them may have moved breakpoints.
        ApplyBreakpoints();
        return;
    }
    m_Lines = std::move(lines);
    m_Drawn = true;

    m_View->SetDrawing(nullptr, nullptr);
    m_Graph = flow::BuildFlowGraph(m_Lines);
    if (m_Graph.Note.empty())
        flow::MarkFindings(m_Graph, m_Lines, flow::CheckFindings(m_Lines));
    m_Layout = flow::LayOut(m_Graph, m_LayoutOptions);

    const bool note = !m_Graph.Note.empty();
    m_Note->setText(ShownNote(m_Graph.Note));
    m_Note->setVisible(note);
    m_View->setVisible(!note);
    m_SaveSvg->setEnabled(!note);
    m_SavePng->setEnabled(!note);
    if (!note)
        m_View->SetDrawing(&m_Graph, &m_Layout);
    m_View->SetLitNode(m_Graph.NodeAt(m_StepLine));
    m_Overview->DrawingChanged();
    ApplyVisits();
    ApplyBreakpoints();
}

void TFlowchartWindow::SetColours(const TChartColours& colours)
{
    m_View->SetColours(colours);
    m_Overview->DrawingChanged();
}

void TFlowchartWindow::SetWindowScale(double scale)
{
    if (scale == m_WindowScale)
        return;
    m_Font.Scale(*this, m_WindowScale, scale);
    m_WindowScale = scale;
    const auto scaled = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    m_ToolRow->setContentsMargins(scaled(ToolMargins.left()), scaled(ToolMargins.top()), scaled(ToolMargins.right()),
        scaled(ToolMargins.bottom()));
    const int note = scaled(NoteMargin);
    m_Note->setContentsMargins(note, note, note, note);
    m_Overview->setFixedWidth(scaled(OverviewWidth));
    m_View->SetWindowScale(scale);
    m_Overview->DrawingChanged();
}

void TFlowchartWindow::SetGroupRuns(bool grouped)
{
    if (m_LayoutOptions.GroupRuns == grouped)
        return;
    m_LayoutOptions.GroupRuns = grouped;
    m_GroupRuns->setChecked(grouped);
    if (!m_Drawn || !m_Graph.Note.empty())
        return;
    // The same graph laid out anew: the lit box and the visits stay on their lines.
    const int32_t lit = m_View->LitNode();
    m_View->SetDrawing(nullptr, nullptr);
    m_Layout = flow::LayOut(m_Graph, m_LayoutOptions);
    m_View->SetDrawing(&m_Graph, &m_Layout);
    m_View->SetLitNode(lit);
    m_Overview->DrawingChanged();
    ApplyVisits();
    ApplyBreakpoints();
}

void TFlowchartWindow::ShowVisits(TLineTexts program, std::vector<uint64_t> perLine)
{
    m_VisitedProgram = std::move(program);
    m_VisitsPerLine = std::move(perLine);
    ApplyVisits();
}

void TFlowchartWindow::ApplyVisits()
{
    // Counts of another program than the one drawn would sit on the wrong boxes.
    if (!m_Drawn || m_VisitsPerLine.empty() || !(m_VisitedProgram == m_Lines)) {
        m_View->SetVisits({});
        return;
    }
    // A pass through a box is a step of the line the box stands for: a decision's other
    // lines are steps too ("else" is one after each then-statement), and counting them
    // would count one pass twice.
    std::vector<uint64_t> perNode(m_Layout.Boxes.size(), 0);
    for (std::size_t line = 0; line < m_VisitsPerLine.size(); ++line) {
        const int32_t node = m_Graph.NodeAt(static_cast<int32_t>(line));
        if (node >= 0 && static_cast<std::size_t>(node) < perNode.size() &&
            m_Graph.Nodes[static_cast<std::size_t>(node)].Line == static_cast<int32_t>(line))
            perNode[static_cast<std::size_t>(node)] += m_VisitsPerLine[line];
    }
    m_View->SetVisits(std::move(perNode));
}

void TFlowchartWindow::BreakpointsChanged() { ApplyBreakpoints(); }

void TFlowchartWindow::ApplyBreakpoints()
{
    // Marked on the drawing there is: a drawing that waits for its redraw shows the
    // program as it was, whose boxes the breakpoints' lines may no longer match for
    // that moment.
    if (!m_Drawn || !m_Hooks.BreakpointLines || !m_Graph.Note.empty()) {
        m_View->SetBreakpointNodes({});
        return;
    }
    std::vector<int32_t> nodes;
    for (const int line : m_Hooks.BreakpointLines()) {
        if (const int32_t node = m_Graph.NodeAt(line); node >= 0)
            nodes.push_back(node);
    }
    m_View->SetBreakpointNodes(std::move(nodes));
}

void TFlowchartWindow::ShowStepLine(int line)
{
    m_StepLine = line;
    m_View->SetLitNode(m_Graph.NodeAt(line));
}

void TFlowchartWindow::SelectLineOf(int32_t node)
{
    if (node < 0 || static_cast<std::size_t>(node) >= m_Graph.Nodes.size() || !m_Hooks.SelectLine)
        return;
    m_Hooks.SelectLine(m_Graph.Nodes[static_cast<std::size_t>(node)].Line);
}

QByteArray TFlowchartWindow::Picture(TDrawingFormat format, std::string& failure) const
{
    const QRect whole(0, 0, m_Layout.Width, m_Layout.Height);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (format == TDrawingFormat::Svg) {
        // kindra-cli's drawing, byte for byte: the writer escapes what XML forbids.
        QByteArray svg;
        flow::WriteSvg(m_Graph, m_Layout, [&svg](std::string_view line) {
            svg.append(Utf8Bytes(line));
            svg.append('\n');
        });
        return svg;
    }
    if (whole.width() > MaxPictureSide || whole.height() > MaxPictureSide
        || static_cast<qint64>(whole.width()) * whole.height() > MaxPicturePixels) {
        failure = "The drawing is too large for a PNG picture (" + std::to_string(whole.width()) + " x "
            + std::to_string(whole.height()) + " pixels); save it as SVG";
        return {};
    }
    QImage image(whole.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        failure = "Not enough memory for a PNG picture of the drawing";
        return {};
    }
    QPainter painter(&image);
    PaintFlowchart(painter, m_Graph, m_Layout, whole);
    painter.end();
    image.save(&bytes, "PNG");
    return bytes.buffer();
}

void TFlowchartWindow::SaveDrawing(TDrawingFormat format)
{
    if (!m_Graph.Note.empty() || !m_Hooks.ChooseFile)
        return;
    std::string name;
    if (!m_Hooks.ChooseFile(format, name))
        return;

    std::string failure;
    const QByteArray picture = Picture(format, failure);
    // The program's save: written beside the file and put in its place only when
    // complete, with the same rules for links and read-only files.
    if (failure.empty()) {
        if (const int error = SaveFileBytes(name, Utf8View(picture)))
            failure = FileErrorMessage(error);
    }
    if (!failure.empty() && m_Hooks.ReportFailure)
        m_Hooks.ReportFailure(failure);
}

} // namespace kindra
