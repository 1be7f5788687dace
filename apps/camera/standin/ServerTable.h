#pragma once
// PLACEHOLDER: the server chooser table of the camera add and batch wizards, in its least form.
// Replaced by the server table of the camera add wizards; until then a plain one-column table of
// type 0 only: a row for the local host, then the recording servers of the server list store,
// reloaded by Refresh from the host ("BORV.Vantory.CMS.SlavecrvList" "Load" through the store),
// which then emits SigRefresh (1 when the list arrived, 0 when it failed). GUI thread only.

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
    ServerTable(QWidget *parent, SERVER_TABLE_TYPE type);

    // The server id of the selected row; -1 when none is selected.
    int GetSelectedCrvId() const;
    void Refresh();

signals:
    void SigRefresh(SERVER_TABLE_REFRESH_STATE State);

private slots:
    void SlotServerLoadDone(bool blSuccess);

private:
    void FillRows();

    bool m_waiting = false;
};
