#pragma once
// "Corresponding Speakers": the read-only window the broadcast list opens from a task's target
// link, listing by name the speakers the task plays on: the members of its speaker group
// (target 1; the heading is the group's name) or its individual speakers (target 0, the ids
// joined by ","; heading "Individual speakers"; an id no speaker has any more gives an empty
// name). The names sort without regard to case from the heading. No speaker says "No available
// items.". OK and the header's close close it; it deletes itself when closed. GUI thread only.

#include <QString>

#include "widget/window/BorvWindow.h"

class BorvHintPanel;
class BorvMultiSelectTable;
class QStackedWidget;
class QStandardItemModel;

class IpSpeakerDevicesWin : public BorvWindow
{
    Q_OBJECT
public:
    IpSpeakerDevicesWin(int appliedTarget, const QString &ids);

    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    bool IsHintShown() const;
    QString GetHeading() const { return m_heading; }

private:
    void InitUi();
    void InitSignals();
    void InitTableContent();

    int m_target = 0;
    QString m_ids;
    QString m_heading;
    QStandardItemModel *m_model = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedWidget *m_stack = nullptr;
};
