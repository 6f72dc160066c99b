#include "workbench/files/SaveChoice.h"

#include "workbench/dialogs/FileDialog.h"
#include "workbench/text/QtText.h"

#include "files/SaveName.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kindra {
namespace {

// Whether saving under `name` replaces something the user should be asked about: an
// existing file, or the file an existing link names. A folder is not replaced (the save
// reports it), and a link that names nothing yet replaces nothing.
bool SaveWouldReplace(const std::string& name)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool EndsWithAnyCase(std::string_view name, std::string_view ending)
{
    return name.size() >= ending.size()
        && std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

bool ChooseSaveName(QWidget& parent, const TDialogRunner& runDialog, TFileDialog& dialog,
    std::string_view extension, std::string& name, TExtensionCase extensionCase)
{
    // The dialog itself asks nothing: the name it accepts may still get the extension,
    // and the question is about the file that is really written. No sends the person
    // back to the dialog, as the dialog's own question did.
    while (true) {
        if (runDialog(dialog) != QDialog::Accepted || dialog.AcceptedName().isEmpty())
            return false;
        name = LocalFileName(dialog.AcceptedName());
        if (extensionCase == TExtensionCase::Exact || !EndsWithAnyCase(name, extension))
            name = SaveFileName(name, extension);
        if (!SaveWouldReplace(name))
            return true;
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Kindra"),
            QCoreApplication::translate("kindra::TMainForm", "%1 already exists.\nDo you want to replace it?")
                .arg(QFileInfo(ShownFileName(name)).fileName()),
            QMessageBox::Yes | QMessageBox::No, &parent);
        question.setObjectName(QStringLiteral("ReplaceQuestion"));
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) == QMessageBox::Yes)
            return true;
    }
}

} // namespace kindra
