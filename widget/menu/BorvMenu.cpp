#include "widget/menu/BorvMenu.h"

#include <QCursor>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace BorvMenuFile {

int BorderWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::MENU_BORDER_WIDTH);
}

}  // namespace BorvMenuFile

BorvMenu::BorvMenu(QWidget *dependent) : BorvFloatMenu(dependent)
{
    const int border = BorvMenuFile::BorderWidth();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);
    m_scrollArea = new BorvScrollArea(this, false);
    layout->addWidget(m_scrollArea);

    m_column = new QWidget(m_scrollArea->viewport());
    m_column->setObjectName(QStringLiteral("MenuButtonColumn"));
    m_column->setFocusPolicy(Qt::ClickFocus);
    m_column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setSpacing(0);
    m_columnLayout->setContentsMargins(5, 4, 5, 4);
    m_scrollArea->setWidget(m_column);
    new BorvWidgetShadow(this);
}

void BorvMenu::UpdateBtnList(QList<QPushButton *> buttons)
{
    // A row handed in again stays alive: only rows that leave the menu are deleted.
    QSet<QWidget *> kept;
    for (QPushButton *button : buttons) {
        kept.insert(button);
    }
    while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
        if (QWidget *widget = item->widget(); widget && !kept.contains(widget)) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }

    const int fontSize = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    for (QPushButton *button : buttons) {
        if (!button) {
            m_columnLayout->addWidget(new BorvMenuSeparator(m_column));
            continue;
        }
        if (qobject_cast<BorvMenuSeparator *>(button)) {
            button->setParent(m_column);
            m_columnLayout->addWidget(button);
            continue;
        }
        QFont f = button->font();
        f.setPixelSize(fontSize);
        button->setFont(f);
        button->setCursor(GetCursor(CURSOR_POINTING_HAND));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setParent(m_column);
        m_columnLayout->addWidget(button);
        // Moved into a hidden column, a row the caller did not hide shows with the column; an
        // explicit show here would polish it now, whether the menu ever opens or not.
        if (button->isHidden()) {
            button->show();
        }
        connect(button, &QAbstractButton::clicked, this, &BorvMenu::SlotBtnClicked, Qt::UniqueConnection);
        // A click in a row's nested menu closes this one too; the nested menu may not be made yet.
        if (auto *rightButton = qobject_cast<BorvRightMenuButton *>(button)) {
            connect(rightButton, &BorvRightMenuButton::SigNestedBtnClicked, this, &BorvFloatMenu::SlotHide,
                    Qt::UniqueConnection);
        }
    }
    if (isVisible()) {
        AdjustPos();
    }
}

void BorvMenu::SetAlignDependWidgetWidth(bool align)
{
    m_alignDependWidth = align;
}

bool BorvMenu::IsEmpty() const
{
    return m_columnLayout->count() == 0;
}

QList<QPushButton *> BorvMenu::GetButtons() const
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        if (auto *button = qobject_cast<QPushButton *>(m_columnLayout->itemAt(i)->widget())) {
            buttons.append(button);
        }
    }
    return buttons;
}

void BorvMenu::ResizeMenu()
{
    const int border = BorvMenuFile::BorderWidth();
    m_column->adjustSize();
    resize(m_column->width() + 2 * border, m_column->height() + 2 * border);
}

void BorvMenu::AdjustPos()
{
    if (m_alignDependWidth) {
        if (QWidget *anchor = GetAnchorWidget()) {
            m_column->setMinimumWidth(anchor->width() - 2 * BorvMenuFile::BorderWidth());
        }
    }
    ResizeMenu();
    BorvFloatMenu::AdjustPos();
}

bool BorvMenu::IsUnderMouse(const QPoint &globalPos)
{
    if (BorvFloatMenu::IsUnderMouse(globalPos)) {
        return true;
    }
    for (QPushButton *button : GetButtons()) {
        auto *rightButton = qobject_cast<BorvRightMenuButton *>(button);
        BorvRightMenu *subMenu = rightButton ? rightButton->MadeMenu() : nullptr;
        if (subMenu && subMenu->isVisible() && subMenu->IsUnderMouse(globalPos)) {
            return true;
        }
    }
    return false;
}

void BorvMenu::SlotBtnClicked()
{
    SetVisible(false);
    emit SigBtnClicked();
}

void BorvMenu::enterEvent(QEvent *event)
{
    // Coming back into the menu from a nested menu closes every nested menu but the one of the
    // row under the cursor.
    for (QPushButton *button : GetButtons()) {
        auto *rightButton = qobject_cast<BorvRightMenuButton *>(button);
        if (rightButton && !rightButton->rect().contains(rightButton->mapFromGlobal(QCursor::pos()))) {
            rightButton->HideMenu();
        }
    }
    BorvFloatMenu::enterEvent(event);
}
