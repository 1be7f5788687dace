#pragma once
// STAND-IN: the least form of the speaker information page, until the speaker editor's own pages
// land (they replace this file and keep its calls). Fields: name (1 to 64 characters, no other
// speaker's, same case), address, port, brand and model (from the open speaker list's vendor
// list; the speaker's own pair kept when the list lacks it), audio format (from the model's
// capabilities), account and password, and a connection test that says its result in words.
// Export writes "id", "name", "ip", "port", "vendor", "model", "audioCodec", "userName" and
// "password"; Import takes a whole record or a part of one ("ip", "port", "vendor", "model").
// In the edit window it asks for the speaker's capabilities as it is built (keeping the values);
// a brand or model the user picks asks again and resets the audio settings. The search button
// beside the address opens the LAN search (IpSpeakerSearchWin) modal over the page's window.
// GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertableGroup.h"

class BorvButton;
class BorvComboBox;
class BorvIconButton;
class IpSpeakerSearchWin;
class BorvLineEdit;
class IpSpeakerPageMgr;
class QLabel;

class IpSpeakerPageInfo : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 64;

    IpSpeakerPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr, bool editWindow);

    Json::Value Export() const;
    void Import(const Json::Value &data);
    void UpdateCap(const Json::Value &cap);
    void ResetAudioFormat();
    QString GetSpeakerName() const;
    bool IsLegal() const;
    void ValidateLineEdit();

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvComboBox *GetVendorCombo() const { return m_vendor; }
    BorvComboBox *GetModelCombo() const { return m_model; }
    BorvComboBox *GetAudioCombo() const { return m_audio; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    // The search window while it is open.
    IpSpeakerSearchWin *GetSearchWin() const;
    QLabel *GetTestLabel() const { return m_testLabel; }

public slots:
    void SlotTestConnectDone(bool blSuccess);
    void SlotShowSearch();

private:
    void FillVendors(const QString &keep);
    void FillModels(const QString &keep);
    void SelectText(BorvComboBox *combo, const QString &text);
    void AskCap(bool keep);

    IpSpeakerPageMgr *m_mgr = nullptr;
    bool m_editWindow = false;
    bool m_filling = false;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvComboBox *m_vendor = nullptr;
    BorvComboBox *m_model = nullptr;
    BorvComboBox *m_audio = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvIconButton *m_searchBtn = nullptr;
    QPointer<IpSpeakerSearchWin> m_search;
    BorvButton *m_testBtn = nullptr;
    QLabel *m_testLabel = nullptr;
};
