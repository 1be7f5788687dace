#include "desktop/PlaceholderAppWindow.h"

#include "desktop/BorvAppFactory.h"

namespace PlaceholderAppWindowFile {
// A placeholder has no content to size it: it takes a plain app window's usual size.
constexpr int kWidth = 640;
constexpr int kHeight = 420;
}  // namespace PlaceholderAppWindowFile

PlaceholderAppWindow::PlaceholderAppWindow(BORV_APP type, int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(type, serverId, screen)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(type));
    setMinimumSize(PlaceholderAppWindowFile::kWidth / 2, PlaceholderAppWindowFile::kHeight / 2);
    resize(PlaceholderAppWindowFile::kWidth, PlaceholderAppWindowFile::kHeight);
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
    if (auto *placeholder = qobject_cast<const PlaceholderAppWindow *>(window)) {
        return placeholder->GetStandForClassName();
    }
    return QString::fromLatin1(window->metaObject()->className());
}

void PlaceholderAppWindow::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(BorvAppFactory::GetAppTitle(GetType()));
}
