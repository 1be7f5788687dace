#pragma once
// The notification app's "Push Service" tab: e-mail notifications through the maker's mail
// relay to one or two recipients, notifications to paired mobile devices, the verification of
// the recipients (a mail that asks them to verify, and a poll every 10 s while some are not
// verified), a test message and the paired-device windows.
// The poll only reads ("GetSetting" of the recording server, "status" of the CRVM): settings are
// written by Save alone, so an open tab never overwrites what another administrator saved.
//
// Contract:
// - Two sources, one shown at a time: the recording server's own push settings and the CRVM's
//   (while the advanced tab's sync switch is on). Both load together; a sync switch shows the
//   other source's record without a request. Snapshot attachment and the interval limit are
//   always the recording server's.
// - A save writes the shown source (the CRVM's calls first, then the recording server's) in one
//   sequential request that does not stop at an error; on success the record takes the saved
//   values, on failure the user's edits stay.
// - IsDirty counts the e-mail box and the enabled widgets only; the test button is enabled only
//   while nothing is unsaved (a test uses the saved settings) and a channel is on.
// - The replies are read as they come: a member of another type is a missing value.
// - The form (with its scroll area) is built when the tab is first shown or one of its widgets is
//   asked for; until then the panel keeps the fields' values (loaded and committed) and answers,
//   loads, polls, saves and counts changes from them, and the form built later shows and commits
//   them as if it had been there from the start.
// GUI thread only.

#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include "apps/notification/NotifyPushInfo.h"
#include "webapi/Destructible.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvCheckBox;
class BorvCompoundWebApi;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;
class BorvScrollArea;

// The owner guard of a status poll: whether its reply unmasks the panel.
class PollingUnmask : public Destructible
{
public:
    explicit PollingUnmask(bool unmask) : blUnmask(unmask) {}
    bool blUnmask;
};

class NotifyPushWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 10000;

    explicit NotifyPushWidget(QWidget *parent);
    ~NotifyPushWidget() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;
    void RetranslateUi();

    // "Attach an event snapshot" enabled and ticked.
    bool IsChkSnapshot() const;
    bool IsValid();
    void UpdateMobileButton();
    void UpdateSaveEmailInfo();
    void UpdateVerifyWidget();

    // The parameters a save sends to the recording server ("SetSetting") and, while the CRVM
    // is followed, to the CRVM ("Push.Mail" "set"), from saveInfo and the widgets.
    Json::Value VntSaveParams() const;
    Json::Value CrvmMailParams() const;

    // For tests, the gallery and screenshots; each widget getter builds the form when it is not yet.
    bool IsFormBuilt() const { return m_inner != nullptr; }
    bool IsCrvmSource() const { return m_curInfo == &m_crvmInfo; }
    const NotifyPushInfo &GetVntInfo() const { return m_vntInfo; }
    const NotifyPushInfo &GetCrvmInfo() const { return m_crvmInfo; }
    const NotifyPushInfo &GetSaveInfo() const { return m_saveInfo; }
    QTimer *GetPollTimer() { return &m_pollTimer; }
    bool IsPolling() const { return m_pollReqId != 0; }
    BorvCheckBox *GetEmailBox() { EnsureForm(); return m_emailBox; }
    BorvLineEdit *GetAddressField() { EnsureForm(); return m_address; }
    BorvCheckBox *GetSnapshotBox() { EnsureForm(); return m_snapshotBox; }
    BorvCheckBox *GetIntervalBox() { EnsureForm(); return m_intervalBox; }
    BorvLineEdit *GetIntervalField() { EnsureForm(); return m_interval; }
    BorvElideLabel *GetNote() { EnsureForm(); return m_note; }
    BorvButton *GetVerifyButton() { EnsureForm(); return m_verifyBtn; }
    BorvCheckBox *GetMobileBox() { EnsureForm(); return m_mobileBox; }
    BorvButton *GetGlancerButton() { EnsureForm(); return m_glancerBtn; }
    BorvButton *GetFindletButton() { EnsureForm(); return m_findletBtn; }
    BorvButton *GetTestButton() { EnsureForm(); return m_testBtn; }

    void VntGetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CrvmMailGetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void CrvmConfGetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void VntSetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CrvmMailSetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void CrvmConfSetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void VerifyCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void PollCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void TestCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID StatusId);
    void SigClearStatus();

public slots:
    void SlotUpdateSyncCrvm(bool blSyncCrvm);
    void SlotUpdateCompactMsg(bool blCompactMsg);
    void SlotLoad();
    void SlotSave();
    void SlotPolling(bool blUnmask = false);
    void SlotLoadDone(bool blUnmask = true, bool blClearStatus = true);
    void SlotSaveDone();
    void SlotEnableEmailChanged();
    void SlotEnableEmailValidate();
    void SlotIntervalChanged();
    void SlotIntervalValidate();
    void SlotUpdateBtnTest();
    void SlotSendVerifyEmail();
    void SlotSendTestEmail();
    void SlotManagePairedGlancer();
    void SlotManagePairedFindlet();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The values of the input fields while the form is not built.
    struct FieldValues
    {
        bool blEmail = false;
        QString strAddress;
        bool blSnapshot = false;
        bool blInterval = false;
        QString strInterval;
        bool blMobile = false;
    };
    using Handler = void (NotifyPushWidget::*)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>);
    // Builds the form, once, and fills it with the values kept meanwhile.
    void EnsureForm();
    void InitUi();
    void InitSignal();
    int Send(const char *api, const char *method, const Json::Value &params, Handler handler,
             QSharedPointer<Destructible> owner = QSharedPointer<Destructible>());
    void AbortAll();
    void Abort(int &reqId);
    void ShowMessage(const QString &text);
    QList<BorvRevertable *> InputWidgets() const;

    NotifyPushInfo m_vntInfo;
    NotifyPushInfo m_crvmInfo;
    NotifyPushInfo m_saveInfo;
    NotifyPushInfo *m_curInfo = &m_vntInfo;
    int m_vntReqId = 0;
    int m_crvmMailReqId = 0;
    int m_crvmConfReqId = 0;
    int m_pollReqId = 0;
    int m_saveReqId = 0;  // the save's compound request
    bool m_blLoadOk = true;
    bool m_blCompactMsg = false;
    QTimer m_pollTimer;
    FieldValues m_values;
    FieldValues m_committed;
    bool m_blFindletShown = false;

    BorvScrollArea *m_scroll = nullptr;  // made with the form
    QWidget *m_inner = nullptr;
    BorvElideLabel *m_desc = nullptr;
    BorvCheckBox *m_emailBox = nullptr;
    BorvElideLabel *m_recipientsLabel = nullptr;
    BorvLineEdit *m_address = nullptr;
    BorvInfoIcon *m_addressTip = nullptr;
    BorvCheckBox *m_snapshotBox = nullptr;
    BorvInfoIcon *m_snapshotTip = nullptr;
    BorvCheckBox *m_intervalBox = nullptr;
    BorvElideLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_interval = nullptr;
    BorvElideLabel *m_note = nullptr;
    BorvButton *m_verifyBtn = nullptr;
    BorvCheckBox *m_mobileBox = nullptr;
    BorvButton *m_glancerBtn = nullptr;
    BorvInfoIcon *m_glancerTip = nullptr;
    BorvButton *m_findletBtn = nullptr;
    BorvInfoIcon *m_findletTip = nullptr;
    BorvButton *m_testBtn = nullptr;
};
