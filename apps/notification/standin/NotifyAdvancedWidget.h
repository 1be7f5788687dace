#pragma once
// STAND-IN: the notification app's "Advanced" tab, until the advanced settings panel is built.
// Besides the panel interface of NotifyPanelStandIn it does what the other tabs need of it: each
// load reads "BORV.Vantory.Notification" "GetAdvSetting" v7 once and relays the three flags
// (SigUpdateSyncCrvm from "blSyncCRVMNotify", SigUpdateCompactMsg from "blCompactMsg",
// SigUpdateCrvmJoinCms from "blCRVMJoinCMS"; missing members read false, a failed reply relays
// nothing), and shows the sync and combine options read-only. SlotChkAttahcSnapshot(true)
// stands for the user ticking the combine option (SigChkAttachSnapshot). GUI thread only.

#include <QSharedPointer>

#include "apps/notification/standin/NotifyPanelStandIn.h"

namespace Json {
class Value;
}
class BorvCheckBox;
class Destructible;

class NotifyAdvancedWidget : public NotifyPanelStandIn
{
    Q_OBJECT
public:
    explicit NotifyAdvancedWidget(QWidget *parent);
    ~NotifyAdvancedWidget() override;

    void RetranslateUi() override;
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvCheckBox *GetSyncBox() const { return m_syncBox; }
    BorvCheckBox *GetCompactBox() const { return m_compactBox; }

signals:
    void SigUpdateSyncCrvm(bool blSyncCrvm);
    void SigUpdateCrvmJoinCms(bool blCms);
    void SigUpdateCompactMsg(bool blCompactMsg);
    void SigChkAttachSnapshot();

public slots:
    void SlotLoad() override;
    void SlotChkAttahcSnapshot(bool blChk);

private:
    BorvCheckBox *m_syncBox;
    BorvCheckBox *m_compactBox;
    int m_reqId = 0;
};
