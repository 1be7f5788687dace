#pragma once
// Sends the dual-authentication choice of a sign-in to the server ("BORV.Vantory.DualAuth"
// "SetProfile"; the supervisor password travels only in the encrypted block) and hands the
// accepted choice with its "vnt_dual_auth" cookie to the login controller, which continues the
// sign-in.
//
// A login UI host owns one helper and binds every dual-authentication panel it opens to it. The
// helper outlives the panels: a reply to a choice sent by a frame that has closed still reaches
// the controller, and a refusal that no panel can show cancels the sign-in with the message.
// Only the latest choice is answered (a new one aborts the pending request); destroying the
// helper aborts it too. A success without the cookie counts as a failure. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSharedPointer>

#include "login/ui/DualAuthSetLoginInfo.h"

class Destructible;

class DualAuthInitHelper : public QObject
{
    Q_OBJECT
public:
    explicit DualAuthInitHelper(QObject *parent);
    ~DualAuthInitHelper() override;

    bool IsRequestPending() const { return m_reqId > 0; }

    void SetProfileBack(QByteArray body, QNetworkReply::NetworkError error,
                        QList<QPair<QByteArray, QByteArray>> cookies, QSharedPointer<Destructible> owner);

signals:
    void SigSetProfileFailed(QString strMsg);
    void SigSuccess();

public slots:
    void SlotSetProfile(const DualAuthSetLoginInfo &Info);

private:
    void Fail(const QString &message);

    int m_reqId = 0;
};
