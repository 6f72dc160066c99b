#pragma once

#include <QColor>
#include <QDialog>

#include <array>

namespace kindra {

class TColourGrid;

// Chooses one of a fixed grid of basic colours; there is no part for mixing colours
// of one's own.
//
// Invariant: outside a run of the dialog, the choice on show is the last accepted
// colour (the start colour until the first OK), so Cancel changes nothing and the next
// run starts from the last accepted choice.
class TColourDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int GridColumns = 8;
    static constexpr int GridRows = 6;
    using TBasicColours = std::array<QColor, GridColumns * GridRows>;
    static const TBasicColours& BasicColours();

    TColourDialog(const QColor& start, QWidget* parent = nullptr);

    QColor SelectedColour() const { return m_Selected; }
    // What OK would accept now.
    QColor CurrentColour() const;
    void SetCurrentColour(const QColor& colour);
    // As if the person had chosen `colour` and pressed OK.
    void SetSelectedColour(const QColor& colour)
    {
        m_Selected = colour;
        SetCurrentColour(colour);
    }

    void done(int result) override;

private:
    QColor m_Selected;
    TColourGrid* m_Grid;
};

} // namespace kindra
