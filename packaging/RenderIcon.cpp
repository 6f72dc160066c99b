// Renders the program's icon, a vector drawing, as the PNG pictures of the sizes a
// desktop's icon theme looks for: RenderIcon SVG FOLDER SIZE... writes
// FOLDER/SIZExSIZE/apps/kindra.png for each SIZE. A build step, never installed.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: RenderIcon SVG FOLDER SIZE...\n", stderr);
        return 2;
    }
    // The drawing needs no window; offscreen works on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList words = QGuiApplication::arguments();

    QSvgRenderer drawing(words[1]);
    if (!drawing.isValid()) {
        std::fprintf(stderr, "RenderIcon: %s is no drawing that can be rendered\n", qPrintable(words[1]));
        return 1;
    }
    for (qsizetype i = 3; i < words.size(); ++i) {
        bool isNumber = false;
        const int size = words[i].toInt(&isNumber);
        if (!isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "RenderIcon: bad size '%s'\n", qPrintable(words[i]));
            return 2;
        }
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(0, 0, size, size));
        painter.end();

        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(words[2]).arg(size);
        const QString file = folder + QStringLiteral("/kindra.png");
        if (!QDir().mkpath(folder) || !picture.save(file, "PNG")) {
            std::fprintf(stderr, "RenderIcon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
