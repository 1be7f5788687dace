#pragma once
// The editor of one action rule: four tabs (information, event, action, schedule) over one page
// manager. Fetching starts with the first paint; the window stays masked ("Loading...") until
// the data are in and the pages and the rule's field sets are built (a page or a field set a turn
// of the event loop, from the first paint on), and then imports the rule of its name (the first such rule of the list; a
// null rule when none). Save refuses invalid input (showing, focusing and naming the first invalid
// field on its own tab, BorvInvalidField), reports unchanged input and otherwise runs
// the manager's save sequence; a successful save keeps the editor open with its pages committed.
// Every message goes through one message box of the window. Deletes itself when closed: the
// hidden window frees its event and action field sets one a turn of the event loop, then itself
// (freeing them all at once held the GUI thread for a long turn). GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class ActRulePageMgr;
class BorvTabWidget;

class ActRuleEditor : public BorvWindow
{
    Q_OBJECT
public:
    ActRuleEditor(const Json::Value &ruleList, const QString &ruleName);

    const QString &GetRuleName() const { return m_ruleName; }
    int GetRuleId() const { return m_ruleId; }
    const Json::Value &GetListData() const { return m_ruleList; }
    ActRulePageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabWidget() const { return m_tab; }
    bool IsLoaded() const { return m_loaded; }
    // The window's message box, made on first use.
    BorvMsgWidget *GetMessageBox();
    BorvMsgWidget *GetExistingMessageBox() const { return m_msgBox; }

signals:
    void SigPostInit();
    void SigSaveSuccess();
    void SigUpdateFldSetTitle(const Json::Value &rule);

public slots:
    void SlotPostInit();
    void SlotEnumDataDone();
    void SlotCheckMask();
    void SlotCheckUnmask();
    void SlotSave();
    void SlotClose();
    void SlotTextCopyDone();
    void SlotGetSaveCallback(bool blSuccess, VTRY_WEBAPI_ERR_CODE ErrCode);
    void SlotSendSaveWebapi();
    void SlotShowScheduleConflict();
    void SlotShowServDisconnectMsg(QString strServName);
    void SlotSetEventTabVisible();
    void SlotUpdateUi(const Json::Value &ruleList);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One turn of the building after the first paint: a page or a field set; the import when the
    // building is done and the data are in.
    void BuildNextPart();
    // One turn of the teardown after a close: one field set freed, or the window when none is left.
    void FreeNextFieldSet();
    void ShowErrorMsg(const QString &text);
    void UpdateTitle();

    Json::Value m_ruleList;
    QString m_ruleName;
    int m_ruleId = -1;
    BorvTabWidget *m_tab = nullptr;
    ActRulePageMgr *m_mgr = nullptr;
    QPointer<BorvMsgWidget> m_msgBox;
    bool m_postInit = false;
    bool m_loaded = false;
    // From the first paint until the pages and the rule's field sets are built.
    bool m_building = false;
    int m_buildStep = 0;
    // The data came in while the building went on: the import follows the building.
    bool m_dataDone = false;
    // A "done" report came after the data while the building went on.
    bool m_unmaskAsked = false;
};
