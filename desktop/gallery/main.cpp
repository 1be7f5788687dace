// Developer gallery of the desktop's own widgets: the desktop tutorial on a sample screen at a
// chosen step, and the lock panel on a dimmed desktop. For a look under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/desktop-gallery --step 2 --screenshot shot.png
// Without --screenshot the page stays open until it is closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include "SampleDesktop.h"
#include "core/DpiInfo.h"
#include "core/DpiUtils.h"
#include "desktop/lock/DesktopLockWidget.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace DesktopGalleryMain {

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

}  // namespace DesktopGalleryMain

int main(int argc, char *argv[])
{
    using namespace DesktopGalleryMain;
    QApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a screenshot to <file> and quit."),
                                  QStringLiteral("file"));
    QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Tutorial step to show (1 to 5)."),
                                  QStringLiteral("step"), QStringLiteral("1"));
    parser.addOption(screenshot);
    parser.addOption(stepOption);
    parser.addHelpOption();
    parser.process(app);

    StrTable::InitStrTable();
    QTranslator english;
    if (english.load(QStringLiteral(":/enu.qm"))) {
        QCoreApplication::installTranslator(&english);
    }
    DpiInfo::CreateInstance();
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    app.setStyleSheet(DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css")));

    QWidget page;
    page.setWindowTitle(QStringLiteral("Desktop gallery"));
    auto *row = new QHBoxLayout(&page);
    row->addWidget(TutorialScreen(&page, parser.value(stepOption).toInt()));
    row->addWidget(LockScreen(&page));
    page.show();

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(300, &app, [&]() {
            result = page.grab().save(path) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    DpiInfo::FreeInstance();
    return result;
}
