#pragma once
// The common part of the users app's record lists, the "List" tab (UserListWidget) and the
// "Group" tab (GroupListWidget): the app window and the controller they were made with, the
// mask signals the app window follows, the "Update Domain/LDAP Data" request (the tab's one
// request of its own: "BORV.Vantory.UserPrivilege" "UpdateDomain" v1 to the app's server,
// aborted with the tab; its reply, whatever it says, has the controller reload through
// SlotLoadAfterUpdateDomain), the failure of a change ("The operation failed." and the mask
// lifted), the windows the tab opens modal over the app window, and the helpers of the sort
// menus, the filter box and the domain-sync overlay. A subclass builds its own bar, list and
// texts. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "strings/BorvRetranslateAllChildren.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButtonBar;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvTickButton;
class Destructible;
class UserAppWidget;
class UserController;

class UserAppListTab : public QWidget, public BorvRetranslateAllChildren, public BorvHelpIndexable
{
    Q_OBJECT
public:
    ~UserAppListTab() override;

    int UpdateDomainRequestId() const { return m_domainReqId; }

signals:
    void SigMask();
    void SigUnmask();

public slots:
    void SlotUpdateDomain();
    void SlotOperationDone(bool ok);

protected:
    UserAppListTab(UserAppWidget *app, UserController *controller, QWidget *parent);

    // The app window, or the window the tab sits in when it was made without one.
    BorvBaseWindow *ModalOwner() const;
    void ShowModal(BorvBaseWindow *window) const;
    // The right side of the tab's bar: the filter box, which yields room to the buttons in a
    // narrow window up to its standard width; then the drop-down menu of the view's choices.
    static BorvFilterTextBar *AddFilterBox(BorvButtonBar *bar, LineEditVType type);
    static BorvMenuButton *AddViewMenu(BorvButtonBar *bar);
    // The ids of records, in order.
    template <typename Record>
    static QList<int> IdsOf(const QList<Record> &records)
    {
        QList<int> ids;
        for (const Record &record : records) {
            ids.append(record.Id());
        }
        return ids;
    }
    // With no record to narrow, the filter box is emptied (so that no keyword hides the records
    // that come later) and disabled.
    static void SyncFilterBox(BorvFilterTextBar *filter, bool anyRecord);
    // The domain-sync overlay over the whole tab, hidden; and shown raised or hidden.
    BorvHintPanel *MakeSyncOverlay();
    static void ShowSyncOverlay(BorvHintPanel *overlay, bool visible);
    // A sort menu's tick button and the one tick of a list that is on.
    static BorvTickButton *Tick(QObject *receiver, std::function<void()> action);
    static void CheckOnly(const QList<BorvTickButton *> &ticks, int index);

    UserAppWidget *m_app;
    UserController *m_controller;

private:
    void UpdateDomainBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    int m_domainReqId = 0;
};
