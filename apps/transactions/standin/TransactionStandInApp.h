#pragma once
// Stand-in: the Transactions app window (app 44) until the app window with its device list,
// history, archive and advanced pages (TransactionWidget) replaces it. It lists the POS devices
// of the connected host and its recording servers (one "BORV.Vantory.Transactions.Device"
// "Enum" to the host) as the device list's rows, each row's expand button opening its on-screen
// display settings, its play button a live preview of the paired camera with the device's text,
// and says in words while it loads, when the list is empty, when the load
// failed, and that the other pages are not in this version. A "POSUpdate" push reloads the list
// quietly. Takes the alert settings' ManualSelect(entry, name) to select a device by name. At
// most one window. GUI thread only.

#include <json/json.h>

#include <QSharedPointer>

#include "player/preview/PreviewPlayerParam.h"
#include "webapi/WebSocketUtils.h"
#include "widget/BorvAppWindow.h"

class BorvListView;
class Destructible;
class QLabel;
class QStandardItemModel;
class TransListDelegate;

class TransactionStandInApp : public BorvAppWindow
{
    Q_OBJECT
public:
    TransactionStandInApp(int id, ScreenBaseIf *screen);
    ~TransactionStandInApp() override;

    void RetranslateUi() override;
    QString GetHelpIndex() override;

    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetListView() const { return m_list; }
    QString GetStateText() const;
    // Opens or closes a row's detail list, as its expand button does.
    void ToggleExpanded(int row);
    // What the row's play button opens: a POS preview of the paired camera, camera 0 when the
    // camera may not be watched or there is none. False (nothing opened) for a device that is
    // not normal.
    static bool PreviewParamOf(const QModelIndex &index, PreviewPlayerParam *param);
    void Reload();

public slots:
    void ManualSelect(const QString &entry, const QString &name);

private slots:
    void SlotToggleExpList(QModelIndex index);
    // The row's play button: a live preview of the device's paired camera with its text.
    void SlotOpenPreview(QModelIndex index);
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);
    // A paired camera's snapshot came: the first row of that device is repainted.
    void SlotThumbnailReady(int devId);

private:
    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void ShowState();

    QLabel *m_note = nullptr;
    QLabel *m_state = nullptr;
    BorvListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    TransListDelegate *m_delegate = nullptr;
    enum LOAD_STATE { LOADING, LOADED, FAILED } m_loadState = LOADING;
    QString m_pendingSelect;
};
