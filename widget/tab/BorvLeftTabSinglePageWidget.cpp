/*
 * Left tabs that report a key and leave the choice of page to their owner. A tab change only emits
 * SigTabChanged with the key stored for the button's id, and the owner answers by calling ShowPage
 * with a page it has added. Tabs and pages are therefore not matched by index, and several tabs
 * can share one page.
 */
#include "widget/tab/BorvLeftTabSinglePageWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabSplit.h"

BorvLeftTabSinglePageWidget::BorvLeftTabSinglePageWidget(QWidget *parent)
    : BorvLeftTabBase(parent, kTabBarWidth)
{
}

BorvTabButton *BorvLeftTabSinglePageWidget::AddTab(QString iconName, StrTable::StringID textId,
                                                   const QVariant &key)
{
    BorvTabButton *button = AddTabBtn(iconName, textId);
    const int id = GetButtonGroup()->id(button);
    if (id == -1) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "failed to add tab");
        return button;
    }
    m_keys.insert(id, key);
    return button;
}

void BorvLeftTabSinglePageWidget::AddSplit(StrTable::StringID textId)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(13, 0, 13, 0);
    row->addWidget(new BorvTabSplit(GetButtonColumn(), textId));
    // Captions and buttons share one layout and appear in the order of the calls, so a section's
    // caption must be added before its tabs.
    GetButtonColumnLayout()->addLayout(row);
}

void BorvLeftTabSinglePageWidget::AddPage(QWidget *page)
{
    GetTabWidgetContent()->addWidget(page);
}

void BorvLeftTabSinglePageWidget::ShowPage(QWidget *page)
{
    GetTabWidgetContent()->setCurrentWidget(page);
}

QWidget *BorvLeftTabSinglePageWidget::CurPage() const
{
    return GetTabWidgetContent()->currentWidget();
}

int BorvLeftTabSinglePageWidget::IdOfKey(const QVariant &key) const
{
    // The map runs from id to key, so finding a key means a walk through it. An unknown key gives
    // -1, for which GetTabBtn returns null and SetTabChecked does nothing.
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.value() == key) {
            return it.key();
        }
    }
    return -1;
}

BorvTabButton *BorvLeftTabSinglePageWidget::GetTabBtn(const QVariant &key) const
{
    const int id = IdOfKey(key);
    return id < 0 ? nullptr : qobject_cast<BorvTabButton *>(GetButtonGroup()->button(id));
}

void BorvLeftTabSinglePageWidget::SetTabChecked(const QVariant &key)
{
    const int id = IdOfKey(key);
    if (id >= 0) {
        SetTabChecked(id);
    }
}

void BorvLeftTabSinglePageWidget::SetTabChecked(int id)
{
    if (QAbstractButton *button = GetButtonGroup()->button(id)) {
        button->setChecked(true);
    }
    // Called even when the tab was already checked, so the owner gets the signal each time.
    SlotChangePage(id);
}

QVariant BorvLeftTabSinglePageWidget::GetCheckedId() const
{
    // With no button checked the id is -1, which AddTab never stores, so the result is an invalid
    // QVariant.
    return m_keys.value(GetButtonGroup()->checkedId());
}

void BorvLeftTabSinglePageWidget::SlotChangePage(int TabId)
{
    emit SigTabChanged(m_keys.value(TabId));
}
