#pragma once
// The add-rule wizard: the information, event, action and schedule pages of one page manager
// with an empty rule name. A scheduled rule skips the event page. Fetching starts with the first
// paint, masked ("Loading..."); Finish runs the manager's save sequence, and a successful save
// closes the wizard. Every message goes through one message box. Deletes itself when closed.
// GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMessageSink.h"
#include "widget/window/BorvWizard.h"

class ActRulePageMgr;

class ActRuleWizard : public BorvWizard, public BorvMessageSink
{
    Q_OBJECT
public:
    explicit ActRuleWizard(const Json::Value &ruleList);

    BorvMsgWidget *GetMessageBox() override;
    BorvMsgWidget *GetExistingMessageBox() const { return m_msgBox; }
    ActRulePageMgr *GetPageMgr() const { return m_mgr; }
    const Json::Value &GetListData() const { return m_ruleList; }
    bool IsLoaded() const { return m_loaded; }

signals:
    void SigSaveSuccess();
    void SigPostInit();

public slots:
    // The list was reloaded; the wizard keeps checking against the rules it was opened with.
    void SlotUpdateUi(const Json::Value &) {}
    void SlotPostInit();
    void SlotEnumDataDone();
    void SlotCheckMask();
    void SlotGetSaveCallback(bool blSuccess, VTRY_WEBAPI_ERR_CODE ErrCode);
    void SlotSendSaveWebapi();
    void SlotShowScheduleConflict();
    void SlotShowServDisconnectMsg(QString strServName);
    void SlotUnmask();
    void SlotTextCopyDone();

protected:
    void DoFinish() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ShowErrorMsg(const QString &text);

    Json::Value m_ruleList;
    ActRulePageMgr *m_mgr = nullptr;
    QPointer<BorvMsgWidget> m_msgBox;
    bool m_postInit = false;
    bool m_loaded = false;
};
