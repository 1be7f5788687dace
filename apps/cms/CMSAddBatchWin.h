#pragma once
// "Batch Add Server Wizard": adds several found servers to the central-management host at once. It
// searches the host's network on opening and lists the found servers in the batch form of the
// search table; the user ticks servers, gives them an account and names ("Edit" for one, "Edit
// Batch" for all addable ones), may switch central management on for a server that has it off, and
// presses OK. OK checks the ticked rows the table shows (rows the filter hides are neither checked
// nor added): no ticked row, or a name the system has, is said in the status line with the table
// focused (on the first such name); then it sends one "SlavecrvWizard" "Save" per server
// ("adminPasswd" sent encrypted), all at once, tied by a request group. Each server whose Save
// succeeded becomes an added row, so that the next OK does not send it again. Once the last reply
// is in, a batch with failures says so in one box (BatchFailureText: the host's error text of a
// lone failure, else each failed server's name with its error text, in the order sent) and the
// window stays; SigSaveSuccess and closing follow a batch without failures. Deletes itself when
// closed. GUI thread only.

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvWindow.h"

class AddBatchEditWin;
class AddBatchEditWizard;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class CMSPageMgr;
class CMSSearchTable;
class EnableCMSWin;
class QModelIndex;
class QPushButton;
class QStackedLayout;

class CMSAddBatchWin : public BorvWindow
{
    Q_OBJECT
public:
    CMSAddBatchWin(int slaveMode, const Json::Value &listData);

    // The parameters of the Save request for one server.
    Json::Value SaveParams(const CrvRecord &record) const;
    void SlotAddOneDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    CMSSearchTable *GetTable() const { return m_table; }
    CMSPageMgr *GetPageMgr() const { return m_pageMgr; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QStackedLayout *GetStack() const { return m_stack; }
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    QPushButton *GetEditEntry() const { return m_editEntry; }
    QPushButton *GetEditBatchEntry() const { return m_editBatchEntry; }
    bool HasError() const { return !m_failed.isEmpty(); }
    // The one message of a batch's failures: each entry a server's name and the host's error
    // text for it, in the order sent; one entry gives its text alone. Rich text (the box's):
    // names and texts are escaped.
    static QString BatchFailureText(const QList<QPair<QString, QString>> &failures);
    // The windows opened last (null once closed).
    AddBatchEditWin *GetEditWin() const;
    AddBatchEditWizard *GetEditWizard() const;
    EnableCMSWin *GetEnableWin() const;

signals:
    void SigSaveSuccess();

public slots:
    void SlotRefresh();
    void SlotCheckAddBatch();
    void SlotEdit();
    void SlotEditBatch();
    void SlotCheckEnableCMS(const QModelIndex &Index);
    void SlotSearchStopped();
    void SlotUpdateStackLayout();
    void SlotUpdateEditBtnStatus();
    void SlotAddBatchDone();

private:
    void InitUi();
    void InitButtonBar();
    void InitSearchContent();
    void InitBottomBar();
    void StartSearch();
    void OpenEnableCMSWin();
    void AddBatch(const QList<CrvRecord> &records);
    // A refused OK: text in the status line and beside the table, focused on the name of row (a
    // row of the table's own model; -1 none).
    void Refuse(const QString &text, int row);

    int m_slaveMode = 0;
    Json::Value m_listData;
    CMSPageMgr *m_pageMgr = nullptr;
    CMSSearchTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    QPushButton *m_editEntry = nullptr;
    QPushButton *m_editBatchEntry = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    // The servers of the running batch by address and port, to mark each one added, the order
    // they were sent in and the error texts of those that failed.
    QHash<QString, CrvRecord> m_sent;
    QStringList m_sentOrder;
    QHash<QString, QString> m_failed;
    QPointer<AddBatchEditWin> m_editWin;
    QPointer<AddBatchEditWizard> m_editWizard;
    QPointer<EnableCMSWin> m_enableWin;
};
