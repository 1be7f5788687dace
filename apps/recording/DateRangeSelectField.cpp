#include "apps/recording/DateRangeSelectField.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"

namespace DateRangeSelectFieldFile {

constexpr int kMinFieldHeight = 32;
constexpr int kSpacing = 8;

}  // namespace DateRangeSelectFieldFile

DateRangeSelectField::DateRangeSelectField(QWidget *parent)
    : QWidget(parent),
      m_from(new BorvDateField(this, true)),
      m_to(new BorvDateField(this, true)),
      m_restrict(new BorvDateRestrict(this))
{
    using namespace DateRangeSelectFieldFile;
    for (BorvDateField *field : {m_from, m_to}) {
        // The field's own height comes from the skin as a fixed one; a bare minimum above it
        // would leave the maximum lower, and the row would cut the field's lower border off.
        field->setFixedHeight(qMax(kMinFieldHeight, field->maximumHeight()));
        field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
    }
    m_from->Reset();
    m_to->ResetWithDateOffset(1);
    m_restrict->SetDate(m_from, m_to, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_from);
    layout->addWidget(new QLabel(QStringLiteral("-"), this));
    layout->addWidget(m_to);
    AddRevertable(m_from);
    AddRevertable(m_to);
}

QStringList DateRangeSelectField::GetConditionValue() const
{
    return {QStringLiteral("%1-%2").arg(m_from->GetConditionValue().value(0), m_to->GetConditionValue().value(0))};
}

bool DateRangeSelectField::IsUnderMouse(QPoint pos) const
{
    return m_from->IsUnderMouse(pos) || m_to->IsUnderMouse(pos);
}
