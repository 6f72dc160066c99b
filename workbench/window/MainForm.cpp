/*
 * Builds the main window's controls in code and joins them to the interpreter's workspace. The
 * constructor runs a fixed chain of build steps; each stores its controls in members that later
 * steps rely on. The tool bars come from tables of pointers to members, which BuildToolBars walks
 * to create the buttons, bind their handlers and fill those members. InstallHost then puts a host
 * over the finished panes, a workspace over the host and a watch model over the workspace, and
 * FormCreate sets the first ticks, column widths and captions through them.
 */
#include "workbench/window/MainForm.h"

#include "workbench/widgets/Appearance.h"
#include "workbench/widgets/CheckListBox.h"
#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/DialogRunner.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/widgets/FlatGroupBox.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/panes/OutputView.h"
#include "workbench/widgets/PageControl.h"
#include "workbench/panes/PaneText.h"
#include "workbench/print/Printout.h"
#include "workbench/panes/InputPane.h"
#include "workbench/recovery/RecoveryKeeper.h"
#include "workbench/watch/WatchModel.h"
#include "workbench/window/LaidOut.h"
#include "workbench/window/WorkbenchHost.h"
#include "workbench/files/OutputFiles.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/pdf/PdfExport.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/settings/SettingsKeeper.h"
#include "workbench/walk/WalkColours.h"

#include "interpreter/LogCategories.h"
#include "workspace/Workspace.h"

#include <QFrame>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace kindra {
namespace {

using namespace laid_out;

// A pane's look: no border, the given colours in every state, and the given font.
void StylePane(QWidget& pane, const QFont& font, const QColor& text, const QColor& background)
{
    // The cast gives null for a pane that is no QFrame, which then simply has no frame to remove.
    if (auto* frame = qobject_cast<QFrame*>(&pane))
        frame->setFrameShape(QFrame::NoFrame);
    pane.setFont(font);
    SetPaneColour(pane, QPalette::Text, text);
    SetPaneColour(pane, QPalette::Base, background);
}

// The tool-bar glyphs in the order of their numbers, and the logo's pictures.
QStringList GlyphFiles()
{
    QStringList files;
    // The tool-bar tables refer to these pictures by number: 11 for Commands means
    // 11-commands.svg. A name put in the middle would shift the ones behind it, and the tables'
    // numbers with them.
    for (const char* name : {"00-new", "01-open", "02-save", "03-print", "04-background", "05-font",
             "06-normalize", "07-check", "08-execute", "09-step", "10-stop-step", "11-commands", "12-errors",
             "13-about"})
        files << QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(name));
    return files;
}

QStringList LogoFiles()
{
    QStringList files;
    for (const char* name : {"0-name", "1-assign", "2-repeat", "3-branch", "4-end"})
        files << QStringLiteral(":/logo/%1.svg").arg(QLatin1String(name));
    return files;
}

} // namespace

// Both image lists are filled before the first build step, because the tool bars and the logo take
// their icon sizes and pictures from them.
TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent)
    , ImageList1(QSize(16, 16), GlyphFiles())
    , ImageList2(QSize(145, 129), LogoFiles())
    , RunDialog(RunModal)
{
    BuildWindow();
    BuildToolBars();
    BuildInputPane();
    BuildLogOptions();
    BuildLogo();
    BuildWatch();
    BuildOutputPane();
    BuildFindBar();
    // Needs the input and output panes, both option lists and the grid, which it dereferences, so
    // it must stay behind the steps that create them.
    InstallHost();
    BuildDialogs();
    BuildFileDialogs();
    BuildPdf();
    BuildLook();
    BuildLearnerView();
    BuildTypingHelp();
    BuildEditing();
    BuildWalkCommands();
    BuildSlowRun();
    BuildPredict();
    BuildTask();
    BuildFlowchart();
    // Links controls that already exist, so it follows the panes and the tool-bar pages.
    SetFocusOrder();
    BuildKeys();
    NameControls();
    BuildTrace();
    BuildRun();
    BuildWalk();
    // Writes through the host and the watch model and ticks list items, so it needs InstallHost
    // and BuildLogOptions to have run.
    FormCreate();
    // Last: what it keeps as the laid-out window is the window as built.
    BuildSettings();
}

// Defined here because the header only forward-declares the classes its unique_ptr members hold,
// and deleting them needs the full types. Members go in reverse order of declaration, so
// m_Workspace is destroyed before the m_Host it was built on.
TMainForm::~TMainForm() = default;

void TMainForm::BuildWindow()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kindra"));
    setWindowIcon(QIcon(QStringLiteral(":/icon/kindra.svg")));
    // A fixed single border: a system menu, a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Fixes minimum and maximum at once, so neither the user nor a layout can change the size the
    // absolute positions below count on.
    setFixedSize(ClientSize);
    SetPaneColour(*this, QPalette::Window, palette().color(QPalette::Button));
    setFont(MsSansSerif(11));
    // Centred in the available area, which leaves out the space the desktop reserves for things
    // like a task bar.
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ClientSize, screen()->availableGeometry()));
}

// One item of a tool bar, either a button or a separator: exactly one of the two member pointers
// is set. They name a member of the class, not a widget, so the table can be written before any
// widget exists.
struct TMainForm::TButtonEntry {
    QToolButton* TMainForm::*Button; // null for a separator
    QFrame* TMainForm::*Separator;
    const char* Name;
    // Untranslated source text, marked with QT_TR_NOOP in the tables and passed through tr only
    // when the button is made. Null for a separator.
    const char* Hint;
    // Number of the picture in ImageList1, or -1 for a button that gets its icon elsewhere and for
    // a separator.
    int Glyph;
    void (TMainForm::*Handler)();
};

// One tab with its sheet, its bar and the bar's items from left to right. BuildToolBars writes the
// created widgets back through Sheet and Bar.
struct TMainForm::TPageEntry {
    QWidget* TMainForm::*Sheet;
    QToolBar* TMainForm::*Bar;
    const char* SheetName;
    const char* BarName;
    const char* Caption;
    std::vector<TButtonEntry> Buttons;
};

TMainForm::TButtonEntry TMainForm::ButtonEntry(QToolButton* TMainForm::*member, const char* name, const char* hint,
    int glyph, void (TMainForm::*handler)())
{
    // Filled by position, so the values must follow the order of TButtonEntry's fields; the null
    // is the separator's member.
    return TButtonEntry {member, nullptr, name, hint, glyph, handler};
}

TMainForm::TButtonEntry TMainForm::SeparatorEntry(QFrame* TMainForm::*member, const char* name)
{
    // The null hint and handler are never read, since AddToolBarEntry returns for a separator
    // before it reaches them.
    return TButtonEntry {nullptr, member, name, nullptr, -1, nullptr};
}

std::vector<TMainForm::TPageEntry> TMainForm::ToolBarPages()
{
    // BuildToolBars adds the tabs in this order. Which page opens first is set there by its sheet,
    // so reordering the list does not change it.
    return {InputMemoPage(), OutputMemoPage(), ProgramPage(), HelpPage()};
}

TMainForm::TPageEntry TMainForm::InputMemoPage()
{
    // Short names for the two static helpers, which keep the table readable; being static, they
    // need no window.
    const auto button = &TMainForm::ButtonEntry;
    const auto separator = &TMainForm::SeparatorEntry;
    return {&TMainForm::TabSheet1, &TMainForm::ToolBar1, "TabSheet1", "ToolBar1", QT_TR_NOOP("Input Memo"),
        {button(&TMainForm::NewIn, "NewIn", QT_TR_NOOP("New"), 0, &TMainForm::NewInClick),
            button(&TMainForm::OpenIn, "OpenIn", QT_TR_NOOP("Open"), 1, &TMainForm::OpenInClick),
            button(&TMainForm::SaveIn, "SaveIn", QT_TR_NOOP("Save"), 2, &TMainForm::SaveInClick),
            button(&TMainForm::PrintIn, "PrintIn", QT_TR_NOOP("Print"), 3, &TMainForm::PrintInClick),
            separator(&TMainForm::ToolButton5, "ToolButton5"),
            button(&TMainForm::BackIn, "BackIn", QT_TR_NOOP("Background settings"), 4, &TMainForm::BackInClick),
            button(&TMainForm::FontIn, "FontIn", QT_TR_NOOP("Font settings"), 5, &TMainForm::FontInClick),
            // Not one of ImageList1's glyphs: BuildLearnerView gives it its own.
            button(&TMainForm::LineNumbers, "LineNumbers", QT_TR_NOOP("Line numbers"), -1,
                &TMainForm::LineNumbersClick),
            // Their glyphs too: BuildTypingHelp.
            button(&TMainForm::KeywordColours, "KeywordColours", QT_TR_NOOP("Keyword colours"), -1,
                &TMainForm::KeywordColoursClick),
            button(&TMainForm::TypingHelp, "TypingHelp", QT_TR_NOOP("Help while typing"), -1,
                &TMainForm::TypingHelpClick),
            separator(&TMainForm::EditSeparator, "EditSeparator"),
            // Its glyph too comes from BuildEditing.
            button(&TMainForm::InsertStructure, "InsertStructure", QT_TR_NOOP("Insert a structure"), -1,
                &TMainForm::InsertStructureClick)}};
}

TMainForm::TPageEntry TMainForm::OutputMemoPage()
{
    const auto button = &TMainForm::ButtonEntry;
    const auto separator = &TMainForm::SeparatorEntry;
    // Shares pictures with the input page: Clear uses New's glyph 0, and 2 to 5 mean the same
    // there as here.
    return {&TMainForm::TabSheet2, &TMainForm::ToolBar2, "TabSheet2", "ToolBar2", QT_TR_NOOP("Output Memo"),
        {button(&TMainForm::Clear, "Clear", QT_TR_NOOP("Clear"), 0, &TMainForm::ClearClick),
            button(&TMainForm::SaveOut, "SaveOut", QT_TR_NOOP("Save"), 2, &TMainForm::SaveOutClick),
            button(&TMainForm::PrintOut, "PrintOut", QT_TR_NOOP("Print"), 3, &TMainForm::PrintOutClick),
            separator(&TMainForm::ToolButton10, "ToolButton10"),
            button(&TMainForm::BackOut, "BackOut", QT_TR_NOOP("Background settings"), 4, &TMainForm::BackOutClick),
            button(&TMainForm::FontOut, "FontOut", QT_TR_NOOP("Font settings"), 5, &TMainForm::FontOutClick)}};
}

TMainForm::TPageEntry TMainForm::ProgramPage()
{
    const auto button = &TMainForm::ButtonEntry;
    const auto separator = &TMainForm::SeparatorEntry;
    return {&TMainForm::TabSheet3, &TMainForm::ToolBar3, "TabSheet3", "ToolBar3", QT_TR_NOOP("Program"),
        {button(&TMainForm::Normalize, "Normalize", QT_TR_NOOP("Normalize"), 6, &TMainForm::NormalizeClick),
            button(&TMainForm::Check, "Check", QT_TR_NOOP("Syntax check"), 7, &TMainForm::CheckClick),
            separator(&TMainForm::ToolButton17, "ToolButton17"),
            button(&TMainForm::Execute, "Execute", QT_TR_NOOP("Execute"), 8, &TMainForm::ExecuteClick),
            button(&TMainForm::Step1, "Step1", QT_TR_NOOP("Step-by-step"), 9, &TMainForm::Step1Click),
            // While a long run goes on this button stops it (Step2Click).
            button(&TMainForm::Step2, "Step2", QT_TR_NOOP("Stop step-by-step"), 10, &TMainForm::Step2Click),
            // Not one of ImageList1's glyphs: BuildSlowRun gives it its own.
            button(&TMainForm::RunSlowly, "RunSlowly", QT_TR_NOOP("Run slowly"), -1, &TMainForm::RunSlowlyClick),
            button(&TMainForm::Flowchart, "Flowchart", QT_TR_NOOP("Flowchart"), -1, &TMainForm::FlowchartClick),
            button(&TMainForm::Trace, "Trace", QT_TR_NOOP("Trace"), -1, &TMainForm::TraceClick),
            button(&TMainForm::Predict, "Predict", QT_TR_NOOP("Predict the next step"), -1,
                &TMainForm::PredictClick)}};
}

TMainForm::TPageEntry TMainForm::HelpPage()
{
    const auto button = &TMainForm::ButtonEntry;
    return {&TMainForm::TabSheet4, &TMainForm::ToolBar4, "TabSheet4", "ToolBar4", QT_TR_NOOP("Help"),
        {button(&TMainForm::Commands, "Commands", QT_TR_NOOP("Commands"), 11, &TMainForm::CommandsClick),
            button(&TMainForm::Errors, "Errors", QT_TR_NOOP("Errors"), 12, &TMainForm::ErrorsClick),
            button(&TMainForm::About, "About", QT_TR_NOOP("About"), 13, &TMainForm::AboutClick)}};
}

void TMainForm::BuildToolBars()
{
    PageControl1 = new TPageControl(TabWidth, this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, ClientSize.width(), 54);
    // The table is built for this loop alone; its strings are literals, so the names and captions
    // outlive it.
    for (const TPageEntry& page : ToolBarPages()) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(page.SheetName));
        auto* bar = new QToolBar(sheet);
        bar->setObjectName(QLatin1String(page.BarName));
        bar->setGeometry(QRect(QPoint(0, 0), ToolBarSize));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(ImageList1.Size());
        for (const TButtonEntry& entry : page.Buttons)
            AddToolBarEntry(*bar, entry);
        // Captions and hints are translated once, as the window is built, so the translator has to
        // be installed before that.
        PageControl1->addTab(sheet, tr(page.Caption));
        // Applies the pointer to member to this window: for the third page this line sets
        // TabSheet3.
        this->*page.Sheet = sheet;
        this->*page.Bar = bar;
    }
    // Has to come after the loop, since TabSheet3 is null until its page is built.
    PageControl1->setCurrentWidget(TabSheet3);
}

// Turns one table entry into a widget on the bar and stores it in the member the entry names. A
// separator is a sunken line in a fixed-size frame and is finished early; a button goes on to its
// icon, focus rule and command.
void TMainForm::AddToolBarEntry(QToolBar& bar, const TButtonEntry& entry)
{
    if (entry.Button == nullptr) {
        auto* gap = new QFrame(&bar);
        gap->setObjectName(QLatin1String(entry.Name));
        gap->setFrameShape(QFrame::VLine);
        gap->setFrameShadow(QFrame::Sunken);
        gap->setFixedSize(SeparatorWidth, ButtonSize.height());
        bar.addWidget(gap);
        this->*entry.Separator = gap;
        return;
    }
    auto* tool = new QToolButton(&bar);
    tool->setObjectName(QLatin1String(entry.Name));
    tool->setToolTip(tr(entry.Hint));
    // Without this test -1 would be used as a picture number. Such a button gets neither the icon
    // nor the path property here.
    if (entry.Glyph >= 0) {
        tool->setIcon(ImageList1.Picture(entry.Glyph));
        tool->setProperty(GlyphPathProperty, ImageList1.Path(entry.Glyph));
    }
    tool->setIconSize(ImageList1.Size());
    tool->setFixedSize(ButtonSize);
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tool->setAutoRaise(true);
    // Reached with Tab but not focused by a click, so pressing a button with the mouse leaves the
    // keyboard in the pane where it was.
    tool->setFocusPolicy(Qt::TabFocus);
    bar.addWidget(tool);
    // The button is passed by reference because the member it belongs to is still null at this
    // point; the next line sets it.
    BindCommand(*tool, entry.Handler);
    this->*entry.Button = tool;
}

void TMainForm::BuildInputPane()
{
    GroupBox1 = new TFlatGroupBox(tr("Input Memo"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The box covers the columns 0 to 312 and the middle boxes start at 312, so neighbours share
    // one column. The middle boxes end at 472, where the output box starts in the same way.
    GroupBox1->setGeometry(0, 56, 313, 481);
    InMemo = new TInputPane(GroupBox1);
    InMemo->setObjectName(QStringLiteral("InMemo"));
    InMemo->setGeometry(8, 16, 297, 457);
    StylePane(*InMemo, CourierNew(13), Yellow, Navy);
    // With the bar always there, the width the lines wrap at stays the same as the program grows
    // past the pane's height.
    InMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves the focus on, as in every other control of the window.
    InMemo->setTabChangesFocus(true);
}

void TMainForm::BuildLogOptions()
{
    GroupBox3 = new TFlatGroupBox(tr("Log Options"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(312, 56, 161, 113);
    CheckListBox1 = new TCheckListBox(OptionItemHeight, GroupBox3);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Five items of OptionItemHeight take 5 x 17 = 85 of the 89 pixels, so the list fits without
    // scrolling.
    CheckListBox1->setGeometry(8, 16, 145, 89);
    StylePane(*CheckListBox1, CourierNew(15), Yellow, Navy);
    CheckListBox1->setTextElideMode(Qt::ElideNone);
    // The items as the core names them, in the window's language.
    [[maybe_unused]] static constexpr const char* Items[] {QT_TR_NOOP("Headers"), QT_TR_NOOP("VAR-Section"),
        QT_TR_NOOP("Appropriations"), QT_TR_NOOP("Structrures"), QT_TR_NOOP("Results")};
    // The table's order fixes the item numbers that FormCreate ticks. The temporary string lives
    // until the whole statement ends, so its characters stay valid for tr.
    for (const TLogCategoryInfo& category : LogCategoryTable)
        CheckListBox1->AddItem(tr(std::string(category.ItemText).c_str()));
}

void TMainForm::BuildLogo()
{
    GroupBox5 = new TFlatGroupBox(tr("Logo"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(312, 176, 161, 153);
    ToolBar5 = new QWidget(GroupBox5);
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    ToolBar5->setGeometry(1, 14, 159, 135);
    ToolButton1 = new QToolButton(ToolBar5);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    // The 145 x 129 picture leaves a margin of 7 pixels at the sides and 3 above and below.
    ToolButton1->setGeometry(0, 0, 159, 135);
    ToolButton1->setIconSize(ImageList2.Size());
    ToolButton1->setIcon(ImageList2.Picture(m_LogoPicture));
    ToolButton1->setToolTip(tr("Change logo"));
    ToolButton1->setAutoRaise(true);
    ToolButton1->setFocusPolicy(Qt::TabFocus);
    // Connected straight to its slot, unlike the tool-bar buttons, which go through BindCommand.
    connect(ToolButton1, &QToolButton::clicked, this, &TMainForm::ToolButton1Click);
}

void TMainForm::BuildWatch()
{
    GroupBox4 = new TFlatGroupBox(tr("Watch"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(312, 336, 161, 201);
    CheckListBox2 = new TCheckListBox(OptionItemHeight, GroupBox4);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    // Exactly one item high, for the single switch; a scroll bar would only cover it, so it is
    // turned off below.
    CheckListBox2->setGeometry(8, 16, 145, 17);
    StylePane(*CheckListBox2, CourierNew(15), Yellow, Navy);
    CheckListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckListBox2->AddItem(tr("Enable"));

    // Its model, over the window's workspace, comes with the workspace (InstallHost).
    StringGrid1 = new QTableView(GroupBox4);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(8, 40, 145, 153);
    StylePane(*StringGrid1, CourierNew(13), Yellow, Navy);
    // No fixed rows or columns: the caption row is row 0 of the cells.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // A header does not let a section go below its minimum, and the style's own may exceed the
    // sizes wanted here. Lowering it to 1 first lets the 18-pixel rows and FormCreate's 35-pixel
    // columns stand.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTabKeyNavigation(false); // Tab leaves the grid
    // A cell too narrow for its text cuts it off, without an ellipsis.
    StringGrid1->setTextElideMode(Qt::ElideNone);
}

void TMainForm::BuildOutputPane()
{
    GroupBox2 = new TFlatGroupBox(tr("Output Memo"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(472, 56, 312, 481);
    OutMemo = new TOutputView(GroupBox2);
    OutMemo->setObjectName(QStringLiteral("OutMemo"));
    OutMemo->setGeometry(8, 16, 297, 457);
    StylePane(*OutMemo, CourierNew(13), Red, Navy);
    // The view is told the text colour separately from the palette that StylePane has just set;
    // both start as the same red.
    OutMemo->SetTextColour(Red);
}

void TMainForm::BuildDialogs()
{
    const auto name
        = [](QObject* dialog, const char* objectName) { dialog->setObjectName(QLatin1String(objectName)); };
    // The starting colours and fonts repeat those the panes were styled with, navy behind both,
    // yellow and red text in CourierNew(13), so each dialog opens on what its pane shows. A change
    // to one belongs in the other too.
    ColorDialogBackIn = new TColourDialog(Navy, this);
    name(ColorDialogBackIn, "ColorDialogBackIn");
    ColorDialogBackOut = new TColourDialog(Navy, this);
    name(ColorDialogBackOut, "ColorDialogBackOut");
    FontDialogIn = new TFontDialog(tr("Font"), CourierNew(13), Yellow, this);
    name(FontDialogIn, "FontDialogIn");
    FontDialogOut = new TFontDialog(tr("Font"), CourierNew(13), Red, this);
    name(FontDialogOut, "FontDialogOut");
    FontDialogPrint = new TFontDialog(tr("Font"), PrintFont(), palette().color(QPalette::WindowText), this);
    name(FontDialogPrint, "FontDialogPrint");
}

void TMainForm::SetFocusOrder()
{
    // GroupBox1, GroupBox2, GroupBox3, PageControl1, GroupBox4 with the grid before the
    // watch switch; the buttons follow (BuildKeys).
    QWidget* const order[] = {InMemo, OutMemo, CheckListBox1, PageControl1, StringGrid1, CheckListBox2};
    // Each call places the second control right after the first, so the pairs must be linked from
    // front to back: six controls make five calls, InMemo to OutMemo first. Stopping at i + 1
    // keeps the last pair inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Creates the chain from the controls up: the host refers to four of them, the workspace to the
// host, the model to the workspace. Each is built from a reference to the one before, so the order
// cannot change.
void TMainForm::InstallHost()
{
    m_Host = std::make_unique<TWorkbenchHost>(*InMemo, *OutMemo, *CheckListBox1, *CheckListBox2);
    // Each window has a workspace of its own, and so an interpreter of its own, fresh as
    // the program starts, which keeps the trace of every run and walk for the Trace
    // window. The grid shows the workspace's rows.
    m_Workspace = std::make_unique<TWorkspace>(*m_Host);
    m_WatchModel = new TWatchModel(*m_Workspace, StringGrid1);
    StringGrid1->setModel(m_WatchModel);
    // Set last, when m_WatchModel exists, because the callback uses it without a null check.
    m_Host->SetWatchFollower([this] { m_WatchModel->Follow(); });
}

// Kept out of the header, where TWorkspace is only forward-declared. Valid once InstallHost has
// run, as is KeptTrace.
const TInterpreter& TMainForm::Interpreter() const { return m_Workspace->Interpreter(); }

const TTrace& TMainForm::KeptTrace() const { return m_Workspace->Trace(); }

// Puts the controls into their starting state: every log category and the watch switch ticked, the
// columns at their widths, the captions in the grid.
void TMainForm::FormCreate()
{
    for (int item = 0; item < LogCategoryCount; ++item)
        CheckListBox1->SetChecked(item, true);
    CheckListBox2->SetChecked(0, true);
    // Works only once the model is set, as a header without a model has no columns to size. The
    // widths add up to 35 + 35 + 55 = 125 of the grid's 145 pixels, leaving room for the vertical
    // scroll bar.
    for (int column = 0; column < int(GridColumnWidths.size()); ++column)
        StringGrid1->setColumnWidth(column, GridColumnWidths[static_cast<std::size_t>(column)]);
    // Written as the core writes the grid: into the workspace's rows, which it shows.
    m_Host->SetWatchCell(0, 0, ToUtf8(tr("Name")));
    // The column comes first and the row second: this is column 1 of the caption row 0.
    m_Host->SetWatchCell(1, 0, ToUtf8(tr("Type")));
    m_Host->SetWatchCell(2, 0, ToUtf8(tr("Value")));
    // Once for all three captions, so the grid takes up the rows just written.
    m_WatchModel->Follow();
}

} // namespace kindra
