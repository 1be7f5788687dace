#pragma once
// The table in which an operator picks one server: the signed-in server ("Local Host") and the
// recording servers of a central-management host. Each row starts with a radio-button icon;
// clicking an enabled row selects it. The add wizards' server page, the camera import wizard
// and the camera migration wizard (which derives its own enabling rule) use it: the owner calls
// Refresh when its page is shown, reads the choice with GetSelectedCrvId and refuses a Next
// without one with RefuseNoChoice.
//
// Refresh emits SigBeforeRefresh, rebuilds every row (the local host first, then the recording
// servers of "BORV.Vantory.CMS.SlavedsList" "Load" whose "status" and "slave_mode" are both 0)
// and emits SigRefresh (SERVER_TABLE_REFRESH_OK when the list arrived, also when its content is
// malformed, which is logged and lists no recording server; SERVER_TABLE_REFRESH_FAILED when the
// server refused, which keeps the local host's row). Then UpdateCrvEnable runs and the server
// selected before is selected again when it is listed and enabled. At most one list request is
// in flight: a new Refresh and the destructor abort the pending one.
//
// The column-0 item of a row carries the server id (role 257) and the number of devices the
// server can still take (role 258: "max_cam_num" less "curr_dev_num"; a record without a maximum,
// such as the host's own, counts as having room). Failed-over servers are listed with a tooltip
// and disabled by UpdateCrvEnable; servers in the already-added map are disabled at once.
// GUI thread only.

#include <QMap>
#include <QSharedPointer>
#include <QIcon>
#include <QMetaType>

#include <json/json.h>

#include "widget/itemview/BorvTable.h"

class BorvTableDelegate;
class Destructible;
class QStandardItem;
class QStandardItemModel;

enum SERVER_TABLE_TYPE : int
{
    SERVER_TABLE_SELECT = 0,
};

enum SERVER_TABLE_REFRESH_STATE : int
{
    SERVER_TABLE_REFRESH_FAILED = 0,
    SERVER_TABLE_REFRESH_OK = 1,
};
Q_DECLARE_METATYPE(SERVER_TABLE_REFRESH_STATE)

enum SERVER_TABLE_COLUMN_ID : int
{
    SERVER_COL_RADIO = 0,
    SERVER_COL_NAME = 1,
    SERVER_COL_IP = 2,
};

class ServerTable : public BorvTable
{
    Q_OBJECT
public:
    enum SERVER_TABLE_ROLE : int
    {
        ROLE_CRV_ID = 257,
        ROLE_AVAIL_DEV_COUNT = 258,
        // The failover state of a failed-over server's row (what UpdateCrvEnable disables).
        ROLE_FAILOVER_STATUS = 259,
    };

    ServerTable(QWidget *parent, SERVER_TABLE_TYPE type);
    ~ServerTable() override;

    void Refresh();
    // -1 when no enabled row is selected, else the selected row's server id.
    int GetSelectedCrvId() const;
    // A wizard's Next with no server chosen: "Please select a server." in the status line of the
    // window and beside the table, which takes the focus for the choice (no box over it); the
    // next choice clears the note.
    void RefuseNoChoice();
    // The selected row's role 258; -1 when none is selected.
    int GetAvailDevCount() const;
    // Enabled sets the items' enabled and editable flags, disabled clears both (and the
    // selection of the row).
    void SetRowEnabled(const int &row, const bool &enabled);
    // Server id to the count of cameras already on it; takes effect at the next Refresh.
    void SetCrvIdCamCntMap(const QMap<int, int> &map) { m_camCntMap = map; }
    const QMap<int, int> &GetCrvIdCamCntMap() const { return m_camCntMap; }

    // Rows and their items (column-0 item: the roles above).
    int rowCount() const;
    QStandardItem *item(int row, int column) const;
    QStandardItemModel *GetModel() const { return m_model; }
    int GetPendingReqId() const { return m_reqId; }

    // Steps of the refresh, public for the owners' fixtures and the fuzz program.
    void AddRow(const Json::Value &server);
    void AddRow(QString name, QString ip, QString model, int crvId, int failoverStatus,
                int availDevCount = kRoomUnknown);
    void AddSlaveServers(const Json::Value &reply);
    void SlaveCrvCallback(bool success, const Json::Value &reply, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    static constexpr int kRoomUnknown = 0x7fffffff;
    // A row's server title: "Lobby NVR [CRV-920]", the name alone without a model.
    static QString RowTitle(const QString &name, const QString &model);

signals:
    void SigBeforeRefresh();
    void SigRefresh(SERVER_TABLE_REFRESH_STATE State);

public slots:
    void SlotRowHovered(const QModelIndex &Index);
    void SlotRowSelected(const QModelIndex &Index);
    void SlotRowPressed(const QModelIndex &Index);

protected:
    // Enables every row except those of failed-over servers; a derived table has its own rule.
    virtual void UpdateCrvEnable();
    void leaveEvent(QEvent *event) override;

private slots:
    void SlotSelectionChanged();

private:
    enum ICON_ID : int
    {
        ICON_CHK_NORMAL,
        ICON_CHK_HOVER,
        ICON_CHK_PRESSED,
        ICON_UNCHK_DISABLED,
        ICON_UNCHK_NORMAL,
        ICON_UNCHK_HOVER,
        ICON_UNCHK_PRESSED,
        ICON_COUNT,
    };

    void InitModelDelegate();
    void InitColumns();
    QString GetColHeaderText(SERVER_TABLE_COLUMN_ID column) const;
    void SetColWidthRatio();
    bool IsRowEnabled(int row) const;
    void UpdateIcons();
    void SetRowIcon(int row, ICON_ID icon);

    SERVER_TABLE_TYPE m_type;
    QList<SERVER_TABLE_COLUMN_ID> m_columns;
    QStandardItemModel *m_model = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
    QIcon m_icons[ICON_COUNT];
    int m_hoveredRow = -1;
    int m_selectedRow = -1;
    int m_reqId = -1;
    QMap<int, int> m_camCntMap;
};
