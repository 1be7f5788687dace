#pragma once
// The source pages of the schedule batch-edit wizard that list a device family of the wizard's
// server through one "Enum" v1 request (door controllers, transaction devices). The first entry
// of the page masks the wizard with "Loading..." and asks; at most one request is pending (a new
// one aborts the old). The reply unmasks; a failure shows the connection message and asks again
// on the next entry; a success reads at most kMaxRecords elements of "data" from the last to the
// first (id, status, name and the grouping key the subclass names), files them by grouping id
// with an "all" row in front of every group, and builds the rows once. GUI thread only.

#include <QSharedPointer>

#include "apps/notification/NotifyBatchSourcePage.h"

class Destructible;

class NotifyEnumSourcePage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    static constexpr int kMaxRecords = 20000;

    struct Family
    {
        const char *api;
        // The member of an element that says its group.
        const char *groupingKey;
        int memberType;
        int allType;
        int allNameId;
    };

    void InitializePage() override;
    bool IsLoaded() const { return m_loaded; }

protected:
    NotifyEnumSourcePage(int titleId, int headerId, const Family &family, int serverId, QWidget *parent);

    void LoadListBack(bool success, const Json::Value &data);

private:
    void ListBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    Family m_family;
    int m_serverId;
    bool m_loaded = false;
    int m_reqId = 0;
};
