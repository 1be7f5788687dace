#pragma once
// How the server reaches one IP speaker: name (1 to 32 characters, no other speaker's, same
// case), address (with the LAN search button beside it, IpSpeakerSearchWin modal over the page's
// window), port (80 at first), brand and model (the server's speaker catalogue, brands sorted;
// the speaker's own pair kept when the catalogue lacks it), audio format, user name and password
// (password echo), and "Test Connection" with its syncing indicator, the test animation and its
// result in words. Shown by the edit window (edit flag true) and the add wizard.
// The model's capabilities ("GetCap" through the page manager) come when the page is built and
// whenever the model changes: the audio formats of their "audioList" mask, and for a new speaker
// the model's default account and format; the credential fields then show the stored account
// (the imported one, or the model's default for a new speaker). The user changing the model of an
// existing speaker is asked first (No puts the model back); of a new speaker it asks at once.
// Export writes "id", "name", "ip", "port", "vendor", "model", "audioCodec", "userName" and
// "password"; Import reads them ("ip", "vendor" and "model" empty and "port" 0 when missing, the
// others unchanged). The page sends no request itself and never journals the password. GUI
// thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvComboBox;
class BorvIconButton;
class BorvLineEdit;
class BorvMsgWidget;
class BorvSyncingWidget;
class IpSpeakerPageMgr;
class IpSpeakerSearchWin;
class QLabel;
class QMovie;
class QStackedLayout;

class IpSpeakerPageInfo : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 32;
    static constexpr int kAddressMax = 255;
    static constexpr int kAccountMax = 64;

    IpSpeakerPageInfo(QWidget *parent, IpSpeakerPageMgr *mgr, bool editWindow);

    Json::Value Export() const;
    void Import(const Json::Value &data);
    void UpdateCap(const Json::Value &cap);
    void ResetAudioFormat();
    QString GetSpeakerName() const;
    bool IsLegal() const;
    void ValidateLineEdit();
    bool IsDirty() override;
    void CommitChange() override;

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvComboBox *GetVendorCombo() const { return m_vendor; }
    BorvComboBox *GetModelCombo() const { return m_model; }
    BorvComboBox *GetAudioCombo() const { return m_audio; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    QLabel *GetTestLabel() const { return m_testLabel; }
    BorvSyncingWidget *GetSyncing() const { return m_syncing; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    // Whether the picture beside the fields is the test's animation (else the still one).
    bool IsShowingTestAnimation() const;
    // The search window while it is open.
    IpSpeakerSearchWin *GetSearchWin() const;
    // The model change question while it is open.
    BorvMsgWidget *GetModelQuestion() const;

public slots:
    void SlotUpdateModelCmb(const QString &strVendor);
    void SlotGetCap(bool blNeedCommit);
    void SlotTestConnect();
    void SlotTestConnectDone(bool blSuccess);
    void SlotShowSearch();

private:
    // Takes away a test result once a value it tested changes.
    void ClearTestResult();
    void FillVendors(const QString &keep);
    void FillModels(const QString &keep);
    void SelectText(BorvComboBox *combo, const QString &text);
    void ModelChanged();
    void RevertModel();
    void TakeModel();

    IpSpeakerPageMgr *m_mgr = nullptr;
    int m_speakerId = 0;
    bool m_editWindow = false;
    bool m_filling = false;
    QString m_takenVendor;
    QString m_takenModel;
    QString m_storedUser;
    QString m_storedPassword;
    int m_wantedCodec = 0;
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
    QPointer<BorvMsgWidget> m_question;
    BorvButton *m_testBtn = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    QLabel *m_testLabel = nullptr;
    QStackedLayout *m_pictures = nullptr;
    QLabel *m_still = nullptr;
    QLabel *m_animation = nullptr;
    QMovie *m_movie = nullptr;
};
