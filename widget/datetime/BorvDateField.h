#pragma once
// The kit's date input: a checkable button showing the chosen date in the server's date format
// that opens its own date picker below it (above it when the main dialog has no room below).
// Reset() shows the server's today plus an offset and commits it; Revert() returns to the
// committed date. SigDateChanged reports every change of the date, the user's or the owner's.
// The "Legal" property drives the style sheet; while illegal the error text is the tooltip.
// The picker is a pop-up of the field's window, deleted with the field, and made when first
// shown or asked for: until then the field keeps the range and the selection the picker's
// calendar would hold, so nothing else needs the picker; SigPickerMade tells an owner that sets
// the picker up or listens to it that it exists now. GUI thread only.

#include <QDate>
#include <QPushButton>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertable.h"

class BorvDatePicker;

class BorvDateField : public QPushButton,
                      public BorvRevertable,
                      public BorvVarNameConditionData,
                      public BorvUnderMouse
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
public:
    BorvDateField(QWidget *parent, bool hasTodayPanel = false);

    QDate GetDate() const { return m_date; }
    void SetDate(const QDate &date);
    // Makes the picker when it does not exist yet.
    BorvDatePicker *GetDatePicker();
    bool HasDatePicker() const { return m_picker != nullptr; }
    // The picker's range (invalid bounds: this year -100 .. +100) and the date its calendar
    // selects, which a narrowed range may have moved away from GetDate() until SetDate.
    void SetDateRange(const QDate &min, const QDate &max);
    QDate GetPickerDate() const;
    QDate GetMinimumDate() const;
    void ResetWithDateOffset(int days);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    // Whether the date is today (the offset is not taken into account).
    bool IsDefault() override;
    void CommitChange() override;

    bool IsLegal() const { return m_legal; }
    void SetLegal(bool legal);
    void SetErrorText(const QString &text);
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;
    void RetranslateUi();
    void ShowDatePicker();
    void HideDatePicker();

signals:
    void SigDateChanged(QDate Date);
    // The picker was just made, with the field's date and range.
    void SigPickerMade(BorvDatePicker *picker);

public slots:
    void SetDatePickerVisible(bool blVisible);
    void OnDateSelected(QDate Date);

protected:
    void enterEvent(QEvent *event) override;

private:
    void UpdateText();

    void MakePicker();

    bool m_legal = true;
    bool m_hasTodayPanel = false;
    int m_dateOffset = 0;
    QString m_errorText;
    QDate m_date;
    QDate m_committed;
    // What the picker holds while it is not made.
    QDate m_rangeMin;
    QDate m_rangeMax;
    QDate m_low;
    QDate m_high;
    QDate m_selected;
    BorvDatePicker *m_picker = nullptr;
};
