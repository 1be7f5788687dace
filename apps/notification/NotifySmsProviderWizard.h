#pragma once
// The window in which the SMS tab adds or edits an SMS service provider: a two-page wizard (the
// provider's name and sample URL, then one category per URL parameter) that derives the URL
// template, the separator, the port and TLS from the sample URL and creates or changes the
// provider on the recording server (own source) or on the CRVM (synced source).
//
// Contract:
// - Finish builds the template first; a template error is shown and the wizard stays. Then one
//   create or set request goes out (a second Finish aborts a pending one); its reply emits
//   SigCallbackFinished whatever the outcome (GetSavedName tells a success's provider), closes
//   the wizard on success and shows "The
//   operation failed." on failure, keeping the inputs.
// - In edit mode the provider's own name stays allowed; other names are refused
//   case-sensitively.
// - The sample URL is the user's text and may hold the provider account: it is never journalled.
//   Deleted when closed. GUI thread only.

#include <QSharedPointer>
#include <QStringList>

#include "apps/notification/NotifySmsProviderInfo.h"
#include "widget/window/BorvWizard.h"

namespace Json {
class Value;
}
class Destructible;
class NotifySmsProviderMainPage;
class NotifySmsProviderParamPage;

class NotifySmsProviderWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId : int
    {
        PAGE_MAIN = 0,
        PAGE_PARAM = 1,
    };

    NotifySmsProviderWizard(QStringList names, const NotifySmsProviderInfo &provider, ProviderMode mode,
                            bool blSyncCrvm);

    // The message box of a result code of NotifySmsUrlTemplate; nothing for success.
    void PrintErrorMsg(int code);
    static QString ErrorText(int code);
    bool IsLegal() const;
    bool IsDirty() const;
    NotifySmsProviderMainPage *GetMainPage() const { return m_mainPage; }
    NotifySmsProviderParamPage *GetParamPage() const { return m_paramPage; }
    // For tests: the API, method and parameters of the request Finish sends.
    QString SaveApi() const;
    QString SaveMethod() const;
    Json::Value SaveParams() const;
    // The provider's name once its save succeeded (empty before and after a failure): the SMS
    // tab selects the provider it just made or renamed.
    QString GetSavedName() const { return m_savedName; }

signals:
    void SigCallbackFinished();

protected:
    void DoFinish() override;

private:
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    NotifySmsProviderMainPage *m_mainPage = nullptr;
    NotifySmsProviderParamPage *m_paramPage = nullptr;
    int m_reqId = 0;
    bool m_blSyncCrvm;
    ProviderMode m_mode;
    NotifySmsProviderInfo m_provider;
    QString m_savedName;
};
