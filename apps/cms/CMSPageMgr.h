#pragma once
// The page manager of one managed server's settings pages on a central-management host: it
// makes the information page (CMSPageInfo) and the advanced page (CMSPageAdv) on first request,
// loads a managed server into them ("BORV.Vantory.CMS.SlavecrvWizard" "Load"), tests and saves
// them ("Test", then "Save", "adminPasswd" and "otpCode" sent encrypted), runs the one-time-code
// flow of a save (login codes 403, 404, 406 through CMSOtpVerifyWin) and answers the questions of
// the windows that add servers: is a found server already managed, is its version the host's,
// why can it not be added. The slave mode (0 recording server, 1 failover server) is fixed.
//
// Secrets: a loaded password is never shown (the host's "Load" is not asked for one and a
// password in its reply is dropped); while editing (server id not 0) "adminPasswd" is sent only
// when one was typed; no journal line carries a password or a one-time code. A failed load
// commits nothing and leaves IsLoaded() false, so the edit window keeps Save off.
//
// A child of the window that shows the pages; replies reach it only while it exists. GUI thread
// only.

#include <QMultiHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "storeutil/CMSDefs.h"
#include "webapi/Destructible.h"

class BorvWizardPage;
class CMSPageAdv;
class CMSPageInfo;
class QWidget;

enum CMS_PAGE_ID : int
{
    CMS_PAGE_INFO = 0,
    CMS_PAGE_ADV = 1,
};

class CMSPageMgr : public QObject
{
    Q_OBJECT
public:
    CMSPageMgr(QWidget *parent, int slaveMode, const Json::Value &listData, int crvId, QString name);

    CMSPageInfo *GetInfoPage(QWidget *parent);
    CMSPageAdv *GetAdvPage(QWidget *parent);
    // The pages made so far (null before the first request).
    CMSPageInfo *InfoPage() const;
    CMSPageAdv *AdvPage() const;
    BorvWizardPage *GetWizardPage(CMS_PAGE_ID id, QWidget *parent);

    void SendLoadWebapi(int crvId);
    void DoSaveProcess();
    void SendSaveWebapi();
    // The "Save" parameters; takes (and clears) the one-time code.
    Json::Value ExportAllPageData();
    // The names of the parameters to send encrypted, of those present.
    static QList<std::string> SecretNames(const Json::Value &params);
    // params without the password and the one-time code, for the journal.
    static std::string LoggableParams(const Json::Value &params);
    bool IsDirty();
    bool IsLegal();
    void Validate();
    bool IsAdvPageFailoverServListDirty();
    int GetCrvId() const { return m_crvId; }
    int GetSlaveMode() const { return m_slaveMode; }
    QString GetName() const { return m_name; }
    QWidget *GetParentWindow() const { return m_parentWin; }
    bool IsEditing() const { return m_crvId != 0; }
    bool IsLoaded() const { return m_loaded; }
    QString GetLoadError() const { return m_loadError; }
    QString GetOtp() const { return m_otp; }

    bool IsCrvExist(int exceptId, const QString &ip, int port, int otherPort) const;
    static bool IsVTRYVersionCompatible(const QString &version);
    QString GetErrMsg(const CrvRecord &record) const;
    static bool IsCMSCanEnable(const CrvRecord &record);
    static Json::Value CrvSearchRecord2Json(const CrvRecord &record);
    void SetSearchCrvRecord(const CrvRecord &record);
    QStringList GetRecServerNameList(const QString &name) const;
    static bool IsOtpRequired(CMS_CRV_STATUS status, int loginCode);
    void SetOtp(const QString &code) { m_otp = code; }
    bool HandleOtpLogin(int loginCode);
    void EmitSaveFail();

    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigLoadDone();
    void SigSaveDone(bool blSuccess);
    void SigErrOtp(int LoginCode);
    // A one-time-code window was opened for a save (tests and the gallery reach it here).
    void SigOtpWinOpened(QWidget *pWin);

private:
    QPointer<QWidget> m_parentWin;
    int m_slaveMode = 0;
    int m_crvId = 0;
    QString m_name;
    QString m_otp;
    Json::Value m_listData;
    QPointer<CMSPageInfo> m_info;
    QPointer<CMSPageAdv> m_adv;
    bool m_loaded = false;
    QString m_loadError;
    // IsCrvExist's index of the list by address: (id, port) per server.
    mutable QMultiHash<QString, QPair<int, int>> m_addressIndex;
    mutable bool m_addressIndexed = false;
};
