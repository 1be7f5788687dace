/*
 * Shows a date on a button and opens a picker to change it. Before the picker exists, SetDate and
 * SetDateRange work on m_low, m_high and m_selected; afterwards they go to the picker, whose
 * SigDateSelected comes back to OnDateSelected. That method is the one place that changes m_date,
 * the date shown and reported, while m_committed is the copy that Revert and IsDirty compare with.
 */
#include "widget/datetime/BorvDateField.h"

#include <QStyle>
#include <tuple>
#include <utility>

#include "core/DateTimeFormatter.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

BorvDateField::BorvDateField(QWidget *parent, bool hasTodayPanel)
    : QPushButton(parent), m_hasTodayPanel(hasTodayPanel)
{
    // A field fills its column as a line edit does.
    setProperty("vtryFillsWidth", true);
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_FIELD, SKIN_BORV_DATE_FIELD::BORVDATEFIELD_HEIGHT));
    setCheckable(true);
    setCursor(GetCursor(CURSOR_POINTING_HAND));

    // A calendar starts on the local today.
    SetDateRange(QDate(), QDate());
    m_selected = qBound(m_low, QDate::currentDate(), m_high);
    OnDateSelected(m_selected);
    connect(this, &QAbstractButton::toggled, this, &BorvDateField::SetDatePickerVisible);
    // Replaces the local date by the server's and commits it, so a new field is not dirty.
    Reset();
}

BorvDatePicker *BorvDateField::GetDatePicker()
{
    MakePicker();
    return m_picker;
}

void BorvDateField::MakePicker()
{
    if (m_picker) {
        return;
    }
    m_picker = new BorvDatePicker(this, m_hasTodayPanel, false);
    // The date last chosen first, then the range, which moves the calendar's selection alone.
    m_picker->SetSelectedDate(m_date);
    m_picker->SetDateRange(m_rangeMin, m_rangeMax);
    // The pop-up lives in the field's window, not in the field: it goes with the field.
    connect(this, &QObject::destroyed, m_picker, &QObject::deleteLater);
    new BorvWidgetShadow(m_picker);
    // Connected after the date and range are set, so filling the new picker is not taken for a
    // choice and cannot change m_date.
    connect(m_picker, &BorvDatePicker::SigDateSelected, this, &BorvDateField::OnDateSelected);
    emit SigPickerMade(m_picker);
}

void BorvDateField::SetDateRange(const QDate &min, const QDate &max)
{
    if (m_picker) {
        m_picker->SetDateRange(min, max);
        return;
    }
    m_rangeMin = min;
    m_rangeMax = max;
    std::tie(m_low, m_high) = BorvDatePicker::RangeBounds(min, max);
    // qBound needs its bounds in order, so a reversed range is turned round: a minimum of 10 June
    // with a maximum of 1 June becomes 1 to 10 June.
    if (m_low > m_high) {
        std::swap(m_low, m_high);
    }
    m_selected = qBound(m_low, m_selected, m_high);
}

QDate BorvDateField::GetPickerDate() const
{
    return m_picker ? m_picker->GetSelectedDate() : m_selected;
}

QDate BorvDateField::GetMinimumDate() const
{
    return m_picker ? m_picker->GetMinimumDate() : m_low;
}

void BorvDateField::SetDate(const QDate &date)
{
    if (m_picker) {
        m_picker->SetSelectedDate(date);
        return;
    }
    if (!date.isValid()) {
        return;
    }
    m_selected = qBound(m_low, date, m_high);
    // Compared with m_date and not with the former m_selected, which a narrowed range may have
    // moved: with m_date on 20 May and a range ending 10 May, SetDate(10 May) must still change
    // the date and emit.
    if (m_selected != m_date) {
        OnDateSelected(m_selected);
    }
}

void BorvDateField::ResetWithDateOffset(int days)
{
    m_dateOffset = days;
    Reset();
}

void BorvDateField::Reset()
{
    SetDate(ServerClock::Today().addDays(m_dateOffset));
    // SetDate has updated m_date by now, so what is committed is the date after any bounding by
    // the range.
    CommitChange();
}

void BorvDateField::Revert()
{
    SetDate(m_committed);
}

bool BorvDateField::IsDirty()
{
    return m_committed != m_date;
}

bool BorvDateField::IsDefault()
{
    return m_date == ServerClock::Today();
}

void BorvDateField::CommitChange()
{
    m_committed = m_date;
}

void BorvDateField::SetLegal(bool legal)
{
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    m_legal = legal;
    // The style sheet looks at the Legal property when the widget is polished, so this has to
    // follow the change of m_legal.
    RepolishIfPolished(this);
    UpdateText();
}

void BorvDateField::SetErrorText(const QString &text)
{
    m_errorText = text;
    UpdateText();
}

QStringList BorvDateField::GetConditionValue() const
{
    return {DateTimeFormatter::Date2String(m_date)};
}

bool BorvDateField::IsUnderMouse(QPoint) const
{
    // The picker is a separate pop-up, yet a pointer over it counts as being on the field.
    return underMouse() || (m_picker && m_picker->underMouse());
}

void BorvDateField::RetranslateUi()
{
    if (m_picker) {
        m_picker->RetranslateUi();
    }
}

void BorvDateField::ShowDatePicker()
{
    SetDatePickerVisible(true);
}

void BorvDateField::HideDatePicker()
{
    SetDatePickerVisible(false);
}

void BorvDateField::SetDatePickerVisible(bool blVisible)
{
    // Hiding must not create a picker. Unchecking fires toggled and enters this method again,
    // where the button is already unchecked and the call returns.
    if (!blVisible && !m_picker) {
        if (isChecked()) {
            setChecked(false);
        }
        return;
    }
    if (blVisible) {
        MakePicker();
        QWidget *reference = MainDialogBase::GetInstance();
        if (!reference) {
            reference = window();
        }
        QWidget *from = parentWidget() ? parentWidget() : this;
        const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_FIELD,
                                                     SKIN_BORV_DATE_FIELD::DATEPICKER_MARGIN_TOP);
        QPoint pos = reference->mapFromGlobal(from->mapToGlobal(QPoint(x(), geometry().bottom() + margin)));
        // The picker's last row is pos.y() + height - 1 and must lie inside the reference. With a
        // reference 600 high and a picker 200 high, y = 400 fits (199 < 200), while y = 401 sends
        // it above the field.
        if (m_picker->height() - 1 >= reference->height() - pos.y()) {
            pos = reference->mapFromGlobal(from->mapToGlobal(QPoint(x(), y() - margin - m_picker->height())));
        }
        QWidget *pickerParent = m_picker->parentWidget();
        // pos is in the reference's coordinates, but move() expects those of the picker's own
        // parent, which may be another widget.
        m_picker->move(pickerParent ? pickerParent->mapFromGlobal(reference->mapToGlobal(pos)) : pos);
        m_picker->raise();
    }
    m_picker->setVisible(blVisible);
    // Keeps the button in step when the call did not come from a click. setChecked enters this
    // slot again through toggled, and the second pass finds the states equal.
    if (isChecked() != blVisible) {
        setChecked(blVisible);
    }
}

void BorvDateField::OnDateSelected(QDate Date)
{
    // Outside the comparison below, so choosing the date already shown closes the picker too.
    if (m_picker) {
        m_picker->SetVisible(false);
    }
    if (Date != m_date) {
        // Date and text are updated before the signal, so a listener that calls GetDate() reads
        // the new date.
        m_date = Date;
        UpdateText();
        emit SigDateChanged(Date);
    }
}

void BorvDateField::enterEvent(QEvent *event)
{
    // A changed server date format shows as soon as the pointer touches the field.
    UpdateText();
    QPushButton::enterEvent(event);
}

void BorvDateField::UpdateText()
{
    const QString text = DateTimeFormatter::Date2String(m_date);
    setText(text);
    setToolTip(m_legal ? text : m_errorText);
}
