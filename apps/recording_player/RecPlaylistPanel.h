#pragma once
// The expandable panel at the right of the recording player: a header, a body with the list of
// recordings being played (page 0) and, in the recording player proper, the bookmarks of the
// playing recording (page 1), or the "No matched item" page (2) when the page's list is empty,
// and a foot line with the number of items of the page. The lowest rows fade out under a mask
// and the video area casts a shadow onto the panel's left edge.
// The bookmark model is the player's, which fills it whether the panel exists or not.
// The body exists from construction; InitExpandPanel builds the header once (later calls change
// nothing), with the two tabs "Playlist" and "Bookmark" (PlayListTitleBtn) or with a plain
// disabled heading (the time-lapse and transaction players). The page changes only through the tabs. The receiver (the player)
// gets SlotLogThenPlayItemOnPlaylist(QModelIndex) (a row's play button or a double click),
// SlotHandleItemDeleted(QModelIndex) (a row's delete button), SlotBkmListDbClicked(QModelIndex)
// (a bookmark row's double click) and, from the bookmark rows' context menu, SlotEditBkmFromMenu()
// (one row selected) and SlotDeleteBkmFromMenu() (any), offered while the bookmark buttons are
// enabled. GUI thread only.

#include <QWidget>

class BookmarkDelegate;
class BorvEmptyWidget;
class BorvFlatButton;
class BorvListDelegate;
class BorvListView;
class BorvMultiSelectListView;
class PlayListTitleBtn;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;

class RecPlaylistPanel : public QWidget
{
    Q_OBJECT
public:
    enum PAGE : int
    {
        PAGE_PLAYLIST = 0,
        PAGE_BOOKMARK = 1,
        PAGE_EMPTY = 2,
    };

    RecPlaylistPanel(QWidget *parent, QStandardItemModel *playlist, QStandardItemModel *bookmarks,
                     BorvListDelegate *delegate, QObject *receiver);

    void InitExpandPanel(bool withTabs);
    void SetPlayListItemDeletable(bool deletable);
    void UpdateExplistIndex();
    void UpdateExpandCount();
    void RetranslateUi();
    // Clicks the bookmark tab (with tabs only).
    void ShowBookmarkPage();

    bool HasBookmarkTab() const { return m_bookmarkTab != nullptr; }
    bool IsHeaderBuilt() const { return m_headerBuilt; }
    int GetPageIndex() const { return m_pageIndex; }
    int GetShownPage() const;
    BorvListView *GetPlaylistView() const { return m_view; }
    BorvMultiSelectListView *GetBookmarkView() const { return m_bookmarkView; }
    QStandardItemModel *GetBookmarkModel() const { return m_bookmarks; }
    BookmarkDelegate *GetBookmarkDelegate() const { return m_bookmarkDelegate; }
    BorvListDelegate *GetPlaylistDelegate() const { return m_delegate; }
    QLabel *GetCountLabel() const { return m_count; }
    PlayListTitleBtn *GetPlaylistTab() const { return m_playlistTab; }
    PlayListTitleBtn *GetBookmarkTab() const { return m_bookmarkTab; }
    BorvFlatButton *GetTitleButton() const { return m_titleBtn; }
    QString GetTitleText() const;

private:
    void InitExpandBody(QObject *receiver);
    void InitExpandTitle(QWidget *title, bool withTabs);
    void InitHolder();

    QStandardItemModel *m_playlist = nullptr;
    QStandardItemModel *m_bookmarks = nullptr;
    BorvListDelegate *m_delegate = nullptr;
    BookmarkDelegate *m_bookmarkDelegate = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QStackedWidget *m_pages = nullptr;
    BorvListView *m_view = nullptr;
    BorvMultiSelectListView *m_bookmarkView = nullptr;
    BorvEmptyWidget *m_empty = nullptr;
    QLabel *m_count = nullptr;
    QButtonGroup *m_tabGroup = nullptr;
    BorvFlatButton *m_titleBtn = nullptr;
    PlayListTitleBtn *m_playlistTab = nullptr;
    PlayListTitleBtn *m_bookmarkTab = nullptr;
    int m_pageIndex = PAGE_PLAYLIST;
    bool m_deletable = false;
    bool m_headerBuilt = false;
};
