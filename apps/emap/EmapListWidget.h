#pragma once
// The list tab of the e-map app window: the e-maps of the window's server as card rows (image,
// name, format, resolution, file size), sorted by name or creation in either order and filtered
// by a keyword. From it the user adds and edits maps (the e-map editor), deletes the selected
// ones after a question, downloads one map's image, opens one in the viewer and puts maps on the
// desktop as shortcuts.
//
// Rows come from "BORV.Vantory.Emap" "List" v1 ("includeImage" true, "includeItems" false),
// read off the GUI thread (EmapListReader: bounded; the parse builds no record past kMaxMaps); a
// reply replaces every row and keeps the current map (or the one a SelectItemById asked for
// while it ran). The rows go in before their pictures: each map's image is then read at the
// row's drawn size on a pool thread, shown rows first, at most kThumbsRunning at once, and set
// on its row when read; a row gone meanwhile (a newer reply's rows replaced it) drops its
// picture. A reply's map whose image file is the one its row showed before keeps that picture
// (a reload shows no empty frames). A row whose picture is being read draws an empty frame, one whose image did not read
// the "no image" picture. The list reloads after the user's own changes (an editor's save, a delete, the page
// bar), on every pushed camera change, and on a pushed e-map change unless it reports the user's
// own last change or an older one (by its action time). A failed list says so in words (the
// rows it had stay); a refused delete shows the server's message, then the list reloads. Buttons
// follow the user's operations (EmapOper) and, for editing, the map's privilege
// (HasEmapEditPriv). Each request masks the window until the list reply is handled. GUI thread
// only.

#include <QItemSelection>
#include <QByteArray>
#include <QList>
#include <QHash>
#include <QMap>
#include <QPixmap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QThreadPool>
#include <QVector>
#include <QWidget>

#include <json/json.h>

#include "apps/emap/EmapListReader.h"
#include "widget/category/BorvCategoryPageBar.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvListView;
class BorvMenuButton;
class BorvMsgWidget;
class Destructible;
class EmapCustomShortcutCreator;
class EmapEditorWidget;
class EmapCustomShortcutLauncher;
class EmapListDelegate;
class EmapSortProxyModel;
class QAbstractButton;
class QPushButton;
class QStandardItem;
class QImage;
class QStandardItemModel;

class EmapListWidget : public QWidget
{
    Q_OBJECT
public:
    // Pictures being read at once.
    static constexpr int kThumbsRunning = 4;

    explicit EmapListWidget(QWidget *parent);
    ~EmapListWidget() override;

    void LaunchCustom(const Json::Value &shortcut);
    void RetranslateUi();

    // Makes the map's row current; kept for the list reply while a list request runs; nothing
    // while a modal window is over the app window.
    void SelectItemById(int id);
    QList<QString> GetEmapNameList() const;
    void LoadEmapList(bool resetSelection);
    void LoadEmapData(int id);
    void UpdateEditor(int id, const QImage &image, const QList<Json::Value> &items, bool hideItemName,
                      bool smallItemSize);
    // The edit editor open for a map, or null.
    EmapEditorWidget *GetEditor(int id) const;
    // The add editor last opened, or null once it closed.
    EmapEditorWidget *GetAddEditor() const;

    // ---- rules, for the tests ----
    // Editing the map of a row: a manager by operation 19, anyone else by the map's privilege.
    static bool HasEmapEditPriv(const QModelIndex &index);
    // The download's file name: the map's name and the suffix of its image file's base name,
    // made plain (DownloadInfo::CleanFileName).
    static QString DownloadFileName(const QString &name, const QString &imageFileName);
    // The ids of the indexes, in their order, joined by ",".
    static QString JoinIds(const QModelIndexList &indexes);
    // Fills a row from a read record.
    static void SetItemData(QStandardItem *item, const EmapListEntry &entry);

    // ---- parts, for the app window, the tests and the gallery ----
    BorvListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    EmapSortProxyModel *GetProxy() const { return m_proxy; }
    // What the list area shows: the list, or the category page's hint saying that there is no
    // e-map (or why none loaded), or that none matches the filter.
    enum SHOWN
    {
        SHOWN_LIST = 0,
        SHOWN_EMPTY,
        SHOWN_NO_MATCH,
    };
    SHOWN GetShown() const { return m_shown; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    BorvCategoryPage *GetPage() const { return m_page; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    EmapCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    EmapCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    // "add", "delete", "edit", "download", the sort entries "name", "creation", "ascending",
    // "descending"; null for another name.
    QAbstractButton *GetButton(const QString &name) const;
    int GetTotal() const { return m_total; }
    int GetLastActionTime() const { return m_lastActionTime; }
    int GetPendingSelection() const { return m_pendingSelection; }
    bool IsLoading() const { return m_listReqId != 0; }
    QString GetFailureText() const { return m_failureText; }
    // Pictures of the rows waiting to be read or being read.
    int GetThumbsPending() const { return m_thumbQueue.size() + m_thumbsRunning; }
    // The pool the pictures are read on (the application's when none is set), for the tests.
    void SetThumbPool(QThreadPool *pool) { m_thumbPool = pool; }

    void LoadListCallback(bool ok, const QVector<EmapListEntry> &entries, const Json::Value &reply,
                          QSharedPointer<Destructible> owner);
    void LoadDataCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void DeleteCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotAdd();
    void SlotEdit();
    void SlotDelete();
    void SlotDownload();
    void SlotConfirmDelete();
    void SlotRefresh(int ActionTime = 0);
    void SlotAutoRefresh(QString strIdList, int ActionTime = 0);
    void SlotUpdateSelectionButtonStatus(const QItemSelection &Selected, const QItemSelection &Deselected);
    void SlotPreview();
    void SlotRemoveFromMap(BorvBaseWindow *pWin);
    void SlotFilterKeyword(const QString &strKeyword);
    void SlotSortKey(int SortKey);
    void SlotSortOrder(int SortOrder);

private:
    void InitWidget();
    void InitTaskQEvent();
    void DeleteEmap();
    void UpdateEmptyStyle();
    void UpdateCurrentWidget();
    void UpdateButtonsForTotal();
    void UpdateHints();
    void Show(SHOWN shown);
    void SetCurrentById(int id);
    QModelIndex CurrentIndex() const;
    // The pictures of the entries just put in, shown rows first.
    void QueueThumbs(const QVector<EmapListEntry> &entries);
    void StartThumbs();
    void SetThumb(int generation, int row, int id, size_t key, const QImage &image);

    int m_lastActionTime = 0;
    int m_total = 0;
    int m_pendingSelection = -1;
    int m_listReqId = 0;
    bool m_everLoaded = false;
    QString m_failureText;

    BorvCategoryPage *m_page = nullptr;
    SHOWN m_shown = SHOWN_LIST;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvListView *m_listView = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    EmapListDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    EmapSortProxyModel *m_proxy = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QMap<int, QPointer<EmapEditorWidget>> m_editors;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    QList<QPushButton *> m_sortKeyEntries;
    QList<QPushButton *> m_sortOrderEntries;
    BorvFilterTextBar *m_filterBar = nullptr;
    EmapCustomShortcutCreator *m_shortcutCreator = nullptr;
    EmapCustomShortcutLauncher *m_shortcutLauncher = nullptr;
    QPointer<EmapEditorWidget> m_addEditor;
    QPointer<BorvMsgWidget> m_box;

    // The pictures: the rows of the last reply by its order, the reads waiting (that row and
    // its image file), how many run, the reply they belong to, their size and pool.
    struct ThumbAsk
    {
        int row = 0;
        int id = 0;
        size_t key = 0;
        QByteArray bytes;
    };
    struct ThumbKept
    {
        size_t key = 0;
        QPixmap picture;
    };
    // The pictures shown, by map id, with the key of the file they were read from.
    QHash<int, ThumbKept> m_thumbKept;
    QVector<QPersistentModelIndex> m_thumbRows;
    QList<ThumbAsk> m_thumbQueue;
    int m_thumbsRunning = 0;
    int m_thumbGeneration = 0;
    QSize m_thumbSize;
    QPointer<QThreadPool> m_thumbPool;
};
