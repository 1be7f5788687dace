/*
 * Shows a date on a checkable button and lets the user change it in a pop-up picker. The picker
 * holds the selection: SetDate, Reset and Revert write to it, and its SigDateSelected leads to
 * OnDateSelected, which stores the date, renews the text and emits SigDateChanged. The button's
 * checked state and the picker's visibility are brought together in SetDatePickerVisible.
 * m_committed is the date that IsDirty compares with.
 */
#include "widget/BorvDateField.h"

#include <QStyle>

#include "core/DateTimeFormatter.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/BorvDatePicker.h"
#include "widget/BorvWidgetShadow.h"
#include "widget/MainDialogBase.h"
#include "widget/ServerClock.h"

BorvDateField::BorvDateField(QWidget *parent, bool hasTodayPanel) : QPushButton(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_FIELD, SKIN_BORV_DATE_FIELD::BORVDATEFIELD_HEIGHT));
    setCheckable(true);
    setCursor(GetCursor(CURSOR_POINTING_HAND));

    m_picker = new BorvDatePicker(this, hasTodayPanel, false);
    // Takes over the picker's starting date by hand, as its signal is connected only further down.
    OnDateSelected(m_picker->GetSelectedDate());
    // The pop-up lives in the field's window, not in the field: it goes with the field.
    connect(this, &QObject::destroyed, m_picker, &QObject::deleteLater);
    new BorvWidgetShadow(m_picker);
    connect(m_picker, &BorvDatePicker::SigDateSelected, this, &BorvDateField::OnDateSelected);
    connect(this, &QAbstractButton::toggled, this, &BorvDateField::SetDatePickerVisible);
    Reset();
}

void BorvDateField::SetDate(const QDate &date)
{
    m_picker->SetSelectedDate(date);
}

void BorvDateField::ResetWithDateOffset(int days)
{
    // Kept for later calls of Reset: with -7, each one goes to the day a week before the server's
    // today.
    m_dateOffset = days;
    Reset();
}

void BorvDateField::Reset()
{
    m_picker->SetSelectedDate(ServerClock::Today().addDays(m_dateOffset));
    // Copies m_date, so the picker's signal must have reached OnDateSelected by now.
    CommitChange();
}

void BorvDateField::Revert()
{
    m_picker->SetSelectedDate(m_committed);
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
    m_legal = legal;
    // Style sheet rules that test a property aren't evaluated again when it changes; polishing
    // anew does that.
    style()->unpolish(this);
    style()->polish(this);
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
    return underMouse() || (m_picker && m_picker->underMouse());
}

void BorvDateField::RetranslateUi()
{
    m_picker->RetranslateUi();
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
    if (!m_picker) {
        return;
    }
    if (blVisible) {
        QWidget *reference = MainDialogBase::GetInstance();
        if (!reference) {
            reference = window();
        }
        QWidget *from = parentWidget() ? parentWidget() : this;
        const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_FIELD,
                                                     SKIN_BORV_DATE_FIELD::DATEPICKER_MARGIN_TOP);
        // x() and geometry() are in the parent's coordinates, so the way to the reference widget
        // goes through global ones.
        QPoint pos = reference->mapFromGlobal(from->mapToGlobal(QPoint(x(), geometry().bottom() + margin)));
        // In a reference 600 high, a picker of height 250 at y 350 ends on the last row, 599, and
        // stays below the field (249 >= 250 is false); at y 351 it goes above.
        if (m_picker->height() - 1 >= reference->height() - pos.y()) {
            pos = reference->mapFromGlobal(from->mapToGlobal(QPoint(x(), y() - margin - m_picker->height())));
        }
        QWidget *pickerParent = m_picker->parentWidget();
        m_picker->move(pickerParent ? pickerParent->mapFromGlobal(reference->mapToGlobal(pos)) : pos);
        m_picker->raise();
    }
    m_picker->setVisible(blVisible);
    // setChecked emits toggled, which calls this method once more; the states agree by then, so it
    // ends there.
    if (isChecked() != blVisible) {
        setChecked(blVisible);
    }
}

void BorvDateField::OnDateSelected(QDate Date)
{
    if (m_picker) {
        m_picker->SetVisible(false);
    }
    // Picking the present date again hides the picker but emits nothing.
    if (Date != m_date) {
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
