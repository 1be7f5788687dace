#pragma once
// The digital output panel of the live view's control panel: the outputs of the focused camera,
// I/O module or e-map port item, by port index, and the button that switches the chosen one on
// the server. It starts collapsed; the selector and its button are made when it first expands or
// a getter asks, with what they were given meanwhile (the button then off and unchecked).
//
// Requests, one at a time (a new one aborts the pending one): choosing an output asks for its
// state (the button shows the output's state, not its own, and is usable once the state is
// known); the button asks the server to switch the output, the selector and button off until the
// reply. A camera's outputs are read from the source store once per camera (the cache lives until
// the layout changes or the camera does). Pushed output states update the chosen output. A reply
// about another device than the focused one is dropped.
//
// The focused channel is the window's (its outputs are written here); the window tells which
// cell is focused and whether an e-map port is chosen. GUI thread only; replies arrive through
// callback adapters.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "apps/liveview/LiveviewPanel.h"
#include "storeutil/LayoutChnConf.h"

class BorvTreeComboBox;
class Destructible;
class LiveviewWidget;
class QPushButton;
struct LiveviewDoRequest;

class LiveviewOutputPanel : public LiveviewPanel
{
    Q_OBJECT
public:
    // `focused` is the window's focused channel, whose output states the panel keeps.
    LiveviewOutputPanel(QWidget *parent, LiveviewWidget *window, LayoutChnConf &focused);

    BorvTreeComboBox *Box();
    QPushButton *TriggerButton();
    // The selector's chosen output of the focused channel, or null.
    DigitalOutInfo *SelectedOutput();
    int RequestId() const { return m_ReqId; }
    void AbortRequest();
    const QMap<int, QMap<int, DigitalOutInfo>> &Cache() const { return m_Cache; }
    void ClearCache() { m_Cache.clear(); }
    void ForgetCameras(const QList<int> &camIdsOnHost);

    // The outputs offered for the focused channel: `enabled` by the control panel's rule, a
    // connected channel with outputs, and an e-map port only when it is an output.
    void SetStatus(bool enabled);
    // The listed output at `pos` (0 the first) is chosen (its state asked for) and switched once
    // its state is known; the chosen one is switched at once.
    void ChooseAndSwitch(int pos);
    void HideList();
    void RetranslateUi();

public slots:
    void OnChosen(int pos);
    void Switch();
    void OnPushed(int camIdOnHost, int doIdx, bool trigger);

signals:
    // The server switched an output of the focused channel (its cell's copy follows).
    void SigSwitched(int port, bool state);

protected:
    void MakeWidgets() override;

private:
    using Reply = void (LiveviewOutputPanel::*)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>);
    void Send(const LiveviewDoRequest &request, Reply reply);
    void OnStatusReply(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible>);
    void OnSwitched(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible>);
    void Fill();

    LiveviewWidget *m_Window;
    LayoutChnConf &m_Focused;
    BorvTreeComboBox *m_Cmb = nullptr;
    QPushButton *m_TriggerBtn = nullptr;
    // Kept for the selector while it is not made (its button is then off and unchecked).
    bool m_CmbEnabled = true;
    QList<QPair<QString, int>> m_Items;
    QMap<int, QMap<int, DigitalOutInfo>> m_Cache;
    int m_ReqId = 0;
    bool m_SwitchAfterStatus = false;
};
