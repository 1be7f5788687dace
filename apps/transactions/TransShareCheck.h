#pragma once
// The Transactions window's check, at its opening, of every server for a transaction folder not
// yet set: the host and each recording server that takes part in the archive settings
// (IsShowCrv) are asked their archive configuration ("GetArchiveConf") one after the other, and
// SigResult names the first whose "shareId" is -1, or TransArchivePage::kNoServer once every
// server has answered with a folder or failed. Run makes a new round (the last one's request
// aborted); the check's request is aborted with it. It needs no archive page, so the window's
// archive tab is built only when it is shown. GUI thread only.

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;

class TransShareCheck : public QObject
{
    Q_OBJECT
public:
    explicit TransShareCheck(QObject *parent = nullptr);
    ~TransShareCheck() override;

    void Run();

signals:
    void SigResult(int crvId);

private:
    void AskNext();
    void ConfBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> extra);

    QList<int> m_servers;
    int m_reqId = 0;
};
