/*
 * Keeps one object out of a settings reply and answers the motion question from it. Subclasses
 * name the member and feed replies through TakeReply; until one succeeds, the record is an empty
 * object and the label is blank.
 */
#include "apps/camera/standin/EventDetectionPageStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/VTRYJson.h"

EventDetectionPageStandIn::EventDetectionPageStandIn(QWidget *parent, EventDetectionTab *tab,
                                                     EventDetectionPlayerWidget *player, const char *member)
    : QWidget(parent), m_tab(tab), m_player(player), m_member(member), m_record(Json::objectValue)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addStretch(1);
}

void EventDetectionPageStandIn::SetComponentVisible(bool visible)
{
    m_label->setVisible(visible);
}

bool EventDetectionPageStandIn::IsTriggerMotionChecked() const
{
    return JsonIn(m_record, "triggerMotion", false);
}

void EventDetectionPageStandIn::TakeReply(bool success, const Json::Value &data)
{
    // A failed reply leaves the previous record in place, whereas a successful one without the
    // member empties it.
    if (!success)
        return;
    const Json::Value *record = VTRYJson::FindMember(data, m_member);
    m_record = record && record->isObject() ? *record : Json::Value(Json::objectValue);
    m_label->setText(QString::fromUtf8(m_member));
}
