/*
 * Shows an error message to the user in a modal box, in the window's language where a translation
 * can be found. ShowErrorBox passes the core's English text through ShownMessage, which tries the
 * fixed messages first, then two patterns that carry numbers, and otherwise gives the text back
 * unchanged. The full stop is added last, and the box then goes to the caller's runner, so a test
 * can answer it.
 */
#include "workbench/dialogs/ErrorBox.h"

#include "workbench/text/QtText.h"


#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>

namespace kindra {
namespace {

// Must stay equal to the context written out in each QT_TRANSLATE_NOOP below: the macro only marks
// a text for extraction, and the look-up at run time uses this one.
constexpr const char* Context = "kindra::TErrorBox";

// The messages the commands and the core's files give, without their full stop.
constexpr const char* KnownMessages[] {
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "File not found"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Path not found"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "File access denied"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Disk full"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Too many open files"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Invalid filename"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Too many links in the file's path"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "There is no default printer currently selected"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "The printer could not start the print job"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "The print job could not be completed"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to open the file"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to save the program"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to save the log"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to read the help text"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to print the program"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to print the log"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to normalize the program"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to save the trace"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory for a PNG picture of the drawing"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to save the program as PDF"),
    QT_TRANSLATE_NOOP("kindra::TErrorBox", "Not enough memory to save the log as PDF"),
};

// The message in the window's language. The commands hand the box the core's English
// text (kindra-cli prints the same words); a message the window does not know, the
// system's own words, is shown as it is.
QString ShownMessage(const std::string& message)
{
    // The match is exact, so a message that arrives with its full stop, or with other capitals, is
    // not found here and stays in English.
    for (const char* known : KnownMessages) {
        if (message == known)
            return QCoreApplication::translate(Context, known);
    }
    // Anchored at both ends, so a longer message that merely contains these words is not cut down
    // to them.
    static const QRegularExpression ioError(QStringLiteral("^I/O error (-?[0-9]+)$"));
    static const QRegularExpression tooLarge(QStringLiteral(
        "^The drawing is too large for a PNG picture \\(([0-9]+) x ([0-9]+) pixels\\); save it as SVG$"));
    const QString text = FromUtf8(message);
    // The number is put in after translation, so one catalogue entry serves every code: "I/O error
    // 5" looks up "I/O error %1" and then fills in 5.
    if (const QRegularExpressionMatch match = ioError.match(text); match.hasMatch())
        return QCoreApplication::translate("kindra::TErrorBox", "I/O error %1").arg(match.captured(1));
    if (const QRegularExpressionMatch match = tooLarge.match(text); match.hasMatch())
        return QCoreApplication::translate("kindra::TErrorBox",
            "The drawing is too large for a PNG picture (%1 x %2 pixels); save it as SVG")
            .arg(match.captured(1), match.captured(2));
    return text;
}

} // namespace

void ShowErrorBox(QWidget& parent, const TDialogRunner& runDialog, const std::string& message)
{
    QString text = ShownMessage(message);
    // Tested after translation, so a text that already ends in a full stop does not get a second
    // one.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // The box lives on the stack, so the runner must be finished with it when it returns.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kindra"), text, QMessageBox::Ok, &parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    runDialog(box);
}

} // namespace kindra
