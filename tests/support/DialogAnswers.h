#pragma once

#include "workbench/dialogs/FileDialog.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace kindra::test {

// Answers the window's dialogs in the person's place: a message box is read and closed
// with OK, a file dialog accepts `File` (or is cancelled while `File` is null); any
// other dialog is cancelled.
struct TDialogAnswers {
    QString File;      // the file a file dialog is answered with; null: Cancel
    QStringList Boxes; // the texts of the message boxes shown

    int operator()(QDialog& dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            Boxes << box->text();
            return QMessageBox::Ok;
        }
        if (auto* files = qobject_cast<TFileDialog*>(&dialog)) {
            if (File.isNull()) {
                files->done(QDialog::Rejected);
            } else {
                files->selectFile(File);
                files->done(QDialog::Accepted);
            }
            return files->result();
        }
        return QDialog::Rejected;
    }
};

} // namespace kindra::test
