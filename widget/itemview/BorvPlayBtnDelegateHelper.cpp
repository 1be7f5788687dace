/*
 * Tracks the pointer over the play buttons and remembers one source cell as the playing one.
 * EditorEvent drops other events, group rows and positions off the button, then records a press,
 * toggles on the release and moves the hover. ToggleMessage writes the playing role through the
 * view's model and keeps the cell in source coordinates. PaintPlayBtn chooses its image from the
 * state these leave behind: the playing role, the pressed row and the last pointer position.
 */
#include "widget/itemview/BorvPlayBtnDelegateHelper.h"

#include <QAbstractProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvPlayBtnDelegateHelperImpl {

QString PlayPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, key);
}

// The source cell behind a view index, and its model.
QModelIndex ToSource(QAbstractItemModel *model, const QModelIndex &index)
{
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model)) {
        return proxy->mapToSource(index);
    }
    return index;
}

}  // namespace BorvPlayBtnDelegateHelperImpl

using namespace BorvPlayBtnDelegateHelperImpl;

BorvPlayBtnDelegateHelper::BorvPlayBtnDelegateHelper()
{
    // The size of this one image stands for all the button images, so centring and hit testing do
    // not depend on which is drawn.
    const QSize size = LogicalSize(LoadSkinPixmap(PlayPath(SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_NORMAL)));
    m_iconWidth = size.width();
    m_iconHeight = size.height();
}

QSize BorvPlayBtnDelegateHelper::GetIconSize() const
{
    return QSize(m_iconWidth, m_iconHeight);
}

QRect BorvPlayBtnDelegateHelper::IconRect(const QRect &cell) const
{
    return GetRectCenterAlign(cell, GetIconSize());
}

bool BorvPlayBtnDelegateHelper::IsColumnPlayable(const QAbstractItemModel *model, int column) const
{
    return model && model->headerData(column, Qt::Horizontal, BORV_ROLE_PLAY_COLUMN).toInt() ==
                        BORV_MARKER_PLAY_COLUMN;
}

void BorvPlayBtnDelegateHelper::RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const
{
    if (model && index.isValid()) {
        // Writing the opposite value makes each call a real change, so a model that reports
        // changed values alone still reports this one.
        model->setData(index, !index.data(BORV_ROLE_REPAINT).toBool(), BORV_ROLE_REPAINT);
    }
}

void BorvPlayBtnDelegateHelper::Hover(QAbstractItemModel *model, const QModelIndex &index)
{
    m_hoverRow = index.row();
    RepaintCell(model, index);
}

// Repaints the playable cells of the hovered row, then forgets the row. The index passed in may
// lie in another row: with row 3 hovered and an index in row 5, the cells of row 3 are looked up
// under that index's parent. An index without a model just resets the row.
void BorvPlayBtnDelegateHelper::ClearHover(QAbstractItemModel *model, const QModelIndex &index)
{
    if (m_hoverRow >= 0 && model && index.model()) {
        const int columns = model->columnCount();
        for (int column = 0; column < columns; ++column) {
            if (!IsColumnPlayable(model, column)) {
                continue;
            }
            const QModelIndex cell = (index.row() == m_hoverRow && index.column() == column)
                                         ? index
                                         : model->index(m_hoverRow, column, index.parent());
            if (cell.isValid()) {
                RepaintCell(model, cell);
            }
        }
    }
    m_hoverRow = -1;
}

void BorvPlayBtnDelegateHelper::EditorEvent(QEvent *event, QAbstractItemModel *model,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return;
    }
    // The group mark is read from column 0, whichever column the event is in.
    if (IsGroupItem(index.column() == 0 ? index : index.sibling(index.row(), 0))) {
        return;
    }
    // The cast relies on the type check above, which lets nothing but mouse events through.
    auto *mouse = static_cast<QMouseEvent *>(event);
    m_mouseX = qRound(mouse->localPos().x());
    m_mouseY = qRound(mouse->localPos().y());
    if (!IsColumnPlayable(model, index.column()) || !IconRect(option.rect).contains(m_mouseX, m_mouseY)) {
        // Leaving the button cancels the press, so returning to it and releasing there does not
        // toggle.
        m_pressedRow = -1;
        m_pressedColumn = -1;
        ClearHover(model, index);
        return;
    }
    // A move event reports no button, so moves skip this block and go on to the hover update.
    if (mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
            m_pressedRow = index.row();
            m_pressedColumn = index.column();
        } else if (type == QEvent::MouseButtonRelease) {
            // A press in row 3 released in row 4 toggles nothing. The second release of a double
            // click finds no pressed row either, so a double click toggles once.
            if (m_pressedRow == index.row() && m_pressedColumn == index.column()) {
                ToggleMessage(model, index);
            }
            m_pressedRow = -1;
            m_pressedColumn = -1;
        }
    }
    if (index.row() != m_hoverRow) {
        // Must come before the new row is stored, because ClearHover finds the cells to repaint
        // through m_hoverRow.
        ClearHover(model, index);
        m_hoverRow = index.row();
    }
    RepaintCell(model, index);
}

void BorvPlayBtnDelegateHelper::ToggleMessage(QAbstractItemModel *model, const QModelIndex &index)
{
    if (!model) {
        return;
    }
    // Written through the view's model but read back from the source below: if the model refuses
    // the write, no cell is remembered as playing.
    model->setData(index, !index.data(BORV_ROLE_PLAYING).toBool(), BORV_ROLE_PLAYING);
    const QModelIndex source = ToSource(model, index);
    QAbstractItemModel *sourceModel = const_cast<QAbstractItemModel *>(source.model());
    // With A playing, a click on B sets B, clears A and remembers B. A second click on B clears B,
    // skips this branch and leaves nothing remembered.
    if (m_playing.isValid() && m_playing != source) {
        const_cast<QAbstractItemModel *>(m_playing.model())->setData(m_playing, false, BORV_ROLE_PLAYING);
    }
    m_playing = QPersistentModelIndex();
    if (sourceModel && source.data(BORV_ROLE_PLAYING).toBool()) {
        m_playing = QPersistentModelIndex(source);
    }
    // Emitted last, so that a receiver already finds the new cell in GetPlayingCell.
    emit SigToggled(index);
}

void BorvPlayBtnDelegateHelper::ResetBtnStatus(QAbstractItemModel *model)
{
    Q_UNUSED(model)
    if (m_playing.isValid()) {
        const_cast<QAbstractItemModel *>(m_playing.model())->setData(m_playing, false, BORV_ROLE_PLAYING);
    }
    m_playing = QPersistentModelIndex();
}

void BorvPlayBtnDelegateHelper::PaintPlayBtn(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    const QRect icon = IconRect(rect);
    const bool pressed = index.row() == m_pressedRow;
    const bool hovered = icon.contains(m_mouseX, m_mouseY);
    int key = 0;
    if (index.data(BORV_ROLE_PLAYING).toBool()) {
        // A press takes precedence over hover. The pointer position is in the same coordinates as
        // the cell rectangle, so hover holds for the button under the pointer.
        key = pressed   ? SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_PRESS
              : hovered ? SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_HOVER
                        : SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::STOP_NORMAL;
    } else {
        key = pressed   ? SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_PRESS
              : hovered ? SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_HOVER
                        : SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_NORMAL;
    }
    painter->drawPixmap(icon.topLeft(), LoadSkinPixmap(PlayPath(key)));
}
