#include "workbench/recovery/RecoveryKeeper.h"

#include "workbench/panes/PaneText.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <ctime>
#include <new>

namespace kindra {
namespace {

// Every line of the pane as its text, lines divided by LF, in UTF-8: what restoring puts
// back line by line, character by character.
std::string PaneBytes(const QPlainTextEdit& pane)
{
    QString text;
    const QTextDocument& document = *pane.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QLatin1Char('\n');
        text += PaneLineText(block);
    }
    return ToUtf8(text);
}

} // namespace

TRecoveryKeeper::TRecoveryKeeper(QWidget& window, QPlainTextEdit& pane,
                                 const std::function<int(QDialog&)>& runDialog, bool& latin1, bool& byteOrderMark)
    : m_Window(window)
    , m_Pane(pane)
    , m_RunDialog(runDialog)
    , m_Latin1(latin1)
    , m_ByteOrderMark(byteOrderMark)
    , m_Copy(RecoveryFolder())
{
    m_Quiet.setSingleShot(true);
    m_Quiet.setInterval(QuietMilliseconds);
    connect(&m_Quiet, &QTimer::timeout, this, &TRecoveryKeeper::Keep);
    connect(m_Pane.document(), &QTextDocument::contentsChanged, this, &TRecoveryKeeper::PaneChanged);
    // Opened, saved, cleared or undone to that point: the copy goes at once.
    connect(m_Pane.document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (!changed)
            Keep();
    });
    m_Window.installEventFilter(this);
}

TRecoveryKeeper::~TRecoveryKeeper()
{
    // The window's end is a clean one: a process that dies never gets here.
    m_Copy.Remove();
}

void TRecoveryKeeper::ProgramNamed(const QString& file) { m_Source = file; }

void TRecoveryKeeper::WriteNow()
{
    if (m_Changed)
        Keep();
}

void TRecoveryKeeper::WindowClosed()
{
    m_Closed = true;
    Keep();
}

void TRecoveryKeeper::PaneChanged()
{
    if (m_Closed)
        return;
    m_Changed = true;
    m_Quiet.start();
}

void TRecoveryKeeper::Keep()
{
    m_Quiet.stop();
    const QTextDocument& document = *m_Pane.document();
    // Only a program that closing would ask about has a copy.
    if (m_Closed || !document.isModified() || document.isEmpty()) {
        m_Copy.Remove();
        m_Changed = false;
        return;
    }
    // A copy that cannot be written (nor made, for want of memory) is tried again with
    // the next change; the copy written before stays meanwhile.
    try {
        TRecoveryContent content;
        content.Text = PaneBytes(m_Pane);
        content.SourceName = LocalFileName(m_Source);
        content.Latin1 = m_Latin1;
        content.ByteOrderMark = m_ByteOrderMark;
        content.WrittenAt = static_cast<int64_t>(std::time(nullptr));
        if (m_Copy.Write(content) == 0)
            m_Changed = false;
    } catch (const std::bad_alloc&) {
    }
}

bool TRecoveryKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_Window && event->type() == QEvent::Show) {
        if (m_Closed) {
            m_Closed = false;
            PaneChanged();
        }
        if (!m_Offered) {
            m_Offered = true;
            // Behind what the start queued once the window was up: "kindra FILE" loads its
            // file first, and the question comes over the program it loaded.
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &TRecoveryKeeper::OfferOrphans); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRecoveryKeeper::OfferOrphans()
{
    if (m_Closed)
        return;
    // Not over another dialog (the error box of a FILE that cannot be read): after it.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(250, this, &TRecoveryKeeper::OfferOrphans);
        return;
    }
    for (const TOrphanCopy& orphan : m_Copy.FindOrphans()) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Kindra"), tr("Restore the unsaved program?"),
            QMessageBox::Open | QMessageBox::Discard, &m_Window);
        question.setObjectName(QStringLiteral("RestoreQuestion"));
        question.button(QMessageBox::Open)->setText(tr("Restore"));
        // Not Open's folder, which would say that a file is to be chosen.
        question.button(QMessageBox::Open)->setIcon(QIcon());
        question.button(QMessageBox::Discard)->setText(tr("Discard"));
        question.setDefaultButton(QMessageBox::Open);
        const auto lines = std::count(orphan.Content.Text.begin(), orphan.Content.Text.end(), '\n') + 1;
        const QDateTime written = orphan.Content.WrittenAt > 0
            ? QDateTime::fromSecsSinceEpoch(orphan.Content.WrittenAt)
            : QDateTime::fromMSecsSinceEpoch(orphan.ModifiedNs / 1000000);
        const QString when = QLocale().toString(written, QLocale::ShortFormat);
        QString details = tr("Kindra ended without closing its window, and the program in it was not saved.")
            + QLatin1Char('\n')
            + (lines == 1 ? tr("Its copy of %1 holds 1 line.").arg(when)
                          : tr("Its copy of %1 holds %L2 lines.").arg(when).arg(lines));
        if (!orphan.Content.SourceName.empty())
            details += QLatin1Char('\n')
                + tr("File: %1").arg(ShownFileName(orphan.Content.SourceName));
        question.setInformativeText(details);
        const int answer = m_RunDialog(question);
        if (answer == QMessageBox::Open) {
            // Taken by another window meanwhile: the next one is offered.
            if (Restore(orphan.Name))
                return;
        } else if (answer == QMessageBox::Discard) {
            m_Copy.Discard(orphan.Name);
        } else {
            return;
        }
    }
}

bool TRecoveryKeeper::Restore(const std::string& name)
{
    const std::optional<TRecoveryContent> content = m_Copy.Adopt(name);
    if (!content)
        return false;
    // As one edit (Undo brings back what the pane held), and a changed program, which
    // closing asks about. A text the memory left cannot take stays a copy for later.
    try {
        SetInputPaneLines(m_Pane, FromUtf8(content->Text).split(QLatin1Char('\n')));
    } catch (const std::bad_alloc&) {
        m_Copy.Release();
        return false;
    }
    m_Pane.document()->setModified(true);
    m_Latin1 = content->Latin1;
    m_ByteOrderMark = content->ByteOrderMark;
    m_Source = ShownFileName(content->SourceName);
    // The copy, now the window's, holds this text already.
    m_Quiet.stop();
    m_Changed = false;
    return true;
}

} // namespace kindra
