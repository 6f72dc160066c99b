#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace kindra {

// Chooses a font: face, style, height in pixels, the effects underline and strike-out,
// and a colour. The height has no limit beyond what a spin box holds.
//
// Invariant: outside a run of the dialog the widgets show the last accepted choice
// (the start font until the first OK), so Cancel changes nothing and the next run
// starts from the last accepted choice.
class TFontDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxPixels = 9999;

    TFontDialog(const QString& title, const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont SelectedFont() const { return m_SelectedFont; }
    QColor SelectedColour() const { return m_SelectedColour; }

    // What OK would accept now.
    QFont CurrentFont() const;
    QColor CurrentColour() const;
    void SetCurrent(const QFont& font, const QColor& colour);
    // As if the person had chosen `font` and `colour` and pressed OK: the next run
    // starts from them.
    void SetSelected(const QFont& font, const QColor& colour);

    void done(int result) override;

private:
    void ShowSample();

    QFont m_SelectedFont;
    QColor m_SelectedColour;
    QComboBox* m_Family;
    QComboBox* m_Style;
    QSpinBox* m_Pixels;
    QCheckBox* m_Underline;
    QCheckBox* m_Strikeout;
    QComboBox* m_Colour;
    QLabel* m_Sample;
};

} // namespace kindra
