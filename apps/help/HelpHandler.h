#pragma once
// The help's searches through the signed-in server: the online search of the knowledge base
// ("BORV.Vantory.Help" "GetSearchResult") and the offline one of the server's own help pages
// ("BORV.Vantory.GlobalSearch" "Search" of type "help"). Both share one pending request: a new
// search of either kind aborts the pending one, which then never answers. Every answer, failed
// ones too, is emitted as SigSearchDone with the reply's data. GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "webapi/Destructible.h"

class HelpHandler : public QObject
{
    Q_OBJECT
public:
    explicit HelpHandler(QObject *parent = nullptr);
    ~HelpHandler() override;

    void SearchOnline(const QString &keyword);
    void SearchOffline(const QString &keyword);
    bool IsSearching() const { return m_searchReqId > 0; }

    void SearchBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

signals:
    void SigSearchDone(bool const &blSuccess, Json::Value const &jsonResponse);

private:
    void Send(const char *api, const char *method, const Json::Value &params);

    int m_searchReqId = 0;
};
