#pragma once
// The common part of the IP speaker app's tabs that list what the host holds in one "Enum" reply
// (the broadcast tasks, IpSpeakerBroadcastWidget; the speaker groups, IpSpeakerGrpListWidget):
// a button bar with Add, Delete and Edit (for a manager), the card rows in a multi-select list
// view (the subclass's painter), a page bar that shows the count and whose buttons reload the
// same list, and a hint in the list's place when there is no row (its "#Add" link adds), the bar
// and the page bar staying in sight (a category page holds the list).
//
// SlotLoadList masks the app window (SigMaskAll) and sends "Enum" v1 to the host; the reply is
// written to the journal and handed to the subclass's OnListReply, which builds the rows
// (BeginRows and ShowRows around them: the selection kept by id) and ends with EndLoad (the mask
// lifted, painting resumed). Delete asks first, then masks and sends "Delete" with the selected
// ids joined by "," under the subclass's key; a refusal lifts the mask, is written to the journal
// and says the server's reason in a box; the list reloads either way. GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/window/BorvMsgWidget.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvListDelegate;

class BorvMultiSelectListView;
class Destructible;
class QStandardItemModel;

class IpSpeakerHostListTab : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    // The app window's tab click.
    void Refresh();

    // The parts, for the app window, the tests and the gallery.
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    bool IsHintShown() const;
    QString GetHintText() const;
    // The ids of the selected rows, in the order the selection lists them.
    QList<int> GetSelectedIds() const;
    int GetLoadCount() const { return m_loadCount; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }

signals:
    void SigMaskAll();
    void SigUnmaskAll();

public slots:
    void SlotLoadList();
    void SlotDelete();
    virtual void SlotAdd() = 0;
    virtual void SlotEdit() = 0;
    virtual void SlotUpdateBtnStatus() = 0;

protected:
    struct Family
    {
        const char *api;
        // The parameter "Delete" sends the ids in.
        const char *deleteKey;
        // The row role of a record's id.
        int idRole;
    };

    IpSpeakerHostListTab(const Family &family, QWidget *parent);

    // Builds the bar with its three buttons, the list view with the painter, the page bar, the
    // hint and the stack, in one column. The buttons take the texts, the hint its icon and link.
    void InitFrame(BorvListDelegate *delegate, bool iconBorder, const QString &listName);
    // Runs before each "Enum" is sent.
    virtual void BeforeLoad() {}
    virtual void OnListReply(bool success, const Json::Value &data) = 0;
    // The rows are about to be rebuilt: the selection saved, the list not painted, no row left.
    void BeginRows();
    // The rows are built: the list or the hint, the count, the buttons.
    void ShowRows(int count);
    void EndLoad();
    void SetHintText(const QString &text);
    // A change's reply: written to the journal ("<back>jsonResp:..."); a refusal lifts the mask,
    // writes the failure line at the level given and says the server's reason in a box; the list
    // reloads either way (its reply lifts the mask).
    void ChangeBack(bool success, const Json::Value &data, const char *backLine, int failLevel,
                    const char *failLine);
    void SetLastMessage(BorvMsgWidget *box) { m_lastMsg = box; }
    QWidget *ListPage() const;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;

private:
    void DoSendDeleteWebApi();
    void LoadListBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DeleteBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    Family m_family;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    int m_loadCount = 0;
};
