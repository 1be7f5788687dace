/*
 * Stacks two schedule widgets, each in its own titled panel, in one scrolling page. A local lambda
 * builds both panels in the same way and stores them in the members; SetData and DataList then
 * pass each role's value to and from its widget.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"

#include <QVBoxLayout>

#include "apps/door/AccessRuleTab/OneTimeScheduleWidget.h"
#include "apps/door/DoorAccessRule.h"
#include "strings/StrTable.h"
#include "widget/input/BorvFieldSet.h"

DoorAccessRuleEditOneTime::DoorAccessRuleEditOneTime(QWidget *parent) : BorvScrollArea(parent, true)
{
    auto *content = new QWidget(viewport());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The last two parameters are references to member pointers, so the call itself fills in the
    // members used below.
    const auto schedule = [this, content, layout](StrTable::StringID title, OneTimeScheduleWidget::TYPE type,
                                                  BorvFieldSet *&set, OneTimeScheduleWidget *&widget) {
        set = new BorvFieldSet(content);
        set->SetTitle(StrTable::LoadStr(title));
        widget = new OneTimeScheduleWidget(type, set->GetBodyWidget());
        set->SetContentWidget(widget);
        set->EnableAutoWidth(true);
        layout->addWidget(set);
        BorvFieldSet *panel = set;
        // Queued, so the panel is resized from the event loop once the widget has finished the
        // work that sent the signal. With the panel as context, the connection ends when the panel
        // is deleted.
        connect(
            widget, &OneTimeScheduleWidget::SigResized, panel, [panel] { panel->adjustSize(); },
            Qt::QueuedConnection);
    };
    schedule(StrTable::axis_access_controller_included_schedule, OneTimeScheduleWidget::TYPE_INCLUDE,
             m_includeSet, m_include);
    schedule(StrTable::axis_access_controller_excluded_schedule, OneTimeScheduleWidget::TYPE_EXCLUDE,
             m_excludeSet, m_exclude);
    // Takes the spare height, so short panels stay at the top.
    layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);
    AddRevertable(m_include);
    AddRevertable(m_exclude);
}

void DoorAccessRuleEditOneTime::SetData(const QMap<int, QVariant> &roleMap)
{
    m_include->SetData(roleMap.value(DoorAccessRule::INCL_SCH));
    m_exclude->SetData(roleMap.value(DoorAccessRule::EXCL_SCH));
    CommitChange();
}

QList<QPair<int, QVariant>> DoorAccessRuleEditOneTime::DataList() const
{
    return {{DoorAccessRule::INCL_SCH, m_include->Data()}, {DoorAccessRule::EXCL_SCH, m_exclude->Data()}};
}
