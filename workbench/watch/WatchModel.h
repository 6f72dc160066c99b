#pragma once

#include <QAbstractTableModel>
#include <QColor>

namespace kindra {

class TWorkspace;

// The watch grid as a table over the workspace: its rows as the core wrote them (or,
// during a look back, those of the press looked at), row 0 the caption row. A value the
// latest press changed (after Execute: that differs from the start of the run's body)
// is bold on a lighter ground; the rows a run left before the open walk wrote the grid
// are greyed, their texts as they were; every cell's whole text is its tooltip, since
// the value column is narrower than a 32-bit number. Cells cannot be edited.
//
// The workspace's rows change while a command runs; the model learns of it from Follow,
// which its owner calls when the window may show them. Rows added or removed at the end
// and cells changed reach the view as such, so that it keeps its scroll position.
class TWatchModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TWatchModel(const TWorkspace& workspace, QObject* parent = nullptr);

    void Follow();
    // The ground of a changed value and the text of the greyed rows, a scheme's
    // (widgets/Theme.h); the laid-out window's until told.
    void SetColours(const QColor& changedGround, const QColor& staleText);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The columns' names, for screen readers: the grid shows no header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TWorkspace& m_Workspace;
    int m_Rows = 0; // as the view knows them
    QColor m_ChangedGround {0, 72, 200}; // lighter than the grid's navy; yellow stays readable
    // Readable on navy, and plainly not the values of the walk now open.
    QColor m_StaleText {150, 150, 150};
};

} // namespace kindra
