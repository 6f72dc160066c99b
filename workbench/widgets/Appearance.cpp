#include "workbench/widgets/Appearance.h"

#include "workbench/print/FixedPitchFont.h"

#include <QWidget>

namespace kindra {

QFont CourierNew(int pixels)
{
    QFont font = CourierNewFace();
    font.setPixelSize(pixels);
    return font;
}

QFont MsSansSerif(int pixels)
{
    // Where it is missing, a face with Arial's metrics is closer to its width than
    // the system's default sans serif, which would crowd the 80-pixel tabs.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

void SetPaneColour(QWidget& pane, QPalette::ColorRole role, const QColor& colour)
{
    QPalette colours = pane.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, role, colour);
    pane.setPalette(colours);
}

} // namespace kindra
