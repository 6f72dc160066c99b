#pragma once

#include "files/RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;
class QPlainTextEdit;
class QWidget;

namespace kindra {

// Keeps the window's recovery copy (files/RecoveryCopy.h) in the user's state folder
// while the input pane holds a changed program, and offers the copies that an earlier
// process left behind when it died.
//
// - The copy is written a moment (QuietMilliseconds) after the last change, and at
//   once when the window asks (before Execute and a walk's first press). It holds every
//   line of the pane, as its text, and whether the program came from a Latin-1 file or
//   one with a byte order mark, and the name of its file.
// - A pane that is no longer changed (opened, saved, cleared, or undone to that point)
//   or is empty has no copy; nor has a window that was closed, until it is shown again.
//   The keeper's end (the window's) removes the copy: only a process that dies leaves it.
// - Once the window is first shown, and after what the start has queued (the file of
//   "kindra FILE"), the copies that no running window holds are offered one by one,
//   newest first: "Restore the unsaved program?", Restore or Discard, through the
//   window's dialog runner. Restore puts the copy's text into the pane as a changed
//   program, and the copy becomes the window's; Discard deletes it and offers the next.
//   Any other answer leaves the copies for a later start.
class TRecoveryKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int QuietMilliseconds = 1500;

    TRecoveryKeeper(QWidget& window, QPlainTextEdit& pane, const std::function<int(QDialog&)>& runDialog,
                    bool& latin1, bool& byteOrderMark);
    ~TRecoveryKeeper() override;

    // The program's file, for the copy: the one it was opened from or saved as.
    void ProgramNamed(const QString& file);
    // Writes the copy now when the pane changed since the last one.
    void WriteNow();
    // The window was closed on purpose: its program needs no copy.
    void WindowClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaneChanged();
    void Keep();
    void OfferOrphans();
    bool Restore(const std::string& name);

    QWidget& m_Window;
    QPlainTextEdit& m_Pane;
    const std::function<int(QDialog&)>& m_RunDialog;
    bool& m_Latin1;
    bool& m_ByteOrderMark;
    TRecoveryCopy m_Copy;
    QTimer m_Quiet;
    QString m_Source;
    bool m_Changed = false; // the pane changed since the copy was written or removed
    bool m_Closed = false;
    bool m_Offered = false;
};

} // namespace kindra
