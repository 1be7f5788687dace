#pragma once
// The recording player's playlist: the copy of the rows chosen in another app's list (a model
// of the window's own, with a hash from each row's unique id for the pushed bookmark updates)
// and the playlist panel at the right of the window that shows it. The panel is made when the
// playlist button opens it or a getter asks for it, and takes what it was given before: the
// header (with the bookmark tab, or a plain heading; the first one asked for stays), deletable
// rows, the bookmark rows' buttons and the current row, which the window's selection model
// keeps, so that it follows the rows before the panel exists as it does in the view. Rows are
// played, deleted and their bookmarks acted on by the window, the panel's receiver.
// GUI thread only.

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QString>

namespace Json {
class Value;
}
class QItemSelectionModel;
class QStandardItem;
class QStandardItemModel;
class RecBookmarkController;
class RecPlaylistPanel;
class RecordingPlayerWidget;

class RecPlaylistController : public QObject
{
    Q_OBJECT
public:
    explicit RecPlaylistController(RecordingPlayerWidget *window);
    // The bookmarks the panel's bookmark page shows (made after the playlist).
    void SetBookmarks(RecBookmarkController *bookmarks) { m_bookmarks = bookmarks; }

    QStandardItemModel *GetModel() const { return m_model; }
    QItemSelectionModel *GetSelection() const { return m_selection; }
    // The panel, made now when it does not exist yet.
    RecPlaylistPanel *GetPanel();
    bool HasPanel() const { return m_panel != nullptr; }

    void InitHeader(bool withTabs);
    bool HasBookmarkTab() const { return m_header == 1; }
    void SetDeletable(bool deletable);
    void UpdateIndex();
    void UpdateCount();
    // The model of the page the panel shows: the bookmarks' on the bookmark page.
    QStandardItemModel *GetPageModel(QStandardItemModel *bookmarks) const;

    // Fills the playlist from another list's selection (RecPlaylistBuilder) and makes its current
    // row the current one: the row returned.
    int Fill(const QItemSelectionModel *selection);
    // The playlist view's current row.
    QModelIndex CurrentIndex() const;
    void ScrollTo(const QModelIndex &row);
    // Removes a row; false when there is no such row.
    bool Remove(int row);
    // The unique ids of the rows whose bookmarks a "bookmarkUpdate" push changed.
    QList<QString> ApplyBookmarkPush(const Json::Value &data);
    void Clear();

private:
    void MakePanel();

    RecordingPlayerWidget *m_window = nullptr;
    RecBookmarkController *m_bookmarks = nullptr;
    QStandardItemModel *m_model = nullptr;
    QHash<QString, QStandardItem *> m_hash;
    QItemSelectionModel *m_selection = nullptr;
    RecPlaylistPanel *m_panel = nullptr;
    // What the panel was given before it exists: its header (-1 none asked for yet, 0 a plain
    // heading, 1 the tabs) and deletable rows.
    int m_header = -1;
    bool m_deletable = false;
};
