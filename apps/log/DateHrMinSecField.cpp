/*
 * Joins a date field and three lists into one editor for a moment in time. SetTime splits a UTC
 * second count into the four children; GetDateTime puts them together again, counting only the
 * parts named in m_flags, and GetUtcTimestamp converts that result back. Both conversions go
 * through the shared time information and fall back to the local clock of the client without it.
 */
#include "apps/log/DateHrMinSecField.h"

#include <QBoxLayout>

#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/label/BorvElideLabel.h"

namespace DateHrMinSecFieldFile {

constexpr int kDateGap = 10;
constexpr int kColonWidth = 11;

BorvTimeField *TimeList(QWidget *parent, TIME_FIELD part, const char *format)
{
    auto *list = new BorvTimeField(parent);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    list->setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TIME_FIELD_WIDTH));
    list->SetIncrement(part, 1);
    list->SetTimeFormat(format);
    list->setCurrentIndex(0);
    return list;
}

// Returns a new label on each call, since a widget can take only one place in the row.
BorvElideLabel *Colon(QWidget *parent)
{
    auto *label = new BorvElideLabel(QStringLiteral(":"), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(kColonWidth);
    return label;
}

// GetDateTime adds these values up as seconds, so the data of an entry must be its share of the
// day in seconds: 7200 for hour 2, 300 for minute 5.
int PartSeconds(const BorvTimeField *list)
{
    return list->GetCurrentData(0).toInt();
}

// The text has to match an entry exactly; findText gives -1 otherwise, which leaves the list
// without a selection.
void SelectText(BorvTimeField *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text));
}

}  // namespace DateHrMinSecFieldFile

DateHrMinSecField::DateHrMinSecField(QWidget *parent, int flags) : QWidget(parent), m_flags(flags)
{
    using namespace DateHrMinSecFieldFile;
    m_date = new BorvDateField(this, true);
    m_date->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_date->setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::DATE_FIELD_WIDTH));
    m_hour = TimeList(this, TIME_FIELD_HOUR, "h");
    m_minute = TimeList(this, TIME_FIELD_MINUTE, "i");
    m_second = TimeList(this, TIME_FIELD_SECOND, "s");

    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_date);
    row->addSpacing(kDateGap);
    row->addWidget(m_hour);
    row->addWidget(Colon(this));
    row->addWidget(m_minute);
    // The second list exists even when it is not shown, so the other methods use m_second without
    // a null check.
    if (m_flags & FLAG_SECOND) {
        row->addWidget(Colon(this));
        row->addWidget(m_second);
    } else {
        m_second->hide();
    }
    row->addStretch();

    // Each child reports on its own. When SetTime goes from 10:20:30 to 11:25:30 the hour reports
    // first, and a slot that reads the field then sees 11:20:30.
    connect(m_date, &BorvDateField::SigDateChanged, this, &DateHrMinSecField::SigDataChanged);
    for (BorvTimeField *list : {m_hour, m_minute, m_second}) {
        connect(list, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
                &DateHrMinSecField::SigDataChanged);
    }
    AddRevertable(m_date);
    AddRevertable(m_hour);
    AddRevertable(m_minute);
    AddRevertable(m_second);
}

void DateHrMinSecField::SetTime(int utcSec)
{
    using DateHrMinSecFieldFile::SelectText;
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime when = info ? info->GetDateTimeFromUtc(utcSec, true) : QDateTime::fromSecsSinceEpoch(utcSec);
    m_date->SetDate(when.date());
    // Two-digit texts, to match the entries: nine o'clock is looked up as "09".
    SelectText(m_hour, when.toString(QStringLiteral("hh")));
    SelectText(m_minute, when.toString(QStringLiteral("mm")));
    SelectText(m_second, when.toString(QStringLiteral("ss")));
}

// Starts at midnight and adds the parts that count. With all flags 02:05:09 gives 7200 + 300 + 9 =
// 7509 seconds; with only the hour flag 14:35 reads as 14:00.
QDateTime DateHrMinSecField::GetDateTime() const
{
    using DateHrMinSecFieldFile::PartSeconds;
    QDateTime when(m_date->GetDate(), QTime(0, 0));
    int seconds = 0;
    if (m_flags & FLAG_HOUR) {
        seconds += PartSeconds(m_hour);
    }
    if (m_flags & FLAG_MINUTE) {
        seconds += PartSeconds(m_minute);
    }
    if (m_flags & FLAG_SECOND) {
        seconds += PartSeconds(m_second);
    }
    return when.addSecs(seconds);
}

// SetTime always converts with true, while the caller chooses here through applyTimeDiff; without
// time information the argument has no effect.
unsigned DateHrMinSecField::GetUtcTimestamp(bool applyTimeDiff) const
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime when = GetDateTime();
    return info ? info->GetUtcInSecFromDateTime(when, applyTimeDiff) : unsigned(when.toSecsSinceEpoch());
}

// The moment is judged as a whole, so all four children get the same mark.
void DateHrMinSecField::SetLegal(bool legal)
{
    m_date->SetLegal(legal);
    for (BorvTimeField *list : {m_hour, m_minute, m_second}) {
        list->SetLegal(legal);
    }
}

void DateHrMinSecField::SetInvalidTooltip(const QString &text)
{
    m_date->SetErrorText(text);
    for (BorvTimeField *list : {m_hour, m_minute, m_second}) {
        list->SetErrorText(text);
    }
}

bool DateHrMinSecField::IsUnderMouse(QPoint pos) const
{
    return m_date->IsUnderMouse(pos) || m_hour->IsUnderMouse(pos) || m_minute->IsUnderMouse(pos) ||
           m_second->IsUnderMouse(pos);
}
