#include "widget/menu/BorvRightMenuButton.h"

#include <QCursor>
#include <QLayout>
#include <QMouseEvent>
#include <QSet>

#include "widget/menu/BorvRightMenu.h"

BorvRightMenuButton::BorvRightMenuButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
    // The menu binds itself to toggled() when made; the first check makes it and opens it.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !m_menuMade) {
            BorvRightMenu *menu = EnsureMenu();
            if (menu && isChecked() && !menu->isVisible()) {
                menu->SlotBtnChecked(true);
            }
        }
    });
}

BorvRightMenuButton::~BorvRightMenuButton()
{
    delete m_rowHolder;
}

BorvRightMenu *BorvRightMenuButton::EnsureMenu() const
{
    if (m_menuMade) {
        return m_menu;
    }
    m_menuMade = true;
    auto *self = const_cast<BorvRightMenuButton *>(this);
    m_menu = new BorvRightMenu(self);
    connect(m_menu, &BorvMenu::SigBtnClicked, self, &BorvRightMenuButton::SigNestedBtnClicked);
    if (!m_pendingRows.isEmpty()) {
        QList<QPushButton *> rows;
        QList<QPushButton *> hidden;
        for (int i = 0; i < m_pendingRows.size(); ++i) {
            QPushButton *row = m_pendingRows.at(i).data();
            // A row deleted while it waited is left out, not turned into a separator.
            if (!row && !m_pendingSeparators.at(i)) {
                continue;
            }
            rows.append(row);
            // Rows hidden since they were handed in stay hidden, as in a menu made at once.
            if (row && row->isHidden()) {
                hidden.append(row);
            }
        }
        m_pendingRows.clear();
        m_pendingSeparators.clear();
        m_menu->UpdateBtnList(rows);
        for (QPushButton *row : hidden) {
            row->hide();
        }
    }
    delete m_rowHolder;
    m_rowHolder = nullptr;
    return m_menu;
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
    return EnsureMenu();
}

BorvRightMenu *BorvRightMenuButton::MadeMenu() const
{
    return m_menu;
}

void BorvRightMenuButton::UpdateBtnList(QList<QPushButton *> list)
{
    if (m_menuMade) {
        if (m_menu) {
            m_menu->UpdateBtnList(list);
        }
        return;
    }
    // Rows left out are deleted, as the menu does; a row handed in again stays.
    for (const QPointer<QPushButton> &pending : qAsConst(m_pendingRows)) {
        if (pending && !list.contains(pending.data())) {
            pending->hide();
            pending->deleteLater();
        }
    }
    m_pendingRows.clear();
    m_pendingSeparators.clear();
    if (!m_rowHolder) {
        m_rowHolder = new QWidget;
    }
    for (QPushButton *row : list) {
        if (row) {
            // Out of the row's window, a waiting row is neither styled with it nor shown; it
            // keeps its own shown state for the menu, shown unless its owner hides it later.
            row->setParent(m_rowHolder);
            if (row->isHidden()) {
                row->show();
            }
        }
        m_pendingRows.append(row);
        m_pendingSeparators.append(row == nullptr);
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
