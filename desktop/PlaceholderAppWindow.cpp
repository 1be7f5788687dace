/*
 * Fills a plain app window with an icon and a notice, both looked up by app type. The constructor
 * builds the labels and then calls RetranslateUi for the texts, which can be called again to
 * reload them. A static helper gives other code the class name a window counts under.
 */
#include "desktop/PlaceholderAppWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "desktop/BorvAppFactory.h"
#include "strings/StrTable.h"

namespace PlaceholderAppWindowFile {
// A placeholder's only content is its notice: it takes a plain app window's usual size.
constexpr int kWidth = 640;
constexpr int kHeight = 420;
// Serves both to choose the icon file and to work out its pixel ratio, so the two stay in step.
constexpr APP_ICON_TYPE kIconSize = 72;
constexpr int kMargin = 24;
constexpr int kSpacing = 16;
}  // namespace PlaceholderAppWindowFile

PlaceholderAppWindow::PlaceholderAppWindow(BORV_APP type, int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(type, serverId, screen)
{
    using namespace PlaceholderAppWindowFile;
    setObjectName(BorvAppFactory::GetAppMainWinName(type));
    QBoxLayout *layout = GetContentLayout();
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    m_icon = new QLabel(GetContent());
    m_icon->setObjectName(QStringLiteral("PlaceholderAppIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    QPixmap icon(BorvAppFactory::GetAppIconPath(type, kIconSize));
    if (!icon.isNull()) {
        // The image of the display's density: its device pixels over the size it stands for.
        icon.setDevicePixelRatio(qreal(icon.width()) / kIconSize);
        m_icon->setPixmap(icon);
    } else {
        // A hidden label takes no room in the layout, so the notice stays centred between the two
        // stretches.
        m_icon->hide();
    }
    m_message = new QLabel(GetContent());
    m_message->setObjectName(QStringLiteral("PlaceholderAppMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addStretch(1);
    layout->addWidget(m_icon);
    layout->addWidget(m_message);
    layout->addStretch(1);
    // Half the opening size: 320 x 210.
    setMinimumSize(PlaceholderAppWindowFile::kWidth / 2, PlaceholderAppWindowFile::kHeight / 2);
    resize(PlaceholderAppWindowFile::kWidth, PlaceholderAppWindowFile::kHeight);
    // Comes last because RetranslateUi writes to m_message, which must exist by then.
    RetranslateUi();
}

QString PlaceholderAppWindow::GetStandForClassName() const
{
    return BorvAppFactory::GetWindowClassName(GetType());
}

QString PlaceholderAppWindow::WindowClassNameOf(const QWidget *window)
{
    if (!window) {
        return QString();
    }
    // Tested first because the meta-object would name all placeholders "PlaceholderAppWindow",
    // putting windows of different apps into one group.
    if (auto *placeholder = qobject_cast<const PlaceholderAppWindow *>(window)) {
        return placeholder->GetStandForClassName();
    }
    return QString::fromLatin1(window->metaObject()->className());
}

QString PlaceholderAppWindow::GetMessage() const
{
    return m_message->text();
}

void PlaceholderAppWindow::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const QString title = BorvAppFactory::GetAppTitle(GetType());
    SetTitle(title);
    m_message->setText(StrTable::LoadStr(StrTable::vtry_common_app_not_available).arg(title));
}
