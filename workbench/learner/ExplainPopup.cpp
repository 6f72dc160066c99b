#include "workbench/learner/ExplainPopup.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace kindra {

TExplainPopup::TExplainPopup(QWidget* parent)
    : QDialog(parent)
    , m_Text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("ExplainPopup"));
    setModal(false);
    m_Text->setObjectName(QStringLiteral("ExplainText"));
    m_Text->setOpenLinks(false);
    // Read by keys: the caret moves through the text, as a screen reader follows it.
    m_Text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_Text->setLineWrapMode(QTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ExplainClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_Text, 1);
    column->addWidget(buttons);
}

void TExplainPopup::Explain(const QString& title, const QString& html, const QString& plain)
{
    // A popup already open gives the keyboard back where it first came from.
    if (!isVisible())
        m_ReturnTo = QApplication::focusWidget();
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(plain);
    m_Text->setAccessibleName(title);
    m_Text->setHtml(html);
    m_Text->moveCursor(QTextCursor::Start);

    // As large as the text wants, within most of the screen, over the window in use.
    QWidget* over = m_ReturnTo != nullptr ? m_ReturnTo->window() : parentWidget();
    const QRect screen = (over != nullptr ? over->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSizeF text = m_Text->document()->size();
    const QSize wanted(static_cast<int>(text.width()) + 60, static_cast<int>(text.height()) + 90);
    resize(wanted.boundedTo(screen.size() * 4 / 5).expandedTo(QSize(240, 120)));
    if (over != nullptr) {
        QRect place(QPoint(), size());
        place.moveCenter(over->frameGeometry().center());
        move(place.topLeft());
    }
    show();
    raise();
    activateWindow();
    m_Text->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

QString TExplainPopup::Text() const { return m_Text->toPlainText(); }

void TExplainPopup::done(int result)
{
    QDialog::done(result);
    // Once the popup has gone: its going may hand the activation to another window.
    QTimer::singleShot(0, this, [back = m_ReturnTo] {
        if (back == nullptr || !back->isVisible())
            return;
        back->window()->activateWindow();
        back->setFocus(Qt::OtherFocusReason);
    });
    m_ReturnTo = nullptr;
}

} // namespace kindra
