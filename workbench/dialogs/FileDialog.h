#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>

#include <functional>

namespace kindra {

// An open or save dialog for one kind of file, living as long as the window.
//
// It takes any name, also one that names no file yet: the command that runs it finds
// out what the name is good for and reports it. A save dialog neither asks before it
// replaces an existing file nor adds an extension: the save commands add their own
// extension and then ask about the name they really write.
//
// The dialog is Qt's own, never the desktop's, and it never reads a file it lists: it
// tells files apart by their names and kinds alone. (Sniffing a file's type reads it,
// and a file such as /proc/kmsg never answers, which would freeze the window.)
//
// Invariant: outside a run the dialog shows the last accepted name (nothing before the
// first OK), so Cancel changes nothing and the next run starts from the last accepted
// name, in its folder.
class TFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // `startFolder`: where the dialog shows first; empty for the current folder.
    TFileDialog(const QString& title, QFileDialog::AcceptMode mode, const QString& filter, QWidget* parent = nullptr,
        const QString& startFolder = QString());

    // The full path accepted last; empty before the first OK.
    QString AcceptedName() const { return m_AcceptedName; }
    // For the next run: the dialog starts in the folder of `path` with its name in the
    // name box, or in the folder `path` names with the box empty. Whichever of this and
    // the last accepted name came later is what the run starts from.
    void Propose(const QString& path);

    void done(int result) override;

private:
    void ShowAcceptedName();

    QString m_AcceptedName;
    QString m_StartFolder;
};

// A file dialog made the first time it is needed. Making one builds its widgets and
// icons and a model of its folder, whose answers then come in during the window's first
// turns of the event loop: some milliseconds each, for dialogs that most sessions
// never open. Made late, it is the dialog it would have been: its title (in the
// language of the moment this is made), filter, object name and parent are fixed here,
// and it starts in the folder that was current here.
class TFileDialogOnDemand {
public:
    TFileDialogOnDemand(QString title, QFileDialog::AcceptMode mode, QString filter, QString objectName,
        QWidget& parent);

    // The dialog, made now unless it was made before; the parent owns it.
    TFileDialog& Dialog();
    bool Made() const { return !m_Dialog.isNull(); }
    // Called with the dialog once it is made, for what the window gives its dialogs.
    void SetMadeHook(std::function<void(TFileDialog&)> made) { m_Made = std::move(made); }

private:
    QString m_Title;
    QFileDialog::AcceptMode m_Mode;
    QString m_Filter;
    QString m_ObjectName;
    QWidget& m_Parent;
    QString m_StartFolder;
    QPointer<TFileDialog> m_Dialog;
    std::function<void(TFileDialog&)> m_Made;
};

} // namespace kindra
