#include "desktop/taskbar/OverflowIconWidget.h"

#include "desktop/BorvAppFactory.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "strings/StrTable.h"

namespace OverflowIconWidgetFile {
const char *const kEntryStyle =
    "QPushButton{font-size: 12pt; color: #222222; background-position: left center; background-repeat: "
    "no-repeat; background-image: url(%1); padding-left: 40px; margin: 0 0 0 8}"
    "QPushButton:hover{color: #19A1FF;}QPushButton:pressed{color: #19A1FF;}";
}  // namespace OverflowIconWidgetFile

OverflowIconWidget::OverflowIconWidget(QWidget *parent, TaskbarIcon *icon)
    : BorvFlatButton(parent), m_icon(icon)
{
    setFixedSize(kWidth, kHeight);
    connect(this, &QPushButton::clicked, this, &OverflowIconWidget::SlotClicked);
    UpdateUi();
}

void OverflowIconWidget::UpdateApp(TaskbarIcon *icon)
{
    m_icon = icon;
    UpdateUi();
}

void OverflowIconWidget::UpdateUi()
{
    if (!m_icon) {
        setText(QString());
        return;
    }
    const BORV_APP type = m_icon->GetAppType();
    setText(StrTable::LoadStr(BorvAppFactory::GetAppTooltipStringId(type)));
    setStyleSheet(QString::fromLatin1(OverflowIconWidgetFile::kEntryStyle)
                      .arg(BorvAppFactory::GetAppIconPath(type, TaskbarIcon::kImageSize)));
}

bool OverflowIconWidget::IsRefTo(TaskbarIcon *icon) const
{
    return icon && m_icon.data() == icon;
}

TaskbarIcon *OverflowIconWidget::GetIcon() const
{
    return m_icon.data();
}

void OverflowIconWidget::SlotClicked()
{
    if (m_icon) {
        m_icon->click();
    }
    emit SigItemClicked();
}
