/*
 * Rewrites the colours in an SVG's text and wraps the result in an icon engine that draws from
 * those bytes. TintedIcon reads the file, TintedSvg swaps the colours, and the engine keeps the
 * tinted bytes and renders them again at each request. The tones are fixed when the icon is made,
 * so other colours need a new icon.
 */
#include "workbench/widgets/TintedIcon.h"

#include "workbench/widgets/Theme.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>

namespace kindra {
namespace {

// Renders its SVG through the image reader at the pixel size asked for; disabled, it
// is greyed as the style greys any icon.
class TSvgBytesEngine : public QIconEngine {
public:
    explicit TSvgBytesEngine(QByteArray svg)
        : m_Svg(std::move(svg))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QBuffer buffer(&m_Svg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "svg");
        // Rendered in device pixels: 16 x 16 at scale 1.5 gives a 24 x 24 picture, which the ratio
        // set below makes count as 16 x 16 again.
        reader.setScaledSize(size * scale);
        QPixmap picture = QPixmap::fromImage(reader.read());
        if (picture.isNull())
            return picture;
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        }
        picture.setDevicePixelRatio(scale);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new TSvgBytesEngine(m_Svg); }

private:
    QByteArray m_Svg;
};

} // namespace

QByteArray TintedSvg(const QByteArray& svg, const QColor& ink, const QColor& paper)
{
    // Matches only double-quoted six-digit values, so none and named colours pass through. The
    // pattern itself contains a parenthesis followed by a quote, hence the raw string's own
    // delimiter.
    static const QRegularExpression paint(QStringLiteral(R"re((fill|stroke)="(#[0-9a-fA-F]{6})")re"));
    const QString text = QString::fromUtf8(svg);
    QString tinted;
    qsizetype from = 0;
    for (auto match = paint.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        tinted += QStringView(text).mid(from, found.capturedStart() - from);
        const QColor own(found.captured(2));
        const bool stroke = found.captured(1) == QLatin1String("stroke");
        // The test reads as (stroke or dark) ? ink : paper. A fill of #000000 has luminance 0 and
        // takes ink, #ffffff has 1 and takes paper.
        const QColor& tone = stroke || RelativeLuminance(own) < 0.18 ? ink : paper;
        tinted += QStringLiteral("%1=\"%2\"").arg(found.captured(1), tone.name());
        from = found.capturedEnd();
    }
    tinted += QStringView(text).mid(from);
    return tinted.toUtf8();
}

QIcon TintedIcon(const QString& path, const QColor& ink, const QColor& paper)
{
    if (!ink.isValid())
        return QIcon(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QIcon(path);
    // QIcon takes ownership of the engine.
    return QIcon(new TSvgBytesEngine(TintedSvg(file.readAll(), ink, paper)));
}

} // namespace kindra
