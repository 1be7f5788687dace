#pragma once
// The connected clients of a server as a table (name, type, address, user, sign-in time, version;
// one row per login record of "BORV.Vantory.Info" "GetLoginInfo", in reply order) with "Kill
// Connection" above it and a page bar below, on a category page: "No connected clients." takes
// only the empty table's place, the buttons (disabled) and the page bar's Refresh stay.
//
// Loads on its first show, on the page bar's buttons, after each kill request and, for the
// server signed in to (id 0), on each "clientUpdate" push. A failed load keeps the rows. The
// selection survives a reload by connection id. Kill Connection (administrators only, one row or
// more) always asks first, naming whose connections end (ClientListRules::KillQuestion), then
// sends "KillSession" for the selected ids with "blKillSameLoginInfoSess" true; a refusal is shown
// with the server's error text. Edit (administrators, one row of a type that can be configured)
// opens the remote edit window of that connection modal over the app; it reloads its layouts on
// each reload of the list. Update Firmware (administrators, one decoder-device row) opens the
// firmware wizard of that device. A load empties the table in one reset and its rows go in
// kFillStepRows a turn of the event loop, the first step in the reply's own turn; the selection
// is restored and the old rows are freed off this thread when the last are in. The row at the top
// of the view before the reload comes back to the top, as far scrolled past as before, in the step
// that puts it in; when it is gone, the old scroll value holds (at most the end of the list).
// GUI thread only.

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

#include <json/value.h>

#include "apps/client/ClientListModel.h"
#include "webapi/WebSocketUtils.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMsgWidget;
class BorvTable;
class BorvWebApiStore;
class Destructible;
class Record;
class DateTimeTexts;
class RemoteEditWin;
class RowsByTurns;
class ViewPlaceKeeper;

class ClientListWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    enum COLUMN
    {
        COL_NAME = 0,
        COL_TYPE = 1,
        COL_IP = 2,
        COL_USER = 3,
        COL_TIME = 4,
        COL_VERSION = 5,
        COL_COUNT = 6,
    };
    // Roles of the name column.
    static constexpr int kIdRole = ClientListModel::kIdRole;
    static constexpr int kUserRole = ClientListModel::kUserRole;
    static constexpr int kTypeRole = ClientListModel::kTypeRole;
    static constexpr int kRecordRole = ClientListModel::kRecordRole;
    // Rows a turn of the event loop while a load's rows go in.
    static constexpr int kFillStepRows = 500;

    ClientListWidget(int serverId, QWidget *parent);
    ~ClientListWidget() override;

    QString GetHelpIndex() override;

    BorvTable *GetTable() const { return m_table; }
    ClientListModel *GetModel() const { return m_model; }
    BorvButton *GetKillBtn() const { return m_killBtn; }
    BorvButton *GetEditBtn() const { return m_editBtn; }
    BorvButton *GetFirmwareBtn() const { return m_firmwareBtn; }
    RemoteEditWin *GetEditWin() const;
    BorvHintPanel *GetHintPanel() const;
    BorvCategoryPageBar *GetPageBar() const;
    BorvCategoryPage *GetPage() const { return m_page; }
    // The selected rows' connection ids, in selection order.
    QList<int> SelectedIds() const;
    // The first selected row's login record (null without a selection).
    Json::Value GetCurItemJson() const;
    // While a load's rows are still going in.
    bool IsFilling() const { return !m_fillRecords.isEmpty(); }

public slots:
    void SlotRefreshData();
    void SlotUpdateButtonEnabledStatus();
    void SlotConfirmKillSession();
    void SlotKillSession();
    void SlotLaunchEditWin();
    void SlotLaunchUpdateFirmwareWin();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void RetranslateUi();
    // Edit's rule: an administrator, exactly one row, of a type that can be configured.
    bool CanEdit() const;
    // Update Firmware's rule: an administrator, exactly one row, of a decoder device.
    bool CanUpdateFirmware() const;
    void SlotGetInfoDone(const BorvWebApiStore *store, const QList<QSharedPointer<Record>> &records);
    // The next kFillStepRows rows of the load being filled; the page, the selection and the
    // buttons after the last.
    void FillStep();
    void KillBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible>);

    int m_serverId = 0;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_killBtn = nullptr;
    BorvButton *m_firmwareBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvTable *m_table = nullptr;
    ClientListModel *m_model = nullptr;
    BorvCategoryPage *m_page = nullptr;
    bool m_shown = false;
    BorvWebApiStore *m_store = nullptr;
    QPointer<BorvMsgWidget> m_question;
    QPointer<RemoteEditWin> m_editWin;
    QList<int> m_killIds;
    // The load being filled, its login times' texts and the turns its rows go in by.
    QList<QSharedPointer<Record>> m_fillRecords;
    std::unique_ptr<DateTimeTexts> m_fillTimes;
    std::unique_ptr<RowsByTurns> m_turns;
    // The place the view had before the reload, put back as the rows go in.
    std::unique_ptr<ViewPlaceKeeper> m_place;
};
