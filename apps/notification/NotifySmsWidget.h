#pragma once
// The notification app's "SMS" tab: whether SMS notification is on, the SMS service provider and
// the account at it (user name, password with confirmation, an API ID for providers that need
// one), one or two destination numbers and an optional minimum interval; it also manages the
// provider list (through NotifySmsProviderWizard) and sends a test SMS.
//
// Contract:
// - Both sources load together (the recording server's own settings and provider list, the
//   CRVM's); the form is first filled once the first load and the first sync flag have both
//   arrived, then after every load and every source switch (a switch sends nothing).
// - A stored account whose password the server does not answer shows "########"; a save that
//   keeps it leaves the stored password. Passwords travel only encrypted and are never
//   journalled.
// - A save ends in a full reload; a provider change (wizard, delete) reloads too but keeps what
//   the user had typed.
// - IsDirty counts the enable box and the enabled widgets only.
// GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <memory>
#include <string>

#include "apps/notification/NotifySmsProviderInfo.h"
#include "apps/notification/NotifySmsSettingInfo.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/scroll/BorvScrollArea.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class Destructible;
class NotifySmsProviderWizard;

class NotifySmsWidget : public BorvScrollArea, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit NotifySmsWidget(QWidget *parent);
    ~NotifySmsWidget() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;
    void RetranslateUi();

    bool IsEmpty() const;
    void Validate();
    bool IsLegal();
    void UpdateForm();
    void UpdateBtnStatus();
    void DataSaveToTemp();
    void DataLoadFromTemp();
    QStringList GetNameList() const;

    // The parameters of the shown form: "SetSetting" (and "SendTestMessage") of the own source,
    // "set" of the CRVM's, and its "send_test".
    Json::Value VntSaveParams() const;
    Json::Value CrvmSaveParams() const;
    Json::Value CrvmTestParams() const;
    static QList<std::string> SecretParamNames(const Json::Value &params);

    // For tests, the gallery and screenshots.
    bool IsCrvmSource() const { return m_curInfo == &m_crvmInfo; }
    const NotifySmsSettingInfo &GetVntInfo() const { return m_vntInfo; }
    const NotifySmsSettingInfo &GetCrvmInfo() const { return m_crvmInfo; }
    const QList<NotifySmsProviderInfo> &GetVntProviders() const { return m_vntProviders; }
    const QList<NotifySmsProviderInfo> &GetCrvmProviders() const { return m_crvmProviders; }
    bool HasKeptValues() const { return m_kept != nullptr; }
    NotifySmsProviderWizard *GetOpenWizard() const { return m_wizard; }
    BorvCheckBox *GetEnableBox() const { return m_enableBox; }
    BorvComboBox *GetProviderBox() const { return m_provider; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvLineEdit *GetUserField() const { return m_user; }
    BorvLineEdit *GetPasswordField() const { return m_password; }
    BorvLineEdit *GetConfirmField() const { return m_confirm; }
    BorvLineEdit *GetApiIdField() const { return m_apiId; }
    BorvComboBox *GetPrimaryPrefixBox() const { return m_primaryPrefix; }
    BorvLineEdit *GetPrimaryCodeField() const { return m_primaryCode; }
    BorvLineEdit *GetPrimaryNumberField() const { return m_primaryNumber; }
    BorvComboBox *GetSecondaryPrefixBox() const { return m_secondaryPrefix; }
    BorvLineEdit *GetSecondaryCodeField() const { return m_secondaryCode; }
    BorvLineEdit *GetSecondaryNumberField() const { return m_secondaryNumber; }
    BorvCheckBox *GetIntervalBox() const { return m_intervalBox; }
    BorvLineEdit *GetIntervalField() const { return m_interval; }
    BorvButton *GetTestButton() const { return m_testBtn; }

    void SmsSettingLoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void CrvmSettingLoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void SmsProviderLoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void CrvmProviderLoadCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void UpdateCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void SendTestCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void DeleteCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CrvmGetCallBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID StatusId);
    void SigClearStatus();

public slots:
    void SlotLoad();
    void SlotSave();
    void SlotUpdateSyncCrvm(bool blSyncCrvm);

private slots:
    void SlotEnableSms(bool blEnabled);
    void SlotEnableInterval(bool blEnabled);
    void SlotProviderChanged(int index);
    void SlotAddProvider();
    void SlotSendTest();
    void SlotEdit();
    void SlotDelete();
    void SlotConfirmDelete();
    void SlotUserNamerChanged();
    void SlotUpdateSendTestBtn();
    void SlotAfterLoad();
    void SlotAfterSave();
    void SlotWizardFinished();

private:
    void InitUi();
    void InitSignal();
    QList<BorvRevertable *> InputWidgets() const;
    QList<BorvLineEdit *> ValidatedFields() const;
    const QList<NotifySmsProviderInfo> &CurrentList() const;
    int Send(const char *api, const char *method, const Json::Value &params,
             void (NotifySmsWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>));
    void OpenWizard(const NotifySmsProviderInfo &provider, ProviderMode mode);
    bool ShowsPlaceholder() const;
    Json::Value PhoneInfo() const;

    NotifySmsSettingInfo m_vntInfo;
    NotifySmsSettingInfo m_crvmInfo;
    QList<NotifySmsProviderInfo> m_vntProviders;
    QList<NotifySmsProviderInfo> m_crvmProviders;
    NotifySmsSettingInfo *m_curInfo = &m_vntInfo;
    QList<NotifySmsProviderInfo> *m_curList = &m_vntProviders;
    bool m_blSyncCrvm = false;
    bool m_blSyncPending = true;
    bool m_blLoadPending = true;
    std::unique_ptr<NotifySmsSettingInfo> m_kept;
    QList<int> m_loadReqIds;
    int m_saveReqId = 0;
    int m_updateReqId = 0;
    int m_testReqId = 0;
    int m_deleteReqId = 0;
    int m_getReqId = 0;
    int m_editIndex = -1;
    NotifySmsProviderWizard *m_wizard = nullptr;

    QWidget *m_inner = nullptr;
    BorvElideLabel *m_desc = nullptr;
    BorvCheckBox *m_enableBox = nullptr;
    BorvElideLabel *m_providerLabel = nullptr;
    BorvComboBox *m_provider = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvElideLabel *m_userLabel = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvElideLabel *m_passwordLabel = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvElideLabel *m_confirmLabel = nullptr;
    BorvLineEdit *m_confirm = nullptr;
    BorvElideLabel *m_apiIdLabel = nullptr;
    BorvLineEdit *m_apiId = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvElideLabel *m_primaryLabel = nullptr;
    BorvComboBox *m_primaryPrefix = nullptr;
    BorvLineEdit *m_primaryCode = nullptr;
    BorvLineEdit *m_primaryNumber = nullptr;
    BorvElideLabel *m_secondaryLabel = nullptr;
    BorvComboBox *m_secondaryPrefix = nullptr;
    BorvLineEdit *m_secondaryCode = nullptr;
    BorvLineEdit *m_secondaryNumber = nullptr;
    BorvCheckBox *m_intervalBox = nullptr;
    BorvElideLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_interval = nullptr;
    BorvButton *m_testBtn = nullptr;
};
