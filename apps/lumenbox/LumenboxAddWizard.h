#pragma once
// The add-device wizard of the decoder-device app, modal over the list and deleted when closed.
// Pages by id: 0 the information (LumenboxInfoPage), 1 the system settings (LumenboxSystemPage),
// 2 the default layout (LumenboxLayoutPage, last). Finishing sends one "Add" whose data holds
// crvId 0, then what the three pages write (in that order, a later member replacing an earlier
// one of the same name); success emits SigFinished and closes, a refusal shows the server's
// reason and stays on the last page with the input kept. The controller is held weakly: without
// it the request goes to server 0. GUI thread only.

#include <json/json.h>
#include <QPointer>

#include "widget/window/BorvWizard.h"

class BorvMsgWidget;
class Destructible;
class LumenboxController;
class LumenboxInfoPage;
class LumenboxLayoutPage;
class LumenboxSystemPage;

class LumenboxAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_INFO = 0,
        PAGE_SYSTEM = 1,
        PAGE_LAYOUT = 2,
    };

    explicit LumenboxAddWizard(LumenboxController *controller);

    LumenboxInfoPage *GetInfoPage() const { return m_info; }
    LumenboxSystemPage *GetSystemPage() const { return m_system; }
    LumenboxLayoutPage *GetLayoutPage() const { return m_layout; }
    bool IsAdding() const { return m_adding; }
    BorvMsgWidget *GetLastMessage() const;
    // The add reply as the web API hands it over (tests call it directly).
    void TakeAddReply(bool ok, const Json::Value &data);

signals:
    void SigFinished();

protected:
    void DoFinish() override;

private:
    void AddLmxDone(bool ok, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible>);

    QPointer<LumenboxController> m_controller;
    LumenboxInfoPage *m_info = nullptr;
    LumenboxSystemPage *m_system = nullptr;
    LumenboxLayoutPage *m_layout = nullptr;
    QPointer<BorvMsgWidget> m_message;
    Json::Value m_sent;
    bool m_adding = false;
};
