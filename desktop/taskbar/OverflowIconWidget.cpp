#include "desktop/taskbar/OverflowIconWidget.h"

#include <QIcon>
#include <QPixmap>

#include "desktop/BorvAppFactory.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "strings/StrTable.h"

namespace OverflowIconWidgetFile {
// The app image is the button's icon rather than a style-sheet background: a background image is
// painted at its pixel size, so the 2x image of a high-density display came out twice too large.
const char *const kEntryStyle =
    "QPushButton{font-size: 12pt; color: #222222; text-align: left; padding-left: 0px; margin: 0 0 0 8}"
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
    setStyleSheet(QString::fromLatin1(OverflowIconWidgetFile::kEntryStyle));
    QPixmap image(BorvAppFactory::GetAppIconPath(type, TaskbarIcon::kImageSize));
    if (!image.isNull()) {
        // The image of the display's density: its device pixels over the size it stands for.
        image.setDevicePixelRatio(qreal(image.width()) / TaskbarIcon::kImageSize);
    }
    setIcon(QIcon(image));
    setIconSize(QSize(TaskbarIcon::kImageSize, TaskbarIcon::kImageSize));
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
