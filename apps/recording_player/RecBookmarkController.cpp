/*
 * Keeps the current recording's bookmarks in one model and mirrors them as marks on the progress
 * slider. UpdateList refills both from the current playlist item; the hover list reads the same
 * model through a proxy. Adding and editing pause playback while the setting menu is open and
 * resume it on hiding if it was running. A seek asked for before the player is ready is kept as a
 * row number and carried out by ReadySeek. Both menus are made on first use, so state that arrives
 * earlier is stored and handed over then.
 */
#include "apps/recording_player/RecBookmarkController.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <algorithm>
#include <limits>

#include "apps/recording/Bookmark.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BkmSortProxyModel.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecBookmarkRules.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecPlayState.h"
#include "apps/recording_player/RecPlayerRequests.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "player/BorvPlayer.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecBookmarkControllerFile {

QColor MarkColour()
{
    return QColor(QLatin1String(RecBookmarkController::MarkColor()));
}

}  // namespace RecBookmarkControllerFile
using namespace RecBookmarkControllerFile;

RecBookmarkController::RecBookmarkController(RecordingPlayerWidget *window, QWidget *content, QWidget *anchor,
                                             QItemSelectionModel *selection, RecPlayerRequests *requests)
    : QObject(window), m_window(window), m_anchor(anchor), m_selection(selection), m_requests(requests)
{
    m_model = new QStandardItemModel(this);
    m_indicator = new QWidget(content);
    m_indicator->setObjectName(QStringLiteral("RecBkmHoverIndicator"));
    m_indicator->setFixedSize(kIndicatorWidth, kIndicatorHeight);
    m_indicator->setStyleSheet(QStringLiteral(".QWidget {background-color:#FFE02E; border: 1px solid #B19600;}"));
    // The indicator lies over the slider's surroundings, and the mouse must keep reaching the
    // widgets beneath it.
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicator->setAttribute(Qt::WA_StyledBackground);
    m_indicator->hide();
    connect(requests, &RecPlayerRequests::SigBookmarkDeleteFailed, this, &RecBookmarkController::ShowDeleteError);
}

// Creates the menu when there is none. Code that only adjusts an existing menu tests m_settingMenu
// instead, so that it does not create one.
RecBookmarkSettingMenu *RecBookmarkController::GetSettingMenu()
{
    if (!m_settingMenu) {
        MakeSettingMenu();
    }
    return m_settingMenu;
}

RecBookmarkListMenu *RecBookmarkController::GetListMenu()
{
    if (!m_listMenu) {
        MakeListMenu();
    }
    return m_listMenu;
}

void RecBookmarkController::MakeSettingMenu()
{
    m_settingMenu = new RecBookmarkSettingMenu(m_anchor);
    // Tells a recording given before the menu existed, even an empty one, from none given at all.
    if (m_recGiven) {
        // The recording as it was when given, not as its row reads now.
        QStandardItemModel given;
        given.appendRow(new QStandardItem);
        // This model lives only to the end of the block, so the index is valid just for the call
        // below.
        given.setItemData(given.index(0, 0), m_recData);
        m_settingMenu->UpdateFromRec(given.index(0, 0));
    }
    // Undoes what ShowSettingMenu did to the slider: the editing mark goes and the disabled mark
    // comes back. Playback is resumed last.
    connect(m_settingMenu, &RecBookmarkSettingMenu::SigFloatMenuHide, this, [this] {
        m_window->UpdateControlStatus();
        BorvProgressSlider *slider = m_window->GetProgressSlider();
        slider->GetRectDecoration()->ClearEditingInfo();
        slider->GetRectDecoration()->EnableAllInfo();
        slider->update();
        HideSettingMenu();
    });
    connect(m_settingMenu, &RecBookmarkSettingMenu::SigUpdateBkmTime, this, &RecBookmarkController::UpdateSettingTime);
}

void RecBookmarkController::MakeListMenu()
{
    m_listMenu = new RecBookmarkListMenu(m_anchor);
    m_listMenu->SetModel(m_model);
    // Hands over the flag that SetRowButtonsEnabled stored while there was no list.
    m_listMenu->GetDelegate()->SetBtnEnabled(m_rowButtonsEnabled);
    connect(m_listMenu->GetDelegate(), &BookmarkDelegate::SigEditBookmark, this, &RecBookmarkController::Edit);
    connect(m_listMenu->GetDelegate(), &BookmarkDelegate::SigDeleteBookmark, this, &RecBookmarkController::Delete);
}

bool RecBookmarkController::IsSettingMenuShown() const
{
    // isHidden() ignores the state of parent widgets, so an open menu still counts as shown while
    // its window is not visible.
    return m_settingMenu && !m_settingMenu->isHidden();
}

void RecBookmarkController::SetRecording(const QModelIndex &row)
{
    if (m_settingMenu) {
        // An existing menu takes the row directly; otherwise a copy of its data waits for
        // MakeSettingMenu.
        m_settingMenu->UpdateFromRec(row);
    } else {
        // The playlist's rows are standard items, whose data map holds every role.
        m_recData = row.isValid() ? row.model()->itemData(row) : QMap<int, QVariant>();
        m_recGiven = true;
    }
}

void RecBookmarkController::SetRowButtonsEnabled(bool enabled)
{
    m_rowButtonsEnabled = enabled;
    if (m_window->HasPlaylistPanel()) {
        m_window->GetPlaylistPanel()->GetBookmarkDelegate()->SetBtnEnabled(enabled);
    }
    if (m_listMenu) {
        m_listMenu->GetDelegate()->SetBtnEnabled(enabled);
    }
}

void RecBookmarkController::UpdateList()
{
    // Rows, marks and list index are cleared before any check, so a window without the bookmark
    // tab or without a current item ends up with an empty list.
    m_model->removeRows(0, m_model->rowCount());
    BorvProgressSlider *slider = m_window->GetProgressSlider();
    BorvSliderRectDecoration *marks = slider->GetRectDecoration();
    marks->Reset();
    m_listIndex.clear();
    if (!m_window->HasBookmarkTab()) {
        return;
    }
    if (QStandardItem *item = m_window->GetCurItem()) {
        const qint64 start = item->data(REC_ROLE_START_TIME).toLongLong();
        qint64 length = 0;
        // A length the server gives is limited, so that its milliseconds fit.
        if (__builtin_sub_overflow(item->data(REC_ROLE_STOP_TIME).toLongLong(), start, &length)) {
            // The builtin leaves the wrapped difference in length when it overflows, so it is set
            // back to 0.
            length = 0;
        }
        // A stop before the start gives 0, and the slider's range is then left alone. The upper
        // limit times 1000 still fits in 64 bits.
        length = std::clamp<qint64>(length, 0, std::numeric_limits<int>::max());
        if (length > 0) {
            marks->SetMinMaxRange(0, length * 1000);
        }
        // Rows, marks and list index come from one call, so they describe the same set of
        // bookmarks.
        const RecBookmarkRules::Rows rows =
            RecBookmarkRules::BuildRows(item->data(REC_ROLE_BKM_LIST).toList(), start, length);
        const QColor colour = MarkColour();
        m_listIndex = rows.listIndex;
        // One insertion for all rows: the views and the hover list's filter follow it once.
        m_model->invisibleRootItem()->appendRows(rows.items);
        for (qint64 mark : rows.marks) {
            marks->SetRegionColor(mark, mark, colour);
        }
    }
    slider->update();
    m_window->UpdateExplistIndex();
}

// An invalid index means a new bookmark at the slider's position; a valid one edits that bookmark
// at its own offset.
void RecBookmarkController::ShowSettingMenu(const QModelIndex &bookmark)
{
    const int state = m_window->GetPlayState();
    if ((state != RecPlayState::PLAYING && state != RecPlayState::PAUSED) || !m_window->HasBookmarkTab()) {
        return;
    }
    QModelIndex row = bookmark;
    // Rows of the hover list belong to its proxy. They are mapped to m_model, because
    // UpdateSettingTime compares row numbers of that model.
    if (row.isValid() && m_listMenu && row.model() == m_listMenu->GetProxy()) {
        row = m_listMenu->GetProxy()->mapToSource(row);
    }
    BorvProgressSlider *slider = m_window->GetProgressSlider();
    int position = slider->value();
    const QColor colour = MarkColour();
    BorvSliderRectDecoration *marks = slider->GetRectDecoration();
    if (!row.isValid()) {
        // Bookmarks are told apart by whole seconds: at 12999 ms the position counts as second 12,
        // so a bookmark already there refuses a new one.
        if (RecBookmarkRules::FindRowAt(*m_model, position / 1000) >= 0) {
            BorvMsgWidget::ShowMsgBox(m_window, StrTable::LoadStr(StrTable::event_bookmark_same_timestamp),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
            return;
        }
    } else {
        // The bookmark's own mark gives way to the editing mark while the menu is open.
        position = row.data(BKM_ROLE_OFFSET).toInt() * 1000;
        marks->DisableInfo(position, position, colour);
    }
    marks->SetEditingInfo(position, position, colour);
    slider->update();
    GetSettingMenu();
    // Read before SlotPause, and only when the menu is not open yet. With an open menu playback is
    // already paused, and reading again would lose the fact that it has to resume.
    if (m_settingMenu->isHidden()) {
        m_playStateAtMenu = m_window->GetPlayState();
    }
    m_window->SlotPause();
    m_settingMenu->UpdateFromBookmark(row, position / 1000);
    m_settingMenu->SetVisible(true);
    m_window->UpdateControlStatus();
}

void RecBookmarkController::HideSettingMenu()
{
    if (m_playStateAtMenu == RecPlayState::PLAYING) {
        // Cleared before playing, so that a further hide does not start playback again. A
        // recording that was paused when the menu opened stays paused.
        m_playStateAtMenu = 0;
        m_window->SlotPlay();
    }
}

void RecBookmarkController::UpdateSettingTime(int second)
{
    const QModelIndex editing = GetSettingMenu()->GetEdittingBkmIndex();
    // The bookmark being edited is left out of the search, so it may return to its own second; -1
    // leaves out no row. With bookmarks at 40 and 55, editing the first accepts 40 and refuses 55.
    if (RecBookmarkRules::FindDuplicateRow(*m_model, second, editing.isValid() ? editing.row() : -1) >= 0) {
        m_settingMenu->SetInvalidDuplicateTime();
        return;
    }
    const qint64 ms = qint64(second) * 1000;
    BorvProgressSlider *slider = m_window->GetProgressSlider();
    slider->GetRectDecoration()->SetEditingInfo(ms, ms, MarkColour());
    slider->update();
    m_window->SeekRec(static_cast<int>(ms));
    m_window->UpdateTimeWidget(-1, true);
    // The picture moves to the new time but must stay still while the menu is open.
    m_window->SlotPause();
}

void RecBookmarkController::Edit(const QModelIndex &row)
{
    if (!row.isValid()) {
        return;
    }
    HideHoverList();
    // The row may come from the hover list's proxy or from the model: data() reads the same from
    // both, and ShowSettingMenu does the mapping.
    m_window->SeekRec(row.data(BKM_ROLE_OFFSET).toInt() * 1000);
    m_window->UpdateTimeWidget(-1, true);
    ShowSettingMenu(row);
}

void RecBookmarkController::EditFromMenu()
{
    BorvMultiSelectListView *view = m_window->GetPlaylistPanel()->GetBookmarkView();
    // Editing takes a single bookmark; with none or several selected nothing happens.
    if (view->selectionModel()->selectedRows().size() == 1) {
        Edit(view->currentIndex());
    }
}

void RecBookmarkController::Delete(const QList<QModelIndex> &rows)
{
    // The ids are read through data(), so rows of the proxy and of the model both work. Invalid
    // indexes are skipped, and without any id no request is made. No row is removed here.
    HideHoverList();
    QStringList ids;
    for (const QModelIndex &index : rows) {
        if (index.isValid()) {
            ids.append(QString::number(index.data(BKM_ROLE_ID).toInt()));
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    m_requests->DeleteBookmarks(ids, m_selection->currentIndex().data(REC_ROLE_PLAY_CRV_ID).toInt());
}

void RecBookmarkController::DeleteFromMenu()
{
    Delete(m_window->GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows());
}

void RecBookmarkController::ShowDeleteError(const QString &message)
{
    BorvMsgWidget::ShowMsgBox(m_window, message, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void RecBookmarkController::Seek(const QModelIndex &row)
{
    // Offsets are in seconds and the player seeks in milliseconds: 75 becomes 75000.
    m_window->SeekRec(row.data(BKM_ROLE_OFFSET).toInt() * 1000);
    m_window->UpdateControlStatus();
}

void RecBookmarkController::ListDoubleClicked(const QModelIndex &row)
{
    // Kept as a number, since a refill by UpdateList would invalidate an index. ReadySeek checks
    // it against the row count of that moment.
    m_pendingRow = row.row();
    switch (m_window->GetPlayState()) {
    case RecPlayState::PLAYING:
    case RecPlayState::PAUSED:
        Seek(row);
        break;
    case RecPlayState::STARTING:
        WaitForPlayerThenSeek();
        break;
    case RecPlayState::STOPPED:
        // The wait is set up first: a player may report at once.
        WaitForPlayerThenSeek();
        m_window->SlotPlay();
        break;
    default:
        break;
    }
}

void RecBookmarkController::PlayFromRecApp(int row)
{
    m_pendingRow = row;
    const int state = m_window->GetPlayState();
    // Seeks at once only if no player is still pending; otherwise it waits. Unlike
    // ListDoubleClicked, it does not start a stopped recording.
    if ((state == RecPlayState::PLAYING || state == RecPlayState::PAUSED) && m_window->GetPendingPlayerCount() == 0) {
        ReadySeek();
        return;
    }
    WaitForPlayerThenSeek();
}

void RecBookmarkController::WaitForPlayerThenSeek()
{
    // An earlier wait is dropped, so a single report leads to a single seek. Without a focus
    // player no new wait is set up.
    disconnect(m_seekConnection);
    if (BorvPlayer *player = m_window->FocusPlayer()) {
        m_seekConnection = connect(player, &BorvPlayer::SigPlayVideoDone, this, &RecBookmarkController::ReadySeek,
                                   Qt::UniqueConnection);
    }
}

void RecBookmarkController::ReadySeek()
{
    // The wait is for one report; left connected, each later one would jump to the bookmark again.
    disconnect(m_seekConnection);
    // Covers -1, set by Reset, as well as a list that has become shorter in the meantime.
    if (m_pendingRow < 0 || m_pendingRow >= m_model->rowCount()) {
        return;
    }
    const QModelIndex index = m_model->index(m_pendingRow, 0);
    BorvMultiSelectListView *view = m_window->GetPlaylistPanel()->GetBookmarkView();
    view->clearSelection();
    view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->scrollTo(index, QAbstractItemView::PositionAtTop);
    Seek(index);
}

// Moves the indicator to the hovered mark, selects the matching bookmarks and returns whether the
// hover list was opened.
bool RecBookmarkController::HoverMark(int hovered, int left, int right, bool listMayOpen)
{
    BorvProgressSlider *slider = m_window->GetProgressSlider();
    QWidget *content = m_indicator->parentWidget();
    QList<BorvSliderRectDecoration::RectDecorationInfo> &marks = slider->GetRectDecoration()->GetDecorationRectList();
    const BorvSliderRectDecoration::RectDecorationInfo &mark = marks.at(hovered);
    // An entry must follow the hovered one, as at() accepts no index past the end. Values of 12000
    // and 15000 ms give the range 12 to 15. The call also creates the list, which is used directly
    // further down.
    GetListMenu()->SetOffsetRange(static_cast<int>(mark.value / 1000),
                                  static_cast<int>(marks.at(hovered + 1).value / 1000));
    // Has to follow SetOffsetRange, because it reads the rows that the list's filter lets through.
    SelectHoveredRows(mark.editing);
    // mapTo() requires content to be an ancestor of the slider. The anchor below is reached
    // through global coordinates instead.
    const QPoint corner = slider->mapTo(content, mark.rect.bottomLeft());
    // The left limit is applied last, so it wins when the space is narrower than the indicator.
    const int x = std::max(left, std::min(corner.x() - 1, right - kIndicatorWidth));
    // bottom() is the last row inside the slider, hence the + 1. The indicator's lower edge then
    // meets the top of the slider's empty area.
    const int y = slider->geometry().bottom() + 1 - slider->GetEmptyAreaHeight() - kIndicatorHeight;
    m_indicator->move(x, y);
    m_indicator->show();
    m_indicator->raise();
    if (!listMayOpen) {
        return false;
    }
    const QPoint topRight = m_anchor->mapFromGlobal(slider->mapToGlobal(mark.rect.topRight()));
    m_listMenu->AdjustPos(topRight);
    m_listMenu->SetVisible(true);
    m_listMenu->raise();
    m_listMenu->StartHideTimer();
    return true;
}

void RecBookmarkController::SelectHoveredRows(bool editing)
{
    const QList<QModelIndex> rows = RecBookmarkRules::HoverSelection(
        m_listMenu ? m_listMenu->GetFilteredSourceIndexList() : QList<QModelIndex>(),
        m_settingMenu ? m_settingMenu->GetEdittingBkmIndex() : QModelIndex(), editing);
    // With nothing to select, the view keeps its present selection.
    if (rows.isEmpty() || m_model->rowCount() == 0) {
        return;
    }
    BorvMultiSelectListView *view = m_window->GetPlaylistPanel()->GetBookmarkView();
    // Gathered first and applied in one call, so the old selection is replaced in a single change.
    QItemSelection selection;
    for (const QModelIndex &index : rows) {
        selection.select(index, index);
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(rows.first(), QAbstractItemView::PositionAtTop);
}

void RecBookmarkController::HideIndicatorOffCursor()
{
    if (m_indicator->isHidden()) {
        return;
    }
    const QRect area(m_indicator->mapToGlobal(QPoint(0, 0)), m_indicator->size());
    // The indicator receives no mouse events, so it cannot notice the cursor leaving; the global
    // cursor position is compared instead.
    if (!area.contains(QCursor::pos())) {
        m_indicator->hide();
    }
}

void RecBookmarkController::HideIndicator()
{
    m_indicator->hide();
}

void RecBookmarkController::HideHoverList()
{
    if (m_listMenu) {
        m_listMenu->SetVisible(false);
    }
}

void RecBookmarkController::AdjustMenuPos()
{
    if (m_settingMenu) {
        m_settingMenu->AdjustPos();
    }
}

void RecBookmarkController::RetranslateUi()
{
    if (m_settingMenu) {
        m_settingMenu->RetranslateUi();
    }
}

void RecBookmarkController::Reset()
{
    if (m_settingMenu) {
        m_settingMenu->SetVisible(false);
    }
    // Forgets the waiting seek together with its connection, so a later report from a player does
    // not jump to a row chosen earlier.
    m_pendingRow = -1;
    disconnect(m_seekConnection);
}
