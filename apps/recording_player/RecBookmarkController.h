#pragma once
// The bookmarks of the recording the player plays: their rows (a model of the window's own,
// which the playlist panel's bookmark tab and the hover list show), their marks on the progress
// slider, the add and edit form (RecBookmarkSettingMenu) and the hover list over a mark with
// its indicator. Rows and marks are rebuilt from the playing row's list (UpdateList), only in a
// player opened with bookmarks. Opening the form pauses playback, which goes on when the form
// closes if it played when the form opened; a time of another bookmark is refused. A bookmark
// row chosen before playback runs is sought once the focused player reports its start. The
// deletion goes to the server (RecPlayerRequests); the list changes with its push.
// The two pop-ups are made when first opened or asked for, with the playing recording and the
// row buttons' state given before. The controller works the window through its public
// operations (play state, pause and play, seek, the time display, the control states).
// GUI thread only.

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QVariant>

class QItemSelectionModel;
class QStandardItemModel;
class QWidget;
class RecBookmarkListMenu;
class RecBookmarkSettingMenu;
class RecPlayerRequests;
class RecordingPlayerWidget;

class RecBookmarkController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIndicatorWidth = 6;
    static constexpr int kIndicatorHeight = 10;
    // The colour of bookmark marks and of the mark being edited.
    static const char *MarkColor() { return "#FFE02E"; }

    // The pop-ups open from `anchor` (the bottom panel), the indicator lies on `content`; the
    // row to delete from is the playlist's current row (`selection`).
    RecBookmarkController(RecordingPlayerWidget *window, QWidget *content, QWidget *anchor,
                          QItemSelectionModel *selection, RecPlayerRequests *requests);

    QStandardItemModel *GetModel() const { return m_model; }
    // These make the pop-up when it does not exist yet.
    RecBookmarkSettingMenu *GetSettingMenu();
    RecBookmarkListMenu *GetListMenu();
    bool HasSettingMenu() const { return m_settingMenu != nullptr; }
    bool HasListMenu() const { return m_listMenu != nullptr; }
    bool IsSettingMenuShown() const;
    QWidget *GetIndicator() const { return m_indicator; }
    int GetPendingRow() const { return m_pendingRow; }
    int GetPlayStateAtMenuOpening() const { return m_playStateAtMenu; }
    // The row of the playing recording's bookmark list entry, -1 for one that has no row.
    int RowOfListIndex(int listIndex) const { return m_listIndex.indexOf(listIndex); }

    // The playlist row that plays now (its data is kept for a form made later).
    void SetRecording(const QModelIndex &row);
    void UpdateList();
    void SetRowButtonsEnabled(bool enabled);
    bool AreRowButtonsEnabled() const { return m_rowButtonsEnabled; }

    // The form for a bookmark row (of the model or the hover list), or for a new bookmark at the
    // slider's position.
    void ShowSettingMenu(const QModelIndex &row);
    void HideSettingMenu();
    void UpdateSettingTime(int second);
    void Edit(const QModelIndex &row);
    void EditFromMenu();
    void Delete(const QList<QModelIndex> &rows);
    void DeleteFromMenu();
    void Seek(const QModelIndex &row);
    void ListDoubleClicked(const QModelIndex &row);
    void PlayFromRecApp(int row);
    void ReadySeek();

    // The pointer is over mark `hovered` of the slider's marks, whose indicator is kept between
    // `left` and `right` of the content: the hover list takes the mark's span, the bookmark view
    // selects its rows and the indicator shows; the list opens when `listMayOpen`. True when it
    // opened.
    bool HoverMark(int hovered, int left, int right, bool listMayOpen);
    // The indicator hides once the pointer has left it.
    void HideIndicatorOffCursor();
    void HideIndicator();
    void HideHoverList();
    void AdjustMenuPos();
    void RetranslateUi();
    // A pooled window: the form closed, no row pending.
    void Reset();

private:
    void MakeSettingMenu();
    void MakeListMenu();
    // Waits for the focused player's end of its play job to seek to the pending row.
    void WaitForPlayerThenSeek();
    void SelectHoveredRows(bool editing);
    void ShowDeleteError(const QString &message);

    RecordingPlayerWidget *m_window = nullptr;
    QWidget *m_anchor = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    RecPlayerRequests *m_requests = nullptr;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_indicator = nullptr;
    RecBookmarkSettingMenu *m_settingMenu = nullptr;
    RecBookmarkListMenu *m_listMenu = nullptr;
    // The data of the recording the form was last given, for a form made later.
    QMap<int, QVariant> m_recData;
    bool m_recGiven = false;
    bool m_rowButtonsEnabled = false;
    int m_pendingRow = -1;
    QList<int> m_listIndex;
    int m_playStateAtMenu = 0;
    QMetaObject::Connection m_seekConnection;
};
