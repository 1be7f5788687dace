#include "apps/recording/BorvDateTimeFieldWidget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/input/BorvLineEdit.h"

namespace BorvDateTimeFieldWidgetFile {

// The moment that the wall-clock date and time name in zone. A time the zone skips (clocks put
// forward) is read with the offset before the change, so it lands as far after the change as it
// lies in the gap; a time the zone shows twice (clocks put back) is the occurrence `preferred`
// when that is one of the two, else the earlier one.
QDateTime WallClockIn(const QDate &date, const QTime &time, const QTimeZone &zone, qint64 preferred)
{
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const auto offsetAt = [&zone](qint64 utc) {
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
    };
    // A zone changes its offset at most once within two days.
    const int before = offsetAt(wall - 86400);
    const int after = offsetAt(wall + 86400);
    qint64 chosen = wall - before;
    bool found = false;
    for (const int offset : {before, after}) {
        const qint64 utc = wall - offset;
        if (offsetAt(utc) != offset)
            continue;
        if (!found || utc == preferred)
            chosen = utc;
        found = true;
    }
    return QDateTime::fromSecsSinceEpoch(chosen, zone);
}

}  // namespace BorvDateTimeFieldWidgetFile

BorvDateTimeFieldWidget::BorvDateTimeFieldWidget(QWidget *parent) : QWidget(parent)
{
    InitUI();
}

void BorvDateTimeFieldWidget::InitUI()
{
    const Skin *skin = GetSkinInstance();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_date = new BorvDateField(this);
    m_date->setFixedWidth(skin->GetInt(SKIN_MODULE::BORV_CLIP_DOWNLOAD, SKIN_BORV_CLIP_DOWNLOAD::DATE_WIDTH));
    m_hour = new BorvLineEdit(this, VTYPE_HOUR);
    m_minute = new BorvLineEdit(this, VTYPE_MINUTE);
    m_second = new BorvLineEdit(this, VTYPE_MINUTE);
    m_hour->SetIntRange(0, 23, false);
    m_minute->SetIntRange(0, 59, false);
    m_second->SetIntRange(0, 59, false);
    // Two digits are all a box can hold: a third one typed is not taken ("586" stays "58").
    for (BorvLineEdit *box : {m_hour, m_minute, m_second}) {
        box->setMaxLength(2);
    }
    layout->addWidget(m_date);
    layout->addSpacing(8);
    const int timeWidth = skin->GetInt(SKIN_MODULE::BORV_CLIP_DOWNLOAD, SKIN_BORV_CLIP_DOWNLOAD::TIME_WIDTH);
    const QList<BorvLineEdit *> fields = {m_hour, m_minute, m_second};
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            auto *colon = new QLabel(StrTable::LoadStr(StrTable::vtry_common_common_colon), this);
            colon->setFixedSize(10, 28);
            colon->setAlignment(Qt::AlignCenter);
            layout->addWidget(colon);
        }
        fields[i]->setFixedWidth(timeWidth);
        layout->addWidget(fields[i]);
        connect(fields[i], &BorvLineEdit::SigValidated, this, &BorvDateTimeFieldWidget::SlotValidOri);
    }
    layout->addStretch(1);
    connect(m_date, &BorvDateField::SigDateChanged, this, [this] { SlotValidOri(true, QString()); });
}

void BorvDateTimeFieldWidget::SetOriTime(int start, int end)
{
    m_oriStart = start;
    m_oriEnd = end;
    for (BorvLineEdit *field : {m_hour, m_minute, m_second}) {
        field->SetLegal(true);
    }
}

void BorvDateTimeFieldWidget::SetDate(QDate date)
{
    m_date->SetDate(date);
}

void BorvDateTimeFieldWidget::SetHour(QString text)
{
    m_hour->setText(text);
}

void BorvDateTimeFieldWidget::SetMinute(QString text)
{
    m_minute->setText(text);
}

void BorvDateTimeFieldWidget::SetSecond(QString text)
{
    m_second->setText(text);
}

void BorvDateTimeFieldWidget::SetTimestamp(int utcSeconds)
{
    TimeInfo *times = GlobalStore::GetTimeInfo();
    const QDateTime local = times ? times->GetDateTimeFromUtc(utcSeconds, true)
                                  : QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
    m_shown = local.toSecsSinceEpoch();
    // Quietly: a check now would see the new date with the old time, or one end of a range
    // with the other still old.
    const QSignalBlocker quietDate(m_date);
    m_date->SetDate(local.date());
    const QStringList parts{local.toString(QStringLiteral("hh")), local.toString(QStringLiteral("mm")),
                            local.toString(QStringLiteral("ss"))};
    const QList<BorvLineEdit *> boxes{m_hour, m_minute, m_second};
    for (int i = 0; i < boxes.size(); ++i) {
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setText(parts[i]);
        boxes[i]->Validate();
    }
}

void BorvDateTimeFieldWidget::CheckValue()
{
    for (BorvLineEdit *box : {m_hour, m_minute, m_second}) {
        const QSignalBlocker quiet(box);
        box->Validate();
    }
    SlotValidOri(true, QString());
}

bool BorvDateTimeFieldWidget::AreBoxesValid() const
{
    for (const BorvLineEdit *box : {m_hour, m_minute, m_second}) {
        if (box->text().isEmpty() || box->GetInvalidReason() != REASON_NONE) {
            return false;
        }
    }
    return true;
}

int BorvDateTimeFieldWidget::GetTimestamp() const
{
    if (m_hour->text().isEmpty() || m_minute->text().isEmpty() || m_second->text().isEmpty()) {
        return -1;
    }
    // Counted on the wall clock: added to a moment, the seconds would shift the shown time by the
    // hour a daylight-saving change moves the clocks that day.
    const int seconds =
        m_hour->text().toInt() * 3600 + m_minute->text().toInt() * 60 + m_second->text().toInt();
    const QDate date = m_date->GetDate().addDays(seconds / 86400);
    const QTime time = QTime(0, 0).addSecs(seconds % 86400);
    TimeInfo *times = GlobalStore::GetTimeInfo();
    if (!times)
        return int(QDateTime(date, time, Qt::UTC).toSecsSinceEpoch());
    const QDateTime value =
        BorvDateTimeFieldWidgetFile::WallClockIn(date, time, times->GetZoneInUse(), m_shown);
    return int(times->GetUtcInSecFromDateTime(value, true));
}

bool BorvDateTimeFieldWidget::IsInOriTime() const
{
    const int value = GetTimestamp();
    return value >= m_oriStart && value <= m_oriEnd;
}

void BorvDateTimeFieldWidget::SlotValidOri(bool, QString)
{
    if (!AreBoxesValid()) {
        // The box that failed shows its own reason; the field as a whole is not legal.
        m_legal = false;
        for (BorvLineEdit *box : {m_hour, m_minute, m_second}) {
            box->SetLegal(box->GetInvalidReason() == REASON_NONE && !box->text().isEmpty());
        }
        return;
    }
    if (m_limited && !IsInOriTime()) {
        QString tip = StrTable::LoadStr(StrTable::event_detection_enter_value_between);
        tip.replace(QStringLiteral("{0}"), DateTimeFormatter::Utc2DateTimeSecStr(m_oriStart));
        tip.replace(QStringLiteral("{1}"), DateTimeFormatter::Utc2DateTimeSecStr(m_oriEnd));
        SetLegal(false, tip);
        return;
    }
    SetLegal(true, QString());
    emit SigCheckLegal();
}

void BorvDateTimeFieldWidget::SetLegal(bool legal, QString tooltip)
{
    m_legal = legal;
    if (!m_date->isEnabled()) {
        m_date->setStyleSheet(QStringLiteral(
            "BorvDateField{border-color: #DCDCDC;}QToolTip {background-color: #000000; border: 1px solid #FFFFFF;}"));
    } else if (legal) {
        m_date->setStyleSheet(QStringLiteral(
            "BorvDateField{border-color: #BFBFBF;}QToolTip {background-color: #000000; border: 1px solid #FFFFFF;}"));
    } else {
        m_date->setStyleSheet(
            QStringLiteral("BorvDateField{border-color: %1;}QToolTip {background-color: #FA4B4B; border: 1px solid "
                           "#FFCCCC;}")
                .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR)));
    }
    for (BorvLineEdit *field : {m_hour, m_minute, m_second}) {
        field->SetLegal(legal);
    }
    SetToolTip(tooltip);
}

void BorvDateTimeFieldWidget::SetToolTip(QString text)
{
    m_tooltip = text;
    m_date->setToolTip(!m_date->isEnabled() || text.isEmpty() ? DateTimeFormatter::Date2String(m_date->GetDate())
                                                                : text);
    for (BorvLineEdit *field : {m_hour, m_minute, m_second}) {
        field->setToolTip(text);
    }
}

void BorvDateTimeFieldWidget::SetEnabled(bool enable)
{
    setEnabled(enable);
    SetLegal(m_legal, m_tooltip);
}
