#include "apps/recording/TimeInDaySelector.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/DateTimeFormatter.h"
#include "widget/datetime/BorvPairTimeField.h"

TimeInDaySelector::TimeInDaySelector(QWidget *parent)
    : QWidget(parent), m_from(new BorvPairTimeField(this)), m_to(new BorvPairTimeField(this))
{
    BorvPairTimeField::PairTimeField(m_from, m_to);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_from);
    layout->addWidget(new QLabel(QStringLiteral("-"), this));
    layout->addWidget(m_to);
    AddRevertable(m_from);
    AddRevertable(m_to);
}

QStringList TimeInDaySelector::GetConditionValue() const
{
    return {QStringLiteral("%1-%2").arg(DateTimeFormatter::ApplyTimeStrFormat(m_from->currentText()),
                                        DateTimeFormatter::ApplyTimeStrFormat(m_to->currentText()))};
}

bool TimeInDaySelector::IsUnderMouse(QPoint pos) const
{
    return m_from->IsUnderMouse(pos) || m_to->IsUnderMouse(pos);
}
