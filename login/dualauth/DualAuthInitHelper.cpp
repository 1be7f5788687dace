#include "login/dualauth/DualAuthInitHelper.h"

#include <QMetaMethod>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/LoginController.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiErrorUtils.h"

DualAuthInitHelper::DualAuthInitHelper(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<DualAuthSetLoginInfo>("DualAuthSetLoginInfo");
}

DualAuthInitHelper::~DualAuthInitHelper()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

void DualAuthInitHelper::SlotSetProfile(const DualAuthSetLoginInfo &Info)
{
    Json::Value params(Json::objectValue);
    params["profile"] = Info.profile.toStdString();
    QList<std::string> encrypted;
    if (Info.IsDualAuthProfile()) {
        params["username"] = Info.supervisor.toStdString();
        params["password"] = Info.supervisorPassword.toStdString();
        encrypted << "password";
    }
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_INFO, "Set dual-auth profile [%s]", qPrintable(Info.profile));
    QSharedPointer<Destructible> owner(new DestructibleVar(QVariant::fromValue(Info)));
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<DualAuthInitHelper>(this, &DualAuthInitHelper::SetProfileBack));
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.DualAuth"), QStringLiteral("SetProfile"), 1, 0, params,
                         owner, callback, encrypted, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthInitHelper::SetProfileBack(QByteArray body, QNetworkReply::NetworkError error,
                                        QList<QPair<QByteArray, QByteArray>> cookies,
                                        QSharedPointer<Destructible> owner)
{
    Q_UNUSED(error);
    m_reqId = 0;
    Json::Value reply;
    const int parsed = BorvWebApi::ParseReply(body, reply);
    DualAuthSetLoginInfo info;
    if (auto *var = dynamic_cast<DestructibleVar *>(owner.data())) {
        if (var->GetValue().canConvert<DualAuthSetLoginInfo>())
            info = var->GetValue().value<DualAuthSetLoginInfo>();
    }
    if (parsed != 0) {
        VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_ERROR, "Set dual-auth profile failed [%d]",
                 GetErrorCodeInt(reply));
        Fail(GetErrorMsg(reply));
        return;
    }
    for (const auto &cookie : qAsConst(cookies)) {
        if (cookie.first == "vnt_dual_auth")
            info.dualAuthCookie = QString::fromUtf8(cookie.second);
    }
    if (info.dualAuthCookie.isEmpty()) {
        // Going on would leave every later request without the cookie the server asks for.
        VTRY_LOG(LOG_CATEG_DUALAUTH, LOG_LEVEL_ERROR, "DualAuthCookie is empty");
        Fail(StrTable::LoadStr(WebApiErrorUtils::GenericStrId()));
        return;
    }
    emit SigSuccess();
    if (LoginController *controller = LoginController::GetInstance())
        controller->SetDualAuthLogin(info);
}

void DualAuthInitHelper::Fail(const QString &message)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&DualAuthInitHelper::SigSetProfileFailed))) {
        emit SigSetProfileFailed(message);
        return;
    }
    // No panel is left to show it: the sign-in ends with the message instead of waiting.
    if (LoginController *controller = LoginController::GetInstance())
        controller->FailDualAuthLogin(message);
}
