/*
 * Turns mouse events on a column of cards into delegate state, a right-click menu, a play signal
 * and tooltips. Moves pass the pointer position to the delegate, which asks for repaints through
 * SigUpdate. A press settles the menu first, then notes the row if it hit a play button; the
 * release compares its row with that note before SigPlay goes out. Hit tests take the card
 * rectangle from visualRect, so they share the delegate's geometry. setItemDelegate has to run
 * before hover effects can work, because the move and leave handlers skip a null m_delegate.
 */
#include "apps/alert/AlertListView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include "apps/alert/AlertListDelegate.h"
#include "skin/Skin.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/scroll/BorvFloatScrollBar.h"

namespace AlertListViewFile {

// Same numbers as ROLE_RECORDING, ROLE_PLAYABLE and ROLE_EVENT_TEXTS in AlertPanel.cpp; the two
// sets have to change together.
constexpr int kRoleRecording = 284;
constexpr int kRolePlayable = 288;
constexpr int kRoleEventTexts = 298;

int Live(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

}  // namespace AlertListViewFile

AlertListView::AlertListView(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("AlertList"));
    setStyleSheet(QStringLiteral("#AlertList{") + QStringLiteral("background-color: ") +
                  GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name() +
                  QStringLiteral("; ") + QStringLiteral(" border-style:none;}"));
    // Without tracking, moves arrive only while a button is held, and the hover frame and play
    // button would not follow the pointer.
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);

    // The menu is a child of the list's parent, so it can reach past the list's edges.
    // GetContextMenuPos relies on this parent for its coordinates.
    m_contextMenu = new BorvContextMenu(parentWidget());
    m_contextMenu->hide();
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, 0));
}

// Hides the base class's non-virtual setItemDelegate: a call through a QListView pointer would
// paint with the delegate but leave m_delegate null and SigUpdate unconnected.
void AlertListView::setItemDelegate(AlertListDelegate *delegate)
{
    QListView::setItemDelegate(delegate);
    m_delegate = delegate;
    connect(delegate, &AlertListDelegate::SigUpdate, this, QOverload<const QModelIndex &>::of(&AlertListView::update));
}

AlertListDelegate *AlertListView::GetDelegate() const
{
    return m_delegate;
}

void AlertListView::SetPlayBehavior(const QObject *receiver, const char *slot)
{
    // String-based connection: slot must come from the SLOT() macro, and a wrong name shows up
    // only as a runtime warning.
    connect(this, SIGNAL(SigPlay()), receiver, slot);
}

void AlertListView::SetSelectedBehavior(const QObject *receiver, const char *slot)
{
    connect(this, SIGNAL(SigSelected()), receiver, slot);
}

void AlertListView::AddRClickBtn(StrTable::StringID id, const char *slot, QWidget *button)
{
    m_contextMenu->AddAction(id, slot, button, parentWidget());
}

void AlertListView::ShowContextMenu()
{
    m_contextMenu->hide();
    m_contextMenu->raise();
    m_contextMenu->show();
}

void AlertListView::HideContextMenu()
{
    m_contextMenu->hide();
}

BorvContextMenu *AlertListView::GetContextMenu() const
{
    return m_contextMenu;
}

int AlertListView::GetPressedRow() const
{
    return m_pressedRow;
}

QPoint AlertListView::GetContextMenuPos(QMouseEvent *event) const
{
    using namespace AlertListViewFile;
    // With a shift of 2, a margin of 5, a host 400 wide and a menu 150 wide, a pointer at host x
    // 390 gives 388, which is capped to 400 - 150 - 5 - 2 = 243.
    const int shift = Live(SKIN_LIVEVIEW::ALERT_LIST_VIEW_MOUSE_SHIFT);
    const int margin = Live(SKIN_LIVEVIEW::ALERT_LIST_VIEW_MOUSE_MARGIN_WIDTH);
    const QPoint local = event->pos() - QPoint(shift, shift);
    QWidget *host = m_contextMenu->parentWidget();
    if (!host) {
        // A menu without a parent is a top-level window and is moved in global coordinates.
        return viewport()->mapToGlobal(local);
    }
    QPoint pos = host->mapFromGlobal(viewport()->mapToGlobal(local));
    // Pulled in from the right and bottom edges only.
    pos.setX(qMin(pos.x(), host->width() - m_contextMenu->width() - margin - shift));
    pos.setY(qMin(pos.y(), host->height() - m_contextMenu->height() - margin - shift));
    return pos;
}

void AlertListView::UpdateContextMenu(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        HideContextMenu();
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        HideContextMenu();
        return;
    }
    bool recording = false;
    // selectedRows() returns column 0 indexes, hence the sibling() call before the comparison.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    if (selected.contains(index.sibling(index.row(), 0))) {
        for (const QModelIndex &row : selected) {
            recording = recording || row.data(AlertListViewFile::kRoleRecording).toBool();
        }
    } else {
        recording = index.data(AlertListViewFile::kRoleRecording).toBool();
        // A press outside the selection moves the selection to the pressed row before SigSelected,
        // so the owner judges the row under the pointer. This happens even if the row is still
        // recording and no menu follows.
        setCurrentIndex(index);
    }
    if (recording) {
        HideContextMenu();
        return;
    }
    // The order matters: the owner sets its state buttons, UpdateActions takes them over into the
    // entries, and only then is the menu's size read for its position.
    emit SigSelected();
    m_contextMenu->UpdateActions();
    m_contextMenu->move(GetContextMenuPos(event));
    ShowContextMenu();
}

void AlertListView::UpdatePlayBtnState(const QPoint &pos)
{
    if (!m_delegate) {
        return;
    }
    const QModelIndex index = indexAt(pos);
    // State_MouseOver means on the play button, State_HasFocus elsewhere on the thumbnail,
    // State_None off it.
    QStyle::StateFlag state = QStyle::State_None;
    if (index.isValid()) {
        const QRect card = visualRect(index);
        if (AlertListDelegate::IsOnPlayButton(card, pos)) {
            state = QStyle::State_MouseOver;
        } else if (AlertListDelegate::IsOnThumbnail(card, pos)) {
            state = QStyle::State_HasFocus;
        }
    }
    if (state != m_delegate->GetPlayBtnState()) {
        m_delegate->SetPlayBtnState(state);
        if (index.isValid()) {
            update(index);
        }
    }
}

void AlertListView::mouseMoveEvent(QMouseEvent *event)
{
    UpdatePlayBtnState(event->pos());
    if (m_delegate) {
        m_delegate->SetHoverIndex(indexAt(event->pos()));
    }
    // The base class enters DragSelectingState on the first dragged move; later moves are held
    // back, so dragging does not keep extending the selection.
    if (state() != QAbstractItemView::DragSelectingState) {
        QListView::mouseMoveEvent(event);
    }
}

void AlertListView::mousePressEvent(QMouseEvent *event)
{
    UpdateContextMenu(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && AlertListDelegate::IsOnPlayButton(visualRect(index), event->pos())) {
            m_pressedRow = index.row();
        }
    }
    QListView::mousePressEvent(event);
}

void AlertListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && index.isValid()) {
        // A press on row 3's button released on row 4's gives 4 != 3: nothing plays and the
        // release goes on to the list view.
        const bool taken = AlertListDelegate::IsOnPlayButton(visualRect(index), event->pos()) &&
                           index.row() == m_pressedRow && index.data(AlertListViewFile::kRolePlayable).toBool() &&
                           state() != QAbstractItemView::DragSelectingState;
        // Reset before the signal, so GetPressedRow returns -1 inside a SigPlay handler; the
        // current index tells the row instead.
        m_pressedRow = -1;
        if (taken) {
            emit SigPlay();
            return;
        }
    }
    QListView::mouseReleaseEvent(event);
}

void AlertListView::leaveEvent(QEvent *event)
{
    if (m_delegate) {
        m_delegate->ClearBtnState();
        m_delegate->ClearHoverIndex();
    }
    QListView::leaveEvent(event);
}

bool AlertListView::viewportEvent(QEvent *event)
{
    using namespace AlertListViewFile;
    if (event->type() != QEvent::ToolTip) {
        return QListView::viewportEvent(event);
    }
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid()) {
        const QRect card = visualRect(index);
        const int padding = Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_PADDING);
        const QRect eventArea(card.left() + padding, card.top() + Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_Y),
                              card.width() - 2 * padding, Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_EVT_TYPE_H));
        const QRect upper(QPoint(card.left() + padding,
                                 card.top() + GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST,
                                                                        SKIN_BORV_LIST::ICON_PADDING_TOP)),
                          QPoint(card.right() - padding,
                                 card.bottom() - Live(SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_BOTTOM_PADDING)));
        QString tip;
        // Tested first, so the event texts win wherever the two areas overlap.
        if (eventArea.contains(help->pos())) {
            tip = index.data(kRoleEventTexts).toString();
        } else if (upper.contains(help->pos()) && !index.data(kRolePlayable).toBool()) {
            tip = StrTable::LoadStr(StrTable::event_no_event_to_play);
        }
        if (!tip.isEmpty() && model()) {
            // The base class's tooltip handling reads Qt::ToolTipRole from the model, so the text
            // for this pointer position is stored just before the event is passed on.
            model()->setData(index, tip, Qt::ToolTipRole);
            return QListView::viewportEvent(event);
        }
    }
    // No text for this spot: a tip left from another spot is hidden and the event ends here.
    QToolTip::hideText();
    event->accept();
    return true;
}

void AlertListView::SlotCursorStyle(CURSOR_TYPE CursorType)
{
    setCursor(GetCursor(CursorType));
}

void AlertListView::RetranslateUi()
{
    m_contextMenu->RetranslateUi();
}
