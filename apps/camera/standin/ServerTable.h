#pragma once
// PLACEHOLDER: the server chooser table of the camera add and batch wizards, in its least form.
// Replaced by the server table of the camera add wizards; until then a plain one-column table of
// type 0 only: a row for the local host, then the recording servers of the server list store,
// reloaded by Refresh from the host ("BORV.Vantory.CMS.SlavecrvList" "Load" through the store).
// Refresh emits SigBeforeRefresh, then, when the list arrived or failed, rebuilds the rows
// (keeping the selected server), emits SigRefresh (1 when the list arrived, 0 when it failed)
// and calls the virtual UpdateCrvEnable. The column-0 item of each row carries the server id
// (role 257) and the number of devices the server can still take (role 258: its maximum camera
// number less its current device number; the host's own record carries no maximum, so its row
// counts as having room). In the base a row is enabled exactly when role 258 is above 0.
// GUI thread only.

#include <QMap>
#include <QTableWidget>

enum SERVER_TABLE_TYPE : int
{
    SERVER_TABLE_TYPE_HOST_AND_REC = 0,
};

enum SERVER_TABLE_REFRESH_STATE : int
{
    SERVER_TABLE_REFRESH_FAILED = 0,
    SERVER_TABLE_REFRESH_DONE = 1,
};

class ServerTable : public QTableWidget
{
    Q_OBJECT
public:
    enum SERVER_TABLE_ROLE : int
    {
        ROLE_CRV_ID = 257,
        ROLE_AVAIL_DEV_COUNT = 258,
    };

    ServerTable(QWidget *parent, SERVER_TABLE_TYPE type);

    // The server id of the selected row; -1 when none is selected.
    int GetSelectedCrvId() const;
    // The selected row's role 258; -1 when none is selected.
    int GetAvailDevCount() const;
    void Refresh();
    // Sets or clears the selectable and enabled flags of every item of the row.
    void SetRowEnabled(int row, bool enabled);
    // Server id to camera count, for the rows that later reloads build.
    void SetCrvIdCamCntMap(const QMap<int, int> &map) { m_camCntMap = map; }
    const QMap<int, int> &GetCrvIdCamCntMap() const { return m_camCntMap; }

signals:
    void SigBeforeRefresh();
    void SigRefresh(SERVER_TABLE_REFRESH_STATE State);

protected:
    virtual void UpdateCrvEnable();

private slots:
    void SlotServerLoadDone(bool blSuccess);

private:
    void FillRows();

    QMap<int, int> m_camCntMap;
    bool m_waiting = false;
};
