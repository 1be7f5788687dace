#pragma once
// The weekly schedule field of the archiving pages and of the time-lapse task pages: a legend of
// paint values over the 7 x 48 half-hour grid, the schedule carried in and out as the 336-digit
// text form (Sunday first, one decimal digit per half hour from 00:00).
//
// Contract: Import reads leniently, as the task records are written: the first 336 characters,
// a character that is no digit reads 0, and so does every slot past the end of a shorter text;
// the text read becomes both the current and the committed schedule (not dirty afterwards).
// Export writes the current schedule, always 336 digits. The revertable operations forward to
// the grid; IsDefault is always false. The legend's choice is the value dragging paints; a
// schedule type without a legend (any but 0 and 1) shows no entries. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"
#include "widget/schedule/BorvScheduleDefs.h"

class BorvScheduleLegend;
class BorvSchedulePicker;

enum ARCHIVING_SCHEDULE_TYPE : int
{
    // "Active" and "Delete": the archiving general page and the time-lapse pages.
    ARCHIVING_SCHEDULE_ACTIVE = 0,
    // "Select" and "Delete": the archiving recording page.
    ARCHIVING_SCHEDULE_SELECT = 1,
};

class ArchivingSchedulePicker : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    ArchivingSchedulePicker(QWidget *parent, ARCHIVING_SCHEDULE_TYPE type);

    void Import(const QString &text);
    QString Export() const;

    // The text form read into 7 lists of 48 values, as Import reads it.
    static QList<QList<int>> ReadText(const QString &text);
    // The paint values of a schedule type, in legend order; empty for an unknown type.
    static QList<ScheduleInfo> ScheduleTypes(int type);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvScheduleLegend *GetLegend() const { return m_legend; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }

private:
    void InitUi(int type);

    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
