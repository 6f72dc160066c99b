/*
 * Keeps two copies of a font and colour: the accepted pair in the members and the pair the widgets
 * show. SetCurrent writes a pair into the widgets, and CurrentFont and CurrentColour read it back.
 * Any change in a widget runs ShowSample, which draws the sample from those same readers, so the
 * sample shows what OK would store. Both buttons end in done, which either copies the widgets into
 * the members or the members back into the widgets.
 */
#include "workbench/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace kindra {
namespace {

// Styles in the order of the style list: bold, italic.
constexpr std::array<std::pair<bool, bool>, 4> Styles {
    {{false, false}, {false, true}, {true, false}, {true, true}}};

struct TNamedColour {
    const char* Name;
    QRgb Value;
};

// The names are only marked for translation here; the constructor passes them through tr() when it
// fills the list, so the context must stay that of the class.
constexpr std::array<TNamedColour, 16> NamedColours {{
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Black"), qRgb(0, 0, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Maroon"), qRgb(128, 0, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Green"), qRgb(0, 128, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Olive"), qRgb(128, 128, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Navy"), qRgb(0, 0, 128)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Purple"), qRgb(128, 0, 128)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Teal"), qRgb(0, 128, 128)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Gray"), qRgb(128, 128, 128)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Silver"), qRgb(192, 192, 192)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Red"), qRgb(255, 0, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Lime"), qRgb(0, 255, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Yellow"), qRgb(255, 255, 0)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Blue"), qRgb(0, 0, 255)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Fuchsia"), qRgb(255, 0, 255)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "Aqua"), qRgb(0, 255, 255)},
    {QT_TRANSLATE_NOOP("kindra::TFontDialog", "White"), qRgb(255, 255, 255)},
}};

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so 15 by 11 frames the whole 16 by 12 pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

TFontDialog::TFontDialog(const QString& title, const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent)
    , m_SelectedFont(font)
    , m_SelectedColour(colour)
    , m_Family(new QComboBox(this))
    , m_Style(new QComboBox(this))
    , m_Pixels(new QSpinBox(this))
    , m_Underline(new QCheckBox(tr("&Underline"), this))
    , m_Strikeout(new QCheckBox(tr("Stri&keout"), this))
    , m_Colour(new QComboBox(this))
    , m_Sample(new QLabel(tr("AaBbYyZz"), this))
{
    setWindowTitle(title);
    m_Family->addItems(QFontDatabase::families());
    // Same order as Styles, since the list index is used directly as the index there: Bold Italic
    // is entry 3, {true, true}.
    m_Style->addItems({tr("Regular"), tr("Italic"), tr("Bold"), tr("Bold Italic")});
    m_Pixels->setRange(1, MaxPixels);
    m_Pixels->setSuffix(tr(" px"));
    // Each entry carries its colour as item data, so lookups don't depend on the translated name.
    for (const TNamedColour& named : NamedColours)
        m_Colour->addItem(Swatch(QColor(named.Value)), tr(named.Name), QColor(named.Value));
    m_Sample->setAlignment(Qt::AlignCenter);
    m_Sample->setMinimumSize(220, 60);
    m_Sample->setAutoFillBackground(true);

    auto* choice = new QFormLayout;
    choice->addRow(tr("&Font:"), m_Family);
    choice->addRow(tr("Font st&yle:"), m_Style);
    choice->addRow(tr("&Size:"), m_Pixels);
    auto* effects = new QGroupBox(tr("Effects"), this);
    auto* effectsLayout = new QFormLayout(effects);
    effectsLayout->addRow(m_Strikeout);
    effectsLayout->addRow(m_Underline);
    effectsLayout->addRow(tr("&Color:"), m_Colour);
    auto* sample = new QGroupBox(tr("Sample"), this);
    (new QVBoxLayout(sample))->addWidget(m_Sample);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept and reject both go through the virtual done, which is where the choice is stored or
    // put back.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(effects);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    // Names for tests and screen readers; Tab follows the rows as they stand, with
    // strike-out above underline.
    const std::pair<QWidget*, const char*> named[] = {{m_Family, "FontFamily"}, {m_Style, "FontStyle"},
        {m_Pixels, "FontSize"}, {m_Strikeout, "FontStrikeout"}, {m_Underline, "FontUnderline"},
        {m_Colour, "FontColour"}};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        named[i].first->setObjectName(QLatin1String(named[i].second));
        if (i > 0)
            setTabOrder(named[i - 1].first, named[i].first);
    }
    setTabOrder(m_Colour, buttons);
    m_Family->setFocus();

    // Connected only after the lists are filled, so filling them doesn't draw samples from
    // half-built widgets.
    for (QComboBox* box : {m_Family, m_Style, m_Colour})
        connect(box, &QComboBox::currentIndexChanged, this, &TFontDialog::ShowSample);
    connect(m_Pixels, &QSpinBox::valueChanged, this, &TFontDialog::ShowSample);
    for (QCheckBox* box : {m_Underline, m_Strikeout})
        connect(box, &QCheckBox::toggled, this, &TFontDialog::ShowSample);
    SetCurrent(font, colour);
}

QFont TFontDialog::CurrentFont() const
{
    // Built on the accepted font, so its style hint (the fallback for a missing face)
    // survives a change of face.
    QFont font = m_SelectedFont;
    font.setFamily(m_Family->currentText());
    // A combo box without a selection reports -1, which is taken as entry 0, Regular.
    const auto [bold, italic] = Styles[static_cast<std::size_t>(std::max(m_Style->currentIndex(), 0))];
    font.setBold(bold);
    font.setItalic(italic);
    font.setPixelSize(m_Pixels->value());
    font.setUnderline(m_Underline->isChecked());
    font.setStrikeOut(m_Strikeout->isChecked());
    return font;
}

QColor TFontDialog::CurrentColour() const { return m_Colour->currentData().value<QColor>(); }

void TFontDialog::SetCurrent(const QFont& font, const QColor& colour)
{
    // A face that is not installed is still offered under its own name: the font asks
    // for it, and the system substitutes.
    const QString family = font.family();
    // setCurrentText on a box that can't be edited selects only an entry it finds, so a missing
    // face has to be inserted first. It stays in the list and is found there the next time.
    if (m_Family->findText(family) < 0)
        m_Family->insertItem(0, family);
    m_Family->setCurrentText(family);
    for (std::size_t i = 0; i < Styles.size(); ++i) {
        if (Styles[i] == std::pair(font.bold(), font.italic()))
            m_Style->setCurrentIndex(static_cast<int>(i));
    }
    // A font set in points reports a pixel size of -1; QFontInfo then gives the height it resolves
    // to. The spin box clamps the result to 1..MaxPixels.
    m_Pixels->setValue(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    m_Underline->setChecked(font.underline());
    m_Strikeout->setChecked(font.strikeOut());
    // Red is found at index 9. A colour outside the table, such as qRgb(18, 52, 86), is appended
    // as "#123456"; the first one gets index 16.
    int index = m_Colour->findData(colour);
    if (index < 0) {
        m_Colour->addItem(Swatch(colour), colour.name(), colour);
        index = m_Colour->count() - 1;
    }
    m_Colour->setCurrentIndex(index);
    // Widgets whose value stays the same send no signal, so the sample is drawn here in any case.
    ShowSample();
}

void TFontDialog::SetSelected(const QFont& font, const QColor& colour)
{
    // Stored before SetCurrent, because the sample drawn there is built on m_SelectedFont.
    m_SelectedFont = font;
    m_SelectedColour = colour;
    SetCurrent(font, colour);
}

void TFontDialog::done(int result)
{
    // Settled before QDialog::done, which emits the finished signals: their receivers already see
    // the new choice, or the restored one.
    if (result == Accepted) {
        m_SelectedFont = CurrentFont();
        m_SelectedColour = CurrentColour();
    } else {
        SetCurrent(m_SelectedFont, m_SelectedColour);
    }
    QDialog::done(result);
}

void TFontDialog::ShowSample()
{
    m_Sample->setFont(CurrentFont());
    QPalette colours = m_Sample->palette();
    colours.setColor(QPalette::WindowText, CurrentColour());
    m_Sample->setPalette(colours);
}

} // namespace kindra
