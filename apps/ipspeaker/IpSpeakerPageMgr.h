#pragma once
// Owner of the speaker editor's pages (the server choice, the information page and the
// advanced page, each made on its first request and reused) and of its requests to
// "BORV.Vantory.IPSpeaker": "GetCap" (a model's capabilities, to both pages, then the pages
// committed or their audio settings reset as the caller asked; a failure is only logged),
// "TestConn" (the information page's keys) and "Save" (IpSpeakerEditorRules::SaveParams). The
// speaker's "password" goes encrypted in both; the journal never gets it. A failed save or test
// says the server's reason over the parent widget. It applies a LAN search result to the pages
// and hands them the vendor and model lists of the open speaker list. A child of its wizard or
// window; a reply after it is gone does nothing. GUI thread only.

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerSearchData.h"
#include "widget/label/BorvStatusWidget.h"

class BorvMsgWidget;
class BorvWizardPage;
class Destructible;
class IpSpeakerListWidget;
class IpSpeakerPageAdv;
class IpSpeakerPageInfo;
class IpSpeakerServerSelectPage;
class QWidget;

enum IPSPEAKER_PAGE_ID : int
{
    IPSPEAKER_PAGE_SERVER = 0,
    IPSPEAKER_PAGE_INFO = 1,
    IPSPEAKER_PAGE_ADV = 2,
};

class IpSpeakerPageMgr : public QObject
{
    Q_OBJECT
public:
    IpSpeakerPageMgr(QWidget *parent, const Json::Value &speaker, int ownerCrvId, const QString &name);
    ~IpSpeakerPageMgr() override;

    IpSpeakerServerSelectPage *GetServerPage(QWidget *parent);
    IpSpeakerPageInfo *GetInfoPage(QWidget *parent, bool editWindow);
    IpSpeakerPageAdv *GetAdvPage(QWidget *parent, bool editWindow);
    BorvWizardPage *GetWizardPage(IPSPEAKER_PAGE_ID id, QWidget *parent);
    // The pages made so far (nullptr before).
    IpSpeakerServerSelectPage *GetBuiltServerPage() const { return m_server; }
    IpSpeakerPageInfo *GetBuiltInfoPage() const { return m_info; }
    IpSpeakerPageAdv *GetBuiltAdvPage() const { return m_adv; }

    int GetIpSpeakerId() const;
    QString GetName() const { return m_name; }
    int GetOwnerCrvId() const { return m_ownerCrvId; }
    const Json::Value &GetSpeakerData() const { return m_speaker; }

    bool IsDirty();
    bool IsLegal();
    void Validate();
    void CommitChange();
    void ImportAllPageData(const Json::Value &data);
    Json::Value ExportAllPageData() const;
    void SendSaveWebapi();
    void GetCap(const QString &vendor, const QString &model, bool keep);
    void TestConnect();
    void SetSeachResult(const IpSpeakerSearchData &result);
    void ResetAudioRelativeSettings();

    QList<QPair<QString, QString>> GetEnumVendorModelList() const;
    QSet<QString> GetEnumVendorSet() const;
    // The speaker list tab of the first open IP speaker app window; nullptr when none is open.
    static IpSpeakerListWidget *GetIpSpeakerListWidget();

    // The message last opened over the parent widget (a failed save or test).
    BorvMsgWidget *GetLastMessage() const;
    // How many "GetCap" replies have been handled (succeeded or not).
    int GetCapRepliesHandled() const { return m_capReplies; }

signals:
    void SigSaveDone(bool blSuccess);
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();
    void SigTestConnectDone(bool blSuccess);

private:
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void GetCapBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void TestConnectBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void ShowError(const Json::Value &data);

    QPointer<QWidget> m_parent;
    Json::Value m_speaker;
    int m_ownerCrvId = 0;
    QString m_name;
    IpSpeakerServerSelectPage *m_server = nullptr;
    IpSpeakerPageInfo *m_info = nullptr;
    IpSpeakerPageAdv *m_adv = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    int m_capReplies = 0;
};
