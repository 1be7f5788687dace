#pragma once
// The side panel with which apps manage a short list of named objects: a bar with add, delete
// and sort-menu buttons, the list (BorvAddDelListView), and an optional bottom bar with the item
// count and a refresh button. The panel adds and deletes nothing itself: it signals the buttons
// and offers the list's items and selection; the owner does the work. It keeps the list sorted
// by the role and order chosen in its sort menu, and a user's choice in that menu (never the
// owner's own SetSortRole/SetSortOrder) is saved on the server under the panel's module name
// ("BORV.Vantory.Sort" "Set"), at most one request at a time: a newer choice aborts the pending
// one. A failed save is logged; the choice on screen and in the layout store stays. In the
// decoder device's standalone mode no button is enabled and nothing is saved. GUI thread only.

#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QVector>
#include <QWidget>

#include "strings/StrTable.h"

class BorvAddDelListView;
class BorvAddDelListViewDelegate;
class BorvBaseButton;
class BorvButton;
class BorvMenuButton;
class BorvTickButton;
class ListCutNote;
class ListReplyCut;
class QLabel;
class QSortFilterProxyModel;
class QStandardItem;

class BorvAddDelGridPanel : public QWidget
{
    Q_OBJECT
public:
    using SortMenuConfig = QMap<int, QPair<StrTable::StringID, int>>;

    BorvAddDelGridPanel(QWidget *parent, bool showRowCnt, QString moduleName,
                        SortMenuConfig sortMenuConfig = GetSortMenuConfig(), bool showRefresh = false);
    ~BorvAddDelGridPanel() override;

    // Name (key 0) and creation time (key 1).
    static SortMenuConfig GetSortMenuConfig();

    void SetItem(int row, QStandardItem *item);
    void Clear();
    int GetRowCnt() const;
    // The first row in view order whose column-0 data at role equals value.
    QModelIndex GetItem(const QVariant &value, int role) const;
    BorvAddDelListView *GetListView() const { return m_pListView; }
    void SetListViewDelegate(BorvAddDelListViewDelegate *delegate);
    void SetProxyModel(QSortFilterProxyModel *proxy);
    QSortFilterProxyModel *GetProxyModel() const { return m_pProxyModel; }

    QModelIndex GetCurrentIndex() const;
    QModelIndexList GetSelectionIndexList() const;
    QList<QStandardItem *> GetSelectedItemList() const;
    void SetSelectItem(int row);
    void ClearSelection();
    bool IsListViewFocused() const;

    void SetBtnEnabled(bool add, bool del, bool sort);
    void UpdateItemCnt(int count);
    // The note above the list of what the owner's last load left out (ListReplyCut), shown of
    // it; hidden for a whole list. Null until a load is cut or refused.
    void ShowListCut(const ListReplyCut &cut, int shown);
    ListCutNote *GetCutNote() const { return m_cutNote; }
    void RetranslateUi();

    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);
    void ResetSortBtn();
    void SaveSortInfo();

    // For tests and owners that look at the controls.
    BorvButton *GetAddBtn() const { return m_pAddBtn; }
    BorvButton *GetDelBtn() const { return m_pDelBtn; }
    BorvMenuButton *GetSortBtn() const { return m_pSortBtn; }
    // The sort menu's rows are made with its menu, or when one of these asks for them.
    BorvTickButton *GetSortRoleBtn(int key) const;
    BorvTickButton *GetAscBtn() const;
    BorvTickButton *GetDescBtn() const;
    QLabel *GetRowCntLabel() const { return m_pRowCntLabel; }
    QWidget *GetBottomMask() const { return m_pBottomMask; }
    int GetPendingReqId() const { return m_ReqId; }
    // A choice made while the previous one is still being saved: it is sent once that ends.
    bool IsSaveWaiting() const { return m_blSaveWaiting; }

signals:
    void SigPressed(const QModelIndex &Index);
    void SigSelectionChanged();
    void SigAddBtnClicked();
    void SigDelBtnClicked();
    void SigRefreshBtnClicked();

public slots:
    void SlotCheckSortRoleButton(int Index);
    void SlotOrderAscending();
    void SlotOrderDescending();
    virtual void SlotUpdateBtnStatus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class SortSaveCallback;

    void InitUi();
    void InitTopBar();
    void InitListWidget();
    void InitSorting();
    // Makes the sort menu's rows once, ticked as the sort role and order stand.
    void MakeSortRows() const;
    void InitBottomBar();
    void UpdateRowCntLabel();
    void ConnectSelection();
    void SortSaveEnded(int reqId, bool ok, int code);
    bool SaveInFlight();
    void SendSortInfo();

    BorvButton *m_pAddBtn = nullptr;
    BorvButton *m_pDelBtn = nullptr;
    BorvAddDelListView *m_pListView = nullptr;
    QSortFilterProxyModel *m_pProxyModel = nullptr;
    int m_ReqId = 0;
    bool m_blSaveWaiting = false;
    QString m_ModuleName;
    QWidget *m_pTopBar = nullptr;
    QWidget *m_pBottomBar = nullptr;
    BorvMenuButton *m_pSortBtn = nullptr;
    SortMenuConfig m_SortMenuConfig;
    mutable QVector<BorvTickButton *> m_SortRoleBtns;
    mutable BorvTickButton *m_pAscBtn = nullptr;
    mutable BorvTickButton *m_pDescBtn = nullptr;
    mutable bool m_sortRowsMade = false;
    // The role row left ticked (-1: none yet): the rows' group keeps one ticked when a role
    // matches none of them, and rows made late are ticked as they would be.
    int m_tickedRoleKey = -1;
    QLabel *m_pRowCntLabel = nullptr;
    ListCutNote *m_cutNote = nullptr;
    QWidget *m_pBottomMask = nullptr;
    QWidget *m_pRefreshGroup = nullptr;
    BorvBaseButton *m_pRefreshBtn = nullptr;
    int m_ItemCnt = 0;
    bool m_blShowRowCnt;
    bool m_blShowRefresh;
};
