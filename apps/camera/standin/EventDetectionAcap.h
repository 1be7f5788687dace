#pragma once
// Stand-in: the least camera applications sub-page of the event detection tab (see EventDetectionPageStandIn);
// replaced by the page itself, which keeps these names.

#include <QStringList>

#include "apps/camera/standin/EventDetectionPageStandIn.h"
#include "core/VTRYJson.h"

class EventDetectionAcap : public EventDetectionPageStandIn
{
    Q_OBJECT
public:
    EventDetectionAcap(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
        : EventDetectionPageStandIn(parent, tab, player, "applicationList")
    {
    }

    void SetupForm(const Json::Value &data)
    {
        TakeReply(true, data);
        m_list = VTRYJson::MemberOrNull(data, "applicationList");
    }
    // The names of the listed applications whose "triggerMotion" is true.
    QStringList GetTriggerMotionEvents() const
    {
        QStringList names;
        if (!m_list.isArray())
            return names;
        for (const Json::Value &app : m_list) {
            if (app.isObject() && JsonIn(app, "triggerMotion", false))
                names.append(QString::fromStdString(JsonIn(app, "name", "")));
        }
        return names;
    }

private:
    Json::Value m_list;
};
