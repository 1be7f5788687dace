#include "widget/BorvRightMenuButton.h"

#include <QCursor>
#include <QLayout>
#include <QMouseEvent>
#include <QSet>

#include "widget/BorvRightMenu.h"

BorvRightMenuButton::BorvRightMenuButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_menuMade) {
            // The menu follows the row's checked state from now on; this opening it takes here.
            EnsureMenu()->setVisible(true);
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
    m_menu = new BorvRightMenu(const_cast<BorvRightMenuButton *>(this));
    if (!m_pendingRows.isEmpty()) {
        QList<QPushButton *> rows;
        QList<QPushButton *> hidden;
        for (int i = 0; i < m_pendingRows.size(); ++i) {
            QPushButton *row = m_pendingRows.at(i).data();
            // A row deleted while it waited is left out, not turned into a separator.
            if (m_pendingSeparators.at(i) || row) {
                rows.append(row);
            }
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

void BorvRightMenuButton::UpdateBtnList(QList<QPushButton *> list)
{
    if (m_menuMade) {
        if (m_menu) {
            m_menu->UpdateBtnList(list);
        }
        return;
    }
    // Rows left out are deleted, as the menu does.
    QSet<QPushButton *> kept;
    for (QPushButton *row : list) {
        kept.insert(row);
    }
    for (const QPointer<QPushButton> &row : qAsConst(m_pendingRows)) {
        if (row && !kept.contains(row.data())) {
            row->hide();
            row->deleteLater();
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
        m_pendingRows.append(QPointer<QPushButton>(row));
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
