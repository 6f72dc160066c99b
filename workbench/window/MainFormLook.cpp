#include "workbench/window/MainForm.h"

#include "workbench/look/FocusStyle.h"
#include "workbench/look/PaneFocusFrame.h"
#include "workbench/panes/InputPane.h"
#include "workbench/widgets/PageControl.h"

#include <QTabBar>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildLook()
{
    // The buttons and the tabs show the keyboard in a frame of their own; the lists, the
    // grid and the output pane draw theirs themselves (FocusFrameDelegate, OutputView).
    m_FocusStyle = new TFocusStyle([] { return QColor(); });
    m_FocusStyle->setParent(this);
    for (QToolButton* button : findChildren<QToolButton*>())
        m_FocusStyle->Dress(*button);
    m_FocusStyle->Dress(*PageControl1->tabBar());
    new TPaneFocusFrame(*InMemo, [this] { return InMemo->palette().color(QPalette::Text); });
}

} // namespace kindra
