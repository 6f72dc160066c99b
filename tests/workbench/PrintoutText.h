#pragma once

// What a printout of the window holds, and what a printed PDF holds, as lines of text,
// so that the two can be compared.

#include "files/BuildSettings.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kindra::test {

// The printout of a pane whose printed lines are `printed`, framed by its fixed lines.
inline QStringList Printout(bool program, const QStringList& printed)
{
    return QStringList {QString::fromUtf8(build::MakerCopyright.data(),
                            static_cast<qsizetype>(build::MakerCopyright.size())),
               QStringLiteral("Kindra (Sorrel Engine)"),
               program ? QStringLiteral("START OF PRINTING OF PROGRAM")
                       : QStringLiteral("START OF PRINTING OF LOG")}
    + printed
        + QStringList {program ? QStringLiteral("END OF PRINTING OF PROGRAM")
                               : QStringLiteral("END OF PRINTING OF LOG")};
}

// A PDF's text, one entry per printed row, the blank rows left out, read in pdftotext's
// layout mode at the pitch of the print font (0.6 em of 10 points), so that the blanks
// inside a row are read back as they were printed.
inline QStringList PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), QStringLiteral("-enc"),
            QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {
            QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()))};
    QStringList rows;
    for (QString row : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        row.remove(QLatin1Char('\f'));
        row = row.trimmed();
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

} // namespace kindra::test
