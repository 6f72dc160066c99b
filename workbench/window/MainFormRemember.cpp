#include "workbench/window/MainForm.h"

#include "workbench/look/WindowScheme.h"

#include "workbench/dialogs/ColourDialog.h"
#include "workbench/dialogs/FontDialog.h"
#include "workbench/dialogs/Notice.h"
#include "workbench/editing/KeywordCompleter.h"
#include "workbench/files/ProgramFile.h"
#include "workbench/flowchart/FlowchartWindow.h"
#include "workbench/language/Language.h"
#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneZoom.h"
#include "workbench/settings/SettingsFile.h"
#include "workbench/settings/SettingsKeeper.h"
#include "workbench/settings/SettingsMenu.h"
#include "workbench/trace/TraceWindow.h"
#include "workbench/walk/SlowRun.h"
#include "workbench/widgets/CheckListBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace kindra {

// What the window remembers between starts (workbench/settings/). The laid-out window
// is what the constructor built; a window remembers nothing until it is given a
// settings file, and then reads it once and writes it back after each change of a
// setting and when it closes.
void TMainForm::BuildSettings()
{
    m_Settings = std::make_unique<TSettingsKeeper>(CurrentSettings());
    m_Settings->Places().LaidOut(*m_TraceWindow);
    m_Settings->Places().LaidOut(*m_FlowchartWindow);
    // Locked as New is: a reset changes the panes' looks and the option lists, which a
    // walk or a long run keeps as they are.
    auto* reset = new QAction(tr("&Reset all settings..."), this);
    reset->setObjectName(QStringLiteral("ResetSettingsAction"));
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    reset->setShortcutContext(Qt::WindowShortcut);
    QAction* locked = NewIn->defaultAction();
    reset->setEnabled(locked->isEnabled());
    connect(locked, &QAction::enabledChanged, reset, &QAction::setEnabled);
    connect(reset, &QAction::triggered, this, &TMainForm::ResetSettingsClick);
    addAction(reset);

    TSettingsMenu::THooks hooks;
    hooks.RecentFiles = [this] { return m_Settings->RecentFiles(); };
    hooks.OpenRecentFile = [this](const QString& path) { OpenRecentFile(path); };
    hooks.MayOpen = [this] { return OpenIn->isEnabled(); };
    hooks.LanguageSetting = [this] { return m_Settings->LanguageSetting(); };
    hooks.DesktopLanguage = [] { return DesktopLanguage(); };
    hooks.ChooseLanguage = [this](const QString& code) { ChooseLanguage(code); };
    hooks.Scheme = [this] { return m_Scheme->Id(); };
    hooks.MayChangeScheme = [this] { return MayChangeScheme(); };
    hooks.ChooseScheme = [this](TThemeId id) { ChooseScheme(id); };
    hooks.CompleteKeywords = [this] { return m_Completer->WhileTyping(); };
    hooks.SetCompleteKeywords = [this](bool on) {
        m_Completer->SetWhileTyping(on);
        SaveSettings();
    };
    m_SettingsMenu = new TSettingsMenu(std::move(hooks), *reset, *this);
    m_SettingsMenu->AttachRecentFiles(*OpenIn);
    m_ProgramFile->SetNamedHook([this](const QString& path) {
        m_Settings->AddRecentFile(path);
        m_SettingsMenu->RecentFilesChanged();
        SaveSettings();
    });
}

void TMainForm::OpenRecentFile(const QString& path)
{
    if (!OpenIn->isEnabled())
        return;
    // A file gone since leaves the list, and Open's message says so; the pane keeps
    // its program.
    if (!QFileInfo::exists(path)) {
        m_Settings->ForgetRecentFile(path);
        m_SettingsMenu->RecentFilesChanged();
        SaveSettings();
    }
    OpenProgramFile(path);
}

void TMainForm::RememberSettings(std::unique_ptr<TSettingsFile> file, const QString& languageInUse)
{
    m_Settings->SetLanguageInUse(languageInUse);
    const TWindowSettings settings = m_Settings->UseFile(std::move(file));
    ApplySettings(settings);
    m_SettingsMenu->RecentFilesChanged();
    // Over the window once it is shown, never holding up the start.
    if (const QString notice = m_Settings->Notice(); !notice.isEmpty())
        QTimer::singleShot(0, this, [this, notice] {
            ShowNotice(this, QMessageBox::Warning, notice, QStringLiteral("SettingsNotice"));
        });
}

TWindowSettings TMainForm::CurrentSettings() const
{
    // The dialogs hold each pane's font and colours as last accepted; the zoom shows the
    // font larger or smaller without changing it.
    const auto zoom = [this](const char* name) { return findChild<TPaneZoom*>(QLatin1String(name))->Percent(); };
    TWindowSettings settings;
    settings.Input = {FontDialogIn->SelectedFont(), FontDialogIn->SelectedColour(),
        ColorDialogBackIn->SelectedColour(), zoom("InMemoZoom")};
    settings.Output = {FontDialogOut->SelectedFont(), FontDialogOut->SelectedColour(),
        ColorDialogBackOut->SelectedColour(), zoom("OutMemoZoom")};
    for (int item = 0; item < TWindowSettings::LogOptionCount; ++item)
        settings.LogOptions[static_cast<std::size_t>(item)] = CheckListBox1->Checked(item);
    settings.Watch = CheckListBox2->Checked(0);
    settings.LineNumbers = InMemo->LineNumbersShown();
    settings.Scheme = m_Scheme->Id();
    settings.WindowZoom = m_WindowZoom;
    settings.RunSlowlySpeed = m_SlowRun->Speed();
    settings.KeywordColours = KeywordColours->isChecked();
    settings.TypingHelp = TypingHelp->isChecked();
    settings.CompleteKeywords = m_Completer->WhileTyping();
    if (m_Settings) {
        settings.TracePlace = m_Settings->Places().Learners(*m_TraceWindow);
        settings.FlowchartPlace = m_Settings->Places().Learners(*m_FlowchartWindow);
    }
    return settings;
}

void TMainForm::ApplySettings(const TWindowSettings& settings)
{
    // The scheme first: it gives the panes its colours, which the settings' own may
    // replace.
    m_Scheme->Apply(settings.Scheme);
    ShowWindowZoom(settings.WindowZoom);
    FontDialogIn->SetSelected(settings.Input.Font, settings.Input.Text);
    ColorDialogBackIn->SetSelectedColour(settings.Input.Background);
    ShowInputFont();
    ShowInputBackground();
    FontDialogOut->SetSelected(settings.Output.Font, settings.Output.Text);
    ColorDialogBackOut->SetSelectedColour(settings.Output.Background);
    ShowOutputFont();
    ShowOutputBackground();
    findChild<TPaneZoom*>(QStringLiteral("InMemoZoom"))->SetPercent(settings.Input.ZoomPercent);
    findChild<TPaneZoom*>(QStringLiteral("OutMemoZoom"))->SetPercent(settings.Output.ZoomPercent);
    for (int item = 0; item < TWindowSettings::LogOptionCount; ++item)
        CheckListBox1->SetChecked(item, settings.LogOptions[static_cast<std::size_t>(item)]);
    CheckListBox2->SetChecked(0, settings.Watch);
    LineNumbers->defaultAction()->setChecked(settings.LineNumbers);
    InMemo->SetLineNumbersShown(settings.LineNumbers);
    m_SlowRun->SetSpeed(settings.RunSlowlySpeed);
    KeywordColours->defaultAction()->setChecked(settings.KeywordColours);
    TypingHelp->defaultAction()->setChecked(settings.TypingHelp);
    KeywordColoursClick();
    TypingHelpClick();
    m_Completer->SetWhileTyping(settings.CompleteKeywords);
    ApplyWindowPlaces(settings);
}

void TMainForm::ApplyWindowPlaces(const TWindowSettings& settings)
{
    // A place on no screen of today's is not used: the window opens beside the main
    // window as the first time.
    TWindowPlaces& places = m_Settings->Places();
    const auto restore = [&](const std::optional<QRect>& place, QWidget& window, bool& placed, const char* group) {
        if (!place)
            return;
        if (places.Restore(window, *place))
            placed = true;
        else
            m_Settings->NotUsed(QLatin1String(group));
    };
    restore(settings.TracePlace, *m_TraceWindow, m_TracePlaced, "TraceWindow");
    restore(settings.FlowchartPlace, *m_FlowchartWindow, m_FlowchartPlaced, "FlowchartWindow");
}

void TMainForm::SaveSettings()
{
    if (m_Settings && m_Settings->HasFile())
        m_Settings->Write(CurrentSettings());
}

void TMainForm::ResetSettingsClick()
{
    if (!NewIn->isEnabled())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"),
        tr("Reset every setting to the window as Kindra is laid out?\nThe fonts, colours, text sizes, log options, "
           "watch, line numbers, keyword colours, help while typing, keyword completion, language, Run slowly's "
           "speed, the Trace and Flowchart windows' places and the recent files go back to how a first start has "
           "them."),
        QMessageBox::Reset | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("ResetQuestion"));
    question.setDefaultButton(QMessageBox::Cancel);
    if (RunDialog(question) != QMessageBox::Reset)
        return;
    // The laid-out scale first, so that the Trace and Flowchart windows' laid-out sizes
    // are the sizes at that scale.
    ShowWindowZoom(100);
    m_Settings->Places().Forget();
    m_TracePlaced = false;
    m_FlowchartPlaced = false;
    m_Settings->ForgetRecentFiles();
    m_SettingsMenu->RecentFilesChanged();
    ApplySettings(m_Settings->LaidOut());
    ChooseLanguage(QString());
}

void TMainForm::ChooseLanguage(const QString& code)
{
    m_Settings->SetLanguageSetting(code);
    SaveSettings();
    // The window is built in its language: another one is for the next start.
    const QString next = ChosenLanguage(code, DesktopLanguage());
    if (next != m_Settings->LanguageInUse())
        ShowNotice(this, QMessageBox::Information,
            tr("Kindra will speak %1 from its next start.").arg(LanguageName(next)),
            QStringLiteral("LanguageNotice"));
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) { m_SettingsMenu->Exec(event->globalPos()); }

} // namespace kindra
