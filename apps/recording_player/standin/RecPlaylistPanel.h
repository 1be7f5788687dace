#pragma once
// STAND-IN: the recording player's playlist panel until the expandable playlist panel lands
// (replaced by the real panel of the player window: two header forms with the bookmark tab, page
// switching, the bottom fade and the shadow, and the window widening by the panel's width). Here
// the panel holds a plain title, the playlist view with the recording player's row delegate (its
// play button and double click play the row, its delete button removes it), the "No matched item"
// page for an empty playlist and the item count; the bookmark model stays empty. The window
// shows and hides it with its playlist button. GUI thread only.

#include <QWidget>

class BorvEmptyWidget;
class BorvFlatButton;
class BorvListDelegate;
class BorvListView;
class QLabel;
class QStackedWidget;
class QStandardItemModel;

class RecPlaylistPanel : public QWidget
{
    Q_OBJECT
public:
    // The receiver gets SlotLogThenPlayItemOnPlaylist(QModelIndex) and
    // SlotHandleItemDeleted(QModelIndex).
    RecPlaylistPanel(QWidget *parent, QStandardItemModel *playlist, BorvListDelegate *delegate, QObject *receiver);

    void InitExpandPanel(bool withTabs);
    void SetPlayListItemDeletable(bool deletable);
    void UpdateExplistIndex();
    void UpdateExpandCount();
    void RetranslateUi();

    bool HasBookmarkTab() const { return m_withTabs; }
    int GetPageIndex() const { return 0; }
    BorvListView *GetPlaylistView() const { return m_view; }
    QStandardItemModel *GetBookmarkModel() const { return m_bookmarks; }
    QLabel *GetCountLabel() const { return m_count; }
    QString GetTitleText() const;

private:
    QStandardItemModel *m_playlist = nullptr;
    QStandardItemModel *m_bookmarks = nullptr;
    BorvListDelegate *m_delegate = nullptr;
    BorvFlatButton *m_title = nullptr;
    QStackedWidget *m_pages = nullptr;
    BorvListView *m_view = nullptr;
    BorvEmptyWidget *m_empty = nullptr;
    QLabel *m_count = nullptr;
    bool m_withTabs = false;
    bool m_deletable = false;
};
