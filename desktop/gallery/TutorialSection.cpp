#include "TutorialSection.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "SampleDesktop.h"
#include "desktop/lock/DesktopLockWidget.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "skin/Skin.h"

namespace DesktopGalleryTutorial {


QWidget *TutorialScreen(QWidget *parent, int step)
{
    auto *screen = new QWidget(parent);
    screen->setFixedSize(760, 560);
    auto *taskbar = new SampleTaskbar(screen);
    taskbar->setGeometry(0, 0, 760, 56);
    auto *desktop = new SampleDesktop(screen);
    desktop->setGeometry(0, 56, 760, 504);
    QTimer::singleShot(0, screen, [taskbar, desktop, step] {
        auto *tutorial = new DesktopTutorialMgr(taskbar, desktop);
        for (int i = 1; i < step; ++i) {
            tutorial->NextStep();
        }
    });
    return screen;
}

QWidget *LockScreen(QWidget *parent)
{
    auto *screen = new QWidget(parent);
    screen->setFixedSize(720, 560);
    screen->setObjectName(QStringLiteral("LockedDesktop"));
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("QWidget#LockedDesktop {background-color: #3B4C59;}"));
    auto *lock = new DesktopLockWidget(screen);
    lock->UpdateTitle(QStringLiteral("The server's version is not supported"));
    lock->UpdateContent(
        QStringLiteral("This client cannot work with the server's firmware. Update the client, "
                       "or <a href=\"CMS\" style=\"color: #0092E3;\">read what to do</a>."));
    lock->UpdateIconStyle(QStringLiteral("border-image: url(") +
                          GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CMS_MASK_ICON_WARN) +
                          QStringLiteral(");"));
    auto *layout = new QVBoxLayout(screen);
    layout->addWidget(lock, 0, Qt::AlignCenter);
    return screen;
}

}  // namespace DesktopGalleryTutorial
