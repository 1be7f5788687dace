#include "widget/BorvRightMenuButton.h"

#include <QCursor>
#include <QLayout>
#include <QMouseEvent>

#include "widget/BorvRightMenu.h"

BorvRightMenuButton::BorvRightMenuButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
    m_menu = new BorvRightMenu(this);
}

void BorvRightMenuButton::ShowMenu()
{
    setChecked(true);
}

void BorvRightMenuButton::HideMenu()
{
    setChecked(false);
}

BorvRightMenu *BorvRightMenuButton::GetMenu() const
{
    return m_menu;
}

void BorvRightMenuButton::UpdateBtnList(QList<QPushButton *> list)
{
    if (m_menu) {
        m_menu->UpdateBtnList(list);
    }
}

void BorvRightMenuButton::RetranslateUi()
{
}

void BorvRightMenuButton::enterEvent(QEvent *event)
{
    if (QWidget *parent = parentWidget(); parent && parent->layout()) {
        QLayout *layout = parent->layout();
        for (int i = 0; i < layout->count(); ++i) {
            auto *sibling = qobject_cast<BorvRightMenuButton *>(layout->itemAt(i)->widget());
            if (sibling && sibling != this) {
                sibling->HideMenu();
            }
        }
    }
    if (isEnabled()) {
        ShowMenu();
    }
    BorvBaseButton::enterEvent(event);
}

void BorvRightMenuButton::leaveEvent(QEvent *event)
{
    if (m_menu) {
        QWidget *menuParent = m_menu->parentWidget();
        const QPoint cursor = menuParent ? menuParent->mapFromGlobal(QCursor::pos()) : QCursor::pos();
        if (!m_menu->geometry().contains(cursor)) {
            HideMenu();
        }
    }
    BorvBaseButton::leaveEvent(event);
}

void BorvRightMenuButton::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}
