#pragma once
// The log centre's "Log Sending" page: whether the signed-in host forwards its logs to a syslog
// server, and how (address, port, TCP or UDP, BSD or IETF format, a secure connection with an
// imported certificate). It loads the setting on its first show ("GetSendLogSetting" v1), saves
// it ("SetSendLogSetting" v3), asks the host to send a test log with the saved setting
// ("SendTestLog" v3) and opens the certificate upload window.
//
// Contract: the fields of the destination are enabled only while sending is on, the secure
// connection and its certificate only while the protocol is TCP as well; a disabled field never
// makes the page dirty and is not validated, but every field is sent as it stands. A reply
// member of another type reads as its default (port 514, "tcp", "BSD", false, ""). The test
// button is enabled only while sending is on, the fields are legal and nothing is unsaved, so a
// test always runs with the saved values. A refused save keeps the edits dirty. Every request
// masks the owner's window (SigMaskAll / SigUnmaskAll). GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class Destructible;

class LogSendingWidget : public QWidget, public BorvRevertableGroup, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit LogSendingWidget(QWidget *parent);
    ~LogSendingWidget() override;

    static constexpr int kDefaultPort = 514;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    bool IsValueLegal();
    Json::Value GetSettingJson() const;
    // Fills the widgets from a "logSendCfg" object (no commit).
    void ApplySetting(const Json::Value &cfg);

    // Replies (public for the tests that feed them).
    void LoadSettingBack(bool ok, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SaveSettingBack(bool ok, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SendTestLogBack(bool ok, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery).
    bool IsLoaded() const { return m_loaded; }
    BorvCheckBox *GetEnableSending() const { return m_enableSend; }
    BorvLineEdit *GetAddressField() const { return m_address; }
    BorvLineEdit *GetPortField() const { return m_port; }
    BorvComboBox *GetProtocolChoice() const { return m_protocol; }
    BorvComboBox *GetFormatChoice() const { return m_format; }
    BorvCheckBox *GetEnableSsl() const { return m_enableSsl; }
    BorvButton *GetImportButton() const { return m_import; }
    BorvButton *GetTestButton() const { return m_test; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

signals:
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();

public slots:
    void SlotEnableSending(bool blEnable);
    void SlotEnableSsl();
    void SlotSendTest();
    void SlotSave();
    void SlotEnableSendTestLogBtn();
    void SlotOpenUploadCertWindow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void RegSig();
    void LoadSetting();
    QList<BorvRevertable *> Controls() const;
    QList<QWidget *> ControlWidgets() const;

    bool m_loaded = false;
    BorvCheckBox *m_enableSend = nullptr;
    BorvLineEdit *m_address = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvComboBox *m_protocol = nullptr;
    BorvComboBox *m_format = nullptr;
    BorvCheckBox *m_enableSsl = nullptr;
    BorvButton *m_import = nullptr;
    BorvButton *m_test = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_reqId = -1;
};
