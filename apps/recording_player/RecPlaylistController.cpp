/*
 * Keeps the playlist's rows and current row apart from the panel that shows them, so playback can
 * work before the panel exists. The model, hash and selection live from construction, while header
 * and deletable rows are stored until MakePanel hands them over. Setters store first and then
 * forward to the panel if there is one. Fill and Clear replace the model and the hash together,
 * and Remove takes a row out of both.
 */
#include "apps/recording_player/RecPlaylistController.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/RecBookmarkController.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "apps/recording_player/RecPlaylistBuilder.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "skin/Skin.h"
#include "widget/itemview/BorvListView.h"

// The model comes first because the selection model is built on it. Both are children of this
// object and outlive any single filling of the playlist.
RecPlaylistController::RecPlaylistController(RecordingPlayerWidget *window) : QObject(window), m_window(window)
{
    m_model = new QStandardItemModel(this);
    m_selection = new QItemSelectionModel(m_model, this);
}

RecPlaylistPanel *RecPlaylistController::GetPanel()
{
    if (!m_panel) {
        MakePanel();
    }
    return m_panel;
}

// SetBookmarks must have been called before, since the bookmark model and button state are read
// here without a null test.
void RecPlaylistController::MakePanel()
{
    // Made hidden; it takes the place at the right of the content that it would have had from
    // the start, since nothing else is added to the content row after the window's layout.
    m_panel = new RecPlaylistPanel(m_window->GetContent(), m_model, m_bookmarks->GetModel(),
                                   m_window->CreatePlayListDelegate(), m_window);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_panel->setFixedWidth(RecPlayerSkin::Int(SKIN_MODULE::RECORDING_PLAYER,
                                              m_window->GetType() == APP_TRANSACTIONS_PLAYER
                                                  ? SKIN_RECORDING_PLAYER::TRANS_PLAYLIST_WIDTH
                                                  : SKIN_RECORDING_PLAYER::PLAYLIST_WIDTH));
    // At -1 no header was asked for yet, so none is built; a later InitHeader call then reaches
    // the panel directly.
    if (m_header >= 0) {
        m_panel->InitExpandPanel(m_header == 1);
    }
    // Also translates the panel and counts the rows of its page.
    m_panel->SetPlayListItemDeletable(m_deletable);
    m_panel->GetBookmarkDelegate()->SetBtnEnabled(m_bookmarks->AreRowButtonsEnabled());
    BorvListView *view = m_panel->GetPlaylistView();
    // The view takes over the selection model used so far, which brings the current row with it.
    // From here on CurrentIndex and the view read the same object.
    view->setSelectionModel(m_selection);
    if (QStandardItem *item = m_window->GetCurItem()) {
        view->scrollTo(item->index());
    }
    m_panel->UpdateExplistIndex();
    m_window->GetContentLayout(QBoxLayout::LeftToRight)->addWidget(m_panel);
}

void RecPlaylistController::InitHeader(bool withTabs)
{
    // The first header asked for stays, as the panel keeps the first one it builds.
    if (m_header < 0) {
        m_header = withTabs ? 1 : 0;
    }
    if (m_panel) {
        m_panel->InitExpandPanel(withTabs);
    }
}

// The flag is stored even when the panel exists, so it is at hand whichever of the two comes
// first.
void RecPlaylistController::SetDeletable(bool deletable)
{
    m_deletable = deletable;
    if (m_panel) {
        m_panel->SetPlayListItemDeletable(deletable);
    }
}

void RecPlaylistController::UpdateIndex()
{
    if (m_panel) {
        m_panel->UpdateExplistIndex();
    }
}

void RecPlaylistController::UpdateCount()
{
    if (m_panel) {
        m_panel->UpdateExpandCount();
    }
}

// Without a panel no page is open, and the playlist's model is the answer.
QStandardItemModel *RecPlaylistController::GetPageModel(QStandardItemModel *bookmarks) const
{
    return m_panel && m_panel->GetPageIndex() == RecPlaylistPanel::PAGE_BOOKMARK ? bookmarks : m_model;
}

// Build clears the model, which drops the old current row, so the new one is set only afterwards.
// If no row was playable, there is no current row and the result is 0.
int RecPlaylistController::Fill(const QItemSelectionModel *selection)
{
    const int current = RecPlaylistBuilder::Build(selection, *m_model, m_hash);
    UpdateIndex();
    if (m_model->rowCount() > 0) {
        const QModelIndex index = m_model->index(current, 0);
        if (m_panel) {
            m_panel->GetPlaylistView()->setCurrentIndex(index);
        } else if (!index.isValid() || (index.flags() & Qt::ItemIsEnabled)) {
            // What the view's setCurrentIndex does in its single-row selection.
            m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    return current;
}

QModelIndex RecPlaylistController::CurrentIndex() const
{
    return m_selection->currentIndex();
}

// Nothing is remembered without a panel: MakePanel scrolls to the window's current item itself.
void RecPlaylistController::ScrollTo(const QModelIndex &row)
{
    if (m_panel) {
        m_panel->GetPlaylistView()->scrollTo(row);
    }
}

bool RecPlaylistController::Remove(int row)
{
    // A row out of range and a row without an item both give null here, so the hash and the model
    // stay untouched.
    QStandardItem *item = row >= 0 && row < m_model->rowCount() ? m_model->item(row) : nullptr;
    if (!item) {
        return false;
    }
    // The id is read from the item, and removeRow deletes that item, so the hash entry has to go
    // first. The other way round would read a deleted item and leave its pointer in the hash.
    m_hash.remove(RecUtils::GetRecUniqueId(item));
    m_model->removeRow(row);
    if (m_panel) {
        m_panel->UpdateExpandCount();
        // The row under the pointer changed: its hover buttons follow.
        QWidget *viewport = m_panel->GetPlaylistView()->viewport();
        const QPoint at = viewport->mapFromGlobal(QCursor::pos());
        // A pointer at rest sends no move of its own. sendEvent delivers at once and takes no
        // ownership, so the event can live on the stack.
        QMouseEvent move(QEvent::MouseMove, at, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    return true;
}

QList<QString> RecPlaylistController::ApplyBookmarkPush(const Json::Value &data)
{
    // The hash leads from a pushed id to the playlist's own item without a search through the
    // rows.
    return RecUtils::UpdateRecBkmList(data, m_hash);
}

void RecPlaylistController::Clear()
{
    // Clearing the model deletes the items the hash points to, so the hash is emptied with it. The
    // panel, its header and the deletable flag stay for the next filling.
    m_model->clear();
    m_hash.clear();
}
