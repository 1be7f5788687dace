#include "apps/door/standin/DoorWindowStandIn.h"

#include <QBoxLayout>
#include <QLabel>

#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"

namespace DoorWindowStandInFile {

constexpr int kWidth = 480;
constexpr int kHeight = 240;
constexpr int kMargin = 24;

}  // namespace DoorWindowStandInFile

DoorWindowStandIn::DoorWindowStandIn(const QString &title)
{
    using namespace DoorWindowStandInFile;
    setObjectName(QStringLiteral("DoorWindowStandIn"));
    SetTitle(title);
    m_label = new QLabel(StrTable::LoadStr(StrTable::vtry_common_app_not_available).arg(title), GetContent());
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    GetContentLayout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    GetContentLayout()->addWidget(m_label);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kWidth, kHeight);
}

QString DoorWindowStandIn::GetText() const
{
    return m_label->text();
}
