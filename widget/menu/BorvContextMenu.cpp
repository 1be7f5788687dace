#include "widget/menu/BorvContextMenu.h"

#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvMenuAction.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace BorvContextMenuImpl {

int BorderWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::MENU_BORDER_WIDTH);
}

bool IsSeparator(const QWidget *widget)
{
    return qobject_cast<const BorvMenuSeparator *>(widget) != nullptr;
}

}  // namespace BorvContextMenuImpl

using namespace BorvContextMenuImpl;

BorvContextMenu::BorvContextMenu(QWidget *owner, ITEM_POLICY policy)
    : BorvFloatMenu(owner), m_policy(policy), m_owner(owner)
{
    const int border = BorderWidth();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);
    m_scrollArea = new BorvScrollArea(this, false);
    layout->addWidget(m_scrollArea);

    m_itemColumn = new QWidget(m_scrollArea);
    m_itemColumn->setObjectName(QStringLiteral("ContextMenuItems"));
    m_itemColumn->setFocusPolicy(Qt::ClickFocus);
    m_itemColumn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_scrollArea->setWidget(m_itemColumn);
    new BorvWidgetShadow(this);

    m_columnLayout = new QVBoxLayout(m_itemColumn);
    m_columnLayout->setContentsMargins(4, 6, 4, 6);
    m_columnLayout->setSpacing(0);
}

void BorvContextMenu::SetEntryMaker(std::function<void()> make)
{
    if (!m_entryMaker) {
        m_entryMaker = std::move(make);
    } else {
        m_entryMaker = [first = std::move(m_entryMaker), then = std::move(make)] {
            first();
            then();
        };
    }
    if (isVisible()) {
        MakeEntries();
        UpdateActions();
    }
}

void BorvContextMenu::MakeEntries() const
{
    if (m_entryMaker) {
        // Taken first: the maker adds entries through the calls that run it.
        const std::function<void()> make = std::move(const_cast<BorvContextMenu *>(this)->m_entryMaker);
        const_cast<BorvContextMenu *>(this)->m_entryMaker = nullptr;
        make();
    }
}

QString BorvContextMenu::IdText(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

void BorvContextMenu::Register(StrTable::StringID id, QWidget *entry)
{
    m_entries.insert(id, entry);
}

BorvAction *BorvContextMenu::SetUpAction(BorvAction *action, const char *slot, QObject *receiver)
{
    if (!receiver) {
        receiver = m_owner;
    }
    if (slot && receiver) {
        connect(action, SIGNAL(clicked()), receiver, slot);
    }
    connect(action, &QAbstractButton::clicked, this, &BorvFloatMenu::SlotHide);
    connect(action, &QAbstractButton::clicked, this, &BorvContextMenu::SigMenuItemClicked);
    m_columnLayout->addWidget(action);
    Register(action->GetStrId(), action);
    return action;
}

BorvAction *BorvContextMenu::AddAction(StrTable::StringID id, const char *slot, QWidget *reference,
                                       QObject *receiver)
{
    MakeEntries();
    return SetUpAction(new BorvAction(m_itemColumn, id, false, reference), slot, receiver);
}

BorvAction *BorvContextMenu::AddAction(StrTable::StringID id, const char *slot, std::function<bool()> predicate,
                                       QObject *receiver)
{
    MakeEntries();
    return SetUpAction(new BorvAction(m_itemColumn, id, false, std::move(predicate)), slot, receiver);
}

BorvAction *BorvContextMenu::AddAction(StrTable::StringID id, const char *slot,
                                       std::function<bool(QWidget *)> predicate, QObject *receiver)
{
    MakeEntries();
    return SetUpAction(new BorvAction(m_itemColumn, id, false, BorvAction::Predicate(std::move(predicate))), slot,
                       receiver);
}

BorvMenuAction *BorvContextMenu::AddMenuAction(StrTable::StringID id, QWidget *reference, BorvContextMenu *subMenu)
{
    MakeEntries();
    auto *action = new BorvMenuAction(m_itemColumn, id, reference, subMenu);
    connect(action, &BorvMenuAction::SigSubMenuItemClicked, this, &BorvFloatMenu::SlotHide);
    m_columnLayout->addWidget(action);
    Register(id, action);
    return action;
}

void BorvContextMenu::AddSeparator()
{
    MakeEntries();
    auto *separator = new BorvMenuSeparator(m_itemColumn);
    m_columnLayout->addWidget(separator);
    m_separators.append(separator);
}

void BorvContextMenu::RemoveAllSeparator()
{
    MakeEntries();
    const QList<QPointer<BorvMenuSeparator>> separators = m_separators;
    for (const QPointer<BorvMenuSeparator> &separator : separators) {
        RemoveWidget(separator);
    }
    m_separators.clear();
}

void BorvContextMenu::AddWidget(QWidget *widget)
{
    MakeEntries();
    if (!widget || !m_columnLayout) {
        return;
    }
    m_columnLayout->addWidget(widget);
}

void BorvContextMenu::RemoveWidget(QWidget *widget)
{
    MakeEntries();
    if (!widget || !m_columnLayout) {
        return;
    }
    m_columnLayout->removeWidget(widget);
    widget->deleteLater();
}

void BorvContextMenu::PopWidget(QWidget *widget)
{
    MakeEntries();
    if (!widget || !m_columnLayout) {
        return;
    }
    m_columnLayout->removeWidget(widget);
}

QWidget *BorvContextMenu::GetWidgetByStrId(StrTable::StringID id)
{
    MakeEntries();
    QWidget *entry = m_entries.value(id);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "StrId [%s] is not in context menu", qPrintable(IdText(id)));
    }
    return entry;
}

void BorvContextMenu::ChangeActionText(StrTable::StringID from, StrTable::StringID to)
{
    MakeEntries();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Change Text from [%s] to [%s]", qPrintable(IdText(from)),
             qPrintable(IdText(to)));
    QWidget *entry = m_entries.value(from);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Failed to get related widget by StrId [%s]",
                 qPrintable(IdText(from)));
        return;
    }
    auto *action = qobject_cast<BorvAction *>(entry);
    if (!action) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Failed to get action by StrId [%s]", qPrintable(IdText(from)));
        return;
    }
    action->SetStringId(to);
    action->RetranslateUi();
    m_entries.remove(from);
    Register(to, action);
}

void BorvContextMenu::SetActionEnabled(StrTable::StringID id, bool enabled)
{
    MakeEntries();
    QWidget *entry = GetWidgetByStrId(id);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "StrId [%s] is not in context menu", qPrintable(IdText(id)));
        return;
    }
    entry->setEnabled(enabled);
}

void BorvContextMenu::SetActionVisible(StrTable::StringID id, bool visible)
{
    MakeEntries();
    QWidget *entry = GetWidgetByStrId(id);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "StrId [%s] is not in context menu", qPrintable(IdText(id)));
        return;
    }
    if (auto *action = qobject_cast<BorvAction *>(entry)) {
        action->SetExplicitVisible(visible);
    }
    entry->setVisible(visible);
}

QList<QWidget *> BorvContextMenu::ColumnItems() const
{
    QList<QWidget *> items;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        if (QWidget *widget = m_columnLayout->itemAt(i)->widget()) {
            items.append(widget);
        }
    }
    return items;
}

QList<BorvAction *> BorvContextMenu::Actions() const
{
    return m_itemColumn->findChildren<BorvAction *>(QString(), Qt::FindDirectChildrenOnly);
}

void BorvContextMenu::UpdateSeparatorVisible()
{
    MakeEntries();
    const QList<QWidget *> items = ColumnItems();
    // A side has something when the nearest item that is not hidden is an entry.
    auto entryOnSide = [&items](int from, int step) {
        for (int i = from; i >= 0 && i < items.size(); i += step) {
            if (!items.at(i)->isHidden()) {
                return !IsSeparator(items.at(i));
            }
        }
        return false;
    };
    for (const QPointer<BorvMenuSeparator> &separator : qAsConst(m_separators)) {
        const int index = items.indexOf(separator.data());
        if (!separator || index < 0) {
            continue;
        }
        separator->setVisible(entryOnSide(index - 1, -1) && entryOnSide(index + 1, 1));
    }
    AdjustMenuSize();
}

void BorvContextMenu::AdjustMenuSize()
{
    MakeEntries();
    const QMargins m = m_columnLayout->contentsMargins();
    const int border = BorderWidth();
    int contentWidth = 0;
    int contentHeight = 0;
    for (QWidget *item : ColumnItems()) {
        if (item->isHidden()) {
            continue;
        }
        if (m_policy == ITEM_FILL_WIDTH) {
            item->setFixedWidth(width() - m.left() - m.right() - 2 * border);
        } else {
            item->adjustSize();
        }
        if (!IsSeparator(item)) {
            contentWidth = qMax(contentWidth, item->width());
        }
        contentHeight = qMin(contentHeight + item->height(), kMaxContentHeight);
    }
    setFixedSize(contentWidth + m.left() + m.right() + 2 * border,
                 contentHeight + m.top() + m.bottom() + 2 * border);
    // The entries were sized one by one: the column lays them out again across its width.
    m_columnLayout->invalidate();
}

bool BorvContextMenu::IsContentVisible()
{
    MakeEntries();
    for (BorvAction *action : Actions()) {
        if (action->IsShownOnOpen()) {
            return true;
        }
    }
    return false;
}

void BorvContextMenu::UpdateActions()
{
    MakeEntries();
    for (BorvAction *action : Actions()) {
        action->UpdateVisible();
    }
    AdjustMenuSize();
}

void BorvContextMenu::RetranslateUi()
{
    for (BorvAction *action : Actions()) {
        action->RetranslateUi();
    }
}

void BorvContextMenu::ShowByMouseEvent(QMouseEvent *event, QWidget *parent)
{
    if (!event || event->button() != Qt::RightButton) {
        return;
    }
    ShowByPos(event->screenPos().toPoint(), parent);
}

void BorvContextMenu::ShowByPos(QPoint globalPos, QWidget *parent)
{
    if (!parentWidget() && parent) {
        setParent(parent);
    }
    m_showPos = globalPos;
    // After the current event: the press that opened the menu must not close it again.
    QTimer::singleShot(0, this, &BorvContextMenu::SlotShow);
}

void BorvContextMenu::SlotShow()
{
    const Skin *skin = GetSkinInstance();
    const int shift = skin->GetInt(SKIN_MODULE::BORV_CONTEXT_MENU, SKIN_BORV_CONTEXT_MENU::MOUSE_WIDGET_SHIFT);
    const QPoint topLeft = m_showPos - QPoint(shift, shift);
    QWidget *parent = parentWidget();
    move(parent ? parent->mapFromGlobal(topLeft) : topLeft);
    UpdateActions();
    KeepInDisplay(this, skin->GetInt(SKIN_MODULE::BORV_CONTEXT_MENU, SKIN_BORV_CONTEXT_MENU::MOUSE_WIDGET_MARGIN));
    show();
}

void BorvContextMenu::show()
{
    MakeEntries();
    if (IsContentVisible()) {
        QWidget::show();
    }
    raise();
    m_columnLayout->activate();
}

void BorvContextMenu::SetMenuAction(BorvMenuAction *action)
{
    m_menuAction = action;
}

bool BorvContextMenu::IsUnderMouse(const QPoint &globalPos)
{
    if (BorvFloatMenu::IsUnderMouse(globalPos)) {
        return true;
    }
    if (m_menuAction && QRect(m_menuAction->mapToGlobal(QPoint(0, 0)), m_menuAction->size()).contains(globalPos)) {
        return true;
    }
    const auto subMenuEntries = m_itemColumn->findChildren<BorvMenuAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (BorvMenuAction *entry : subMenuEntries) {
        BorvContextMenu *subMenu = entry->GetMenu();
        if (subMenu && subMenu->isVisible() && subMenu->IsUnderMouse(globalPos)) {
            return true;
        }
    }
    return false;
}

QWidget *BorvContextMenu::GetItemColumn() const
{
    MakeEntries();
    return m_itemColumn;
}

BorvScrollArea *BorvContextMenu::GetScrollArea() const
{
    return m_scrollArea;
}

void BorvContextMenu::showEvent(QShowEvent *event)
{
    UpdateSeparatorVisible();
    AdjustMenuSize();
    adjustSize();
    BorvFloatMenu::showEvent(event);
}
