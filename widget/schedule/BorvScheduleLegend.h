#pragma once
// The legend of a weekly schedule picker: one radio button per schedule type (object name from the
// type's colour, so the style sheet picks its indicator image), laid out in a grid of a given
// column count. Types of the disabled colour get no button; a type of value -1 gets a hidden button
// that keeps its place. A user click emits SigScheduleTypeChanged with the checked type. ResetType
// (run at construction and by Reset) checks the first enabled button and reports that type too,
// so an attached picker always paints the type the legend shows. GUI thread only.

#include <QList>
#include <QMap>
#include <QWidget>

#include "widget/schedule/BorvScheduleDefs.h"

class QRadioButton;
class BorvSchedulePicker;

class BorvScheduleLegend : public QWidget
{
    Q_OBJECT
public:
    BorvScheduleLegend(QWidget *parent, const QList<ScheduleInfo> &infos, int columns = 3,
                       bool noColumnWidths = false, int verticalSpacing = -1, int horizontalSpacing = -1);

    // Connects the legend to the picker and hands it the type shown now.
    void Attach(BorvSchedulePicker *picker);
    // Clicks (as the user would) the button of the value; nothing when no button has it.
    void SetScheduleType(int value);
    void Reset();
    void ResetType();
    int GetCurrentType() const { return m_currentType; }
    const QList<QRadioButton *> &Buttons() const { return m_buttons; }

signals:
    void SigScheduleTypeChanged(int SelectorType);

public slots:
    void SlotScheduleTypeChanged();

private:
    void InitUi(const QList<ScheduleInfo> &infos, bool noColumnWidths, int verticalSpacing,
                int horizontalSpacing);
    void UpdateCurrentType();

    QList<QRadioButton *> m_buttons;
    QMap<QRadioButton *, int> m_buttonValueMap;
    int m_currentType = -1;
    int m_columns = 1;
};
