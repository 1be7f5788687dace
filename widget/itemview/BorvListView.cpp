#include "widget/itemview/BorvListView.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/ItemViewUtils.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/scroll/BorvFloatScrollBar.h"
#include "widget/scroll/BorvScrollBarStyle.h"

BorvListView::BorvListView(QWidget *parent) : QListView(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);
    BorvScrollBarStyle::SetStyleWhenShown(verticalScrollBar());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, 0));
}

BorvListView::~BorvListView() = default;

void BorvListView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    if (m_pDelegate) {
        m_pDelegate->WatchModel(model);
    }
}

void BorvListView::SetItemDelegate(BorvListDelegate *delegate)
{
    BorvListDelegate *old = m_pDelegate;
    setItemDelegate(delegate);
    m_pDelegate = delegate;
    if (delegate) {
        delegate->SetListView(this);
        connect(delegate, &BorvListDelegate::SigCursorStyle, this, &BorvListView::SlotCursorStyle);
    }
    if (old && old != delegate) {
        delete old;
    }
}

QObject *BorvListView::Receiver(QObject *receiver) const
{
    return receiver ? receiver : parent();
}

void BorvListView::SetPlayBehavior(const char *slot, QObject *receiver)
{
    connect(this, SIGNAL(SigPlay(QModelIndex)), Receiver(receiver), slot);
}

void BorvListView::SetSelectedBehavior(const char *slot, QObject *receiver)
{
    connect(this, SIGNAL(SigSelected()), Receiver(receiver), slot);
}

void BorvListView::SetDblClickBehavior(const char *slot, QObject *receiver)
{
    if (m_pDelegate) {
        connect(m_pDelegate, SIGNAL(SigDoubleClicked(QModelIndex)), Receiver(receiver), slot);
    } else {
        connect(this, SIGNAL(doubleClicked(QModelIndex)), Receiver(receiver), slot);
    }
}

void BorvListView::SetExpListBehavior(const char *slot, QObject *receiver)
{
    if (!m_pDelegate) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "No BorvDelegate is assigned!");
        return;
    }
    connect(m_pDelegate, SIGNAL(SigToggleExpList(QModelIndex)), Receiver(receiver), slot);
}

void BorvListView::SetDelItemBehavior(const char *slot, QObject *receiver)
{
    if (!m_pDelegate) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "No BorvDelegate is assigned!");
        return;
    }
    connect(m_pDelegate, SIGNAL(SigDelItemClicked(QModelIndex)), Receiver(receiver), slot);
}

void BorvListView::UpdateExpList()
{
    RelayoutItem();
}

void BorvListView::RelayoutItem()
{
    scheduleDelayedItemsLayout();
    viewport()->update();
}

BorvContextMenu *BorvListView::GetContextMenu() const
{
    if (!m_contextMenuChosen) {
        auto *self = const_cast<BorvListView *>(this);
        self->m_contextMenuChosen = true;
        self->m_pContextMenu = new BorvContextMenu(self, ITEM_FIT_CONTENT);
        if (self->m_menuEntryMaker) {
            self->m_pContextMenu->SetEntryMaker(std::move(self->m_menuEntryMaker));
            self->m_menuEntryMaker = nullptr;
        }
        const QList<std::function<void(BorvContextMenu *)>> entries = std::move(self->m_pendingMenuEntries);
        self->m_pendingMenuEntries.clear();
        for (const auto &entry : entries) {
            entry(self->m_pContextMenu);
        }
    }
    return m_pContextMenu;
}

void BorvListView::SetContextMenuEntryMaker(std::function<void()> make)
{
    if (m_contextMenuChosen) {
        if (m_pContextMenu) {
            m_pContextMenu->SetEntryMaker(std::move(make));
        }
        return;
    }
    m_menuEntryMaker = std::move(make);
}

void BorvListView::OnContextMenu(std::function<void(BorvContextMenu *)> entry)
{
    if (!m_contextMenuChosen) {
        m_pendingMenuEntries.append(std::move(entry));
    } else if (m_pContextMenu) {
        entry(m_pContextMenu);
    }
}

void BorvListView::ChangeContextMenuItemText(StrTable::StringID from, StrTable::StringID to)
{
    OnContextMenu([from, to](BorvContextMenu *menu) { menu->ChangeActionText(from, to); });
}

void BorvListView::AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *widget,
                                      QObject *receiver)
{
    // Made late, an entry is what it would be in a menu made at once: a connection goes with a
    // receiver deleted since, and an entry whose reference widget is gone stays hidden.
    QPointer<QWidget> reference(widget);
    QPointer<QObject> target(receiver);
    OnContextMenu([id, slot, reference, target, hasReference = widget != nullptr,
                   hasReceiver = receiver != nullptr](BorvContextMenu *menu) {
        const char *connected = hasReceiver && !target ? nullptr : slot;
        if (hasReference && !reference) {
            menu->AddAction(id, connected, std::function<bool()>([] { return false; }), target.data());
        } else {
            menu->AddAction(id, connected, reference.data(), target.data());
        }
    });
}

void BorvListView::AddContextMenuItem(StrTable::StringID id, QAbstractButton *button)
{
    AddContextMenuItem(id, "2clicked()", static_cast<QWidget *>(button), button);
}

void BorvListView::AddContextMenuItem(StrTable::StringID id, const char *slot, std::function<bool()> enabled,
                                      QObject *receiver)
{
    QPointer<QObject> target(receiver);
    OnContextMenu([id, slot, enabled = std::move(enabled), target, hasReceiver = receiver != nullptr](
                      BorvContextMenu *menu) {
        menu->AddAction(id, hasReceiver && !target ? nullptr : slot, enabled, target.data());
    });
}

void BorvListView::AddContextMenuSeparator()
{
    OnContextMenu([](BorvContextMenu *menu) { menu->AddSeparator(); });
}

void BorvListView::SetContextMenu(BorvContextMenu *menu)
{
    if (m_pContextMenu && m_pContextMenu != menu) {
        m_pContextMenu->deleteLater();
    }
    m_pContextMenu = menu;
    m_contextMenuChosen = true;
    if (m_menuEntryMaker) {
        if (menu) {
            menu->SetEntryMaker(std::move(m_menuEntryMaker));
        }
        m_menuEntryMaker = nullptr;
    }
    // Entries asked for before went to the menu this one replaces.
    m_pendingMenuEntries.clear();
}

void BorvListView::RetranslateUi()
{
    if (m_pContextMenu) {
        m_pContextMenu->RetranslateUi();
    }
}

void BorvListView::SlotShowContextMenu(QPoint pos)
{
    if (BorvContextMenu *menu = GetContextMenu()) {
        menu->ShowByPos(mapToGlobal(pos), this);
    }
}

void BorvListView::SlotCursorStyle(CURSOR_TYPE CursorType)
{
    setCursor(GetCursor(CursorType));
}

bool BorvListView::IsWithinIconRect(QMouseEvent *event) const
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        return false;
    }
    Skin *skin = GetSkinInstance();
    const QPoint corner = visualRect(index).topLeft();
    const QRect icon(corner.x() + skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_PADDING_LEFT),
                     corner.y() + skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_PADDING_TOP),
                     skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_SNAPSHOT_WIDTH),
                     skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_SNAPSHOT_HEIGHT));
    return icon.contains(event->pos());
}

void BorvListView::mousePressEvent(QMouseEvent *event)
{
    QAbstractItemView::mousePressEvent(event);
    emit SigSelected();
    m_PressButton = event->button();
    // Only a right press opens the menu, so only one makes it.
    if (event->button() == Qt::RightButton && indexAt(event->pos()).isValid()) {
        if (BorvContextMenu *menu = GetContextMenu()) {
            menu->ShowByMouseEvent(event, this);
        }
    }
}

void BorvListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        const bool plain = m_PressButton == Qt::LeftButton &&
                           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && m_pDelegate &&
                           m_pDelegate->GetHoverIconRow() == index.row();
        if (!plain) {
            QListView::mouseReleaseEvent(event);
        } else if (m_pDelegate->IsPlayable(index)) {
            if (!KeepsSelectionOnPlay()) {
                setCurrentIndex(index);
            }
            emit SigPlay(index);
        } else {
            setCurrentIndex(index);
        }
    }
    if (m_pDelegate) {
        m_pDelegate->ClearTrackedBtnPressStatus();
    }
}

void BorvListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void BorvListView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (m_pDelegate) {
        const int hover = index.isValid() && IsWithinIconRect(event) ? index.row() : -1;
        const int old = m_pDelegate->GetHoverIconRow();
        m_pDelegate->SetHoverIconRow(hover);
        if (hover != old) {
            update(index);
        }
    }
    if (!index.isValid()) {
        setCursor(GetCursor(CURSOR_ARROW));
    } else if (QAbstractItemDelegate *delegate = itemDelegate(index)) {
        QStyleOptionViewItem option = viewOptions();
        option.rect = visualRect(index);
        delegate->editorEvent(event, model(), option, index);
    }
    if (state() == QAbstractItemView::DragSelectingState) {
        return;
    }
    QListView::mouseMoveEvent(event);
}

void BorvListView::UpdateHoverRow()
{
    if (m_pDelegate && m_pDelegate->GetHoverIndex().isValid()) {
        update(m_pDelegate->GetHoverIndex());
    }
}

void BorvListView::enterEvent(QEvent *event)
{
    if (m_pDelegate) {
        m_pDelegate->SetMouseIn(true);
    }
    QListView::enterEvent(event);
    UpdateHoverRow();
}

void BorvListView::leaveEvent(QEvent *event)
{
    if (m_pDelegate) {
        m_pDelegate->ClearTrackedBtnStatus();
        m_pDelegate->SetMouseIn(false);
        if (isVisible()) {
            UpdateHoverRow();
        }
    }
    QListView::leaveEvent(event);
}

void BorvListView::BackupSelection(int role)
{
    m_SelBackupRole = role;
    m_SelBackup.clear();
    for (const QModelIndex &index : selectedIndexes()) {
        m_SelBackup.append(index.data(role));
    }
}

void BorvListView::RestoreSelection()
{
    QAbstractItemModel *m = model();
    if (!m || m->rowCount() == 0 || !selectionModel()) {
        return;
    }
    const QItemSelection found = RowsWithKeys(m, 0, m_SelBackupRole, m_SelBackup);
    if (!found.isEmpty()) {
        selectionModel()->select(found, QItemSelectionModel::Select);
    }
    if (!selectionModel()->hasSelection()) {
        setCurrentIndex(m->index(0, 0));
    }
}

void BorvListView::SetExpandStatusBackupRole(int role)
{
    m_ExpandBackupRole = role;
}

void BorvListView::BackupExpandStatus()
{
    m_ExpandStatus.clear();
    QAbstractItemModel *m = model();
    if (!m) {
        return;
    }
    for (int row = 0; row < m->rowCount(); ++row) {
        const QModelIndex index = m->index(row, 0);
        m_ExpandStatus.insert(index.data(m_ExpandBackupRole).toInt(),
                              index.data(BorvListDelegate::kExpandedRole).toBool());
    }
}

void BorvListView::RestoreExpandStatus()
{
    QAbstractItemModel *m = model();
    if (!m) {
        return;
    }
    // Only the rows whose expansion changes are written (a row without the role reads as folded):
    // a list of thousands of rows would report each.
    for (int row = 0; row < m->rowCount(); ++row) {
        const QModelIndex index = m->index(row, 0);
        const bool expanded = m_ExpandStatus.value(index.data(m_ExpandBackupRole).toInt(), false);
        if (index.data(BorvListDelegate::kExpandedRole).toBool() != expanded) {
            m->setData(index, expanded, BorvListDelegate::kExpandedRole);
        }
    }
}
