/*
 * Builds a small titled window around one wrapped text label and a Close button; the text is kept
 * in the label itself.
 */
#include "apps/notification/standin/NotifyStandInWindow.h"

#include <QLabel>

#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"

NotifyStandInWindow::NotifyStandInWindow(const QString &title, const QString &text) : m_text(new QLabel(text, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(title);
    setMinimumSize(480, 240);
    m_text->setWordWrap(true);
    m_text->setMargin(20);
    AddContent(m_text);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    // The window deletes itself on close, so callers must not keep a plain pointer.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

QString NotifyStandInWindow::GetText() const
{
    return m_text->text();
}
