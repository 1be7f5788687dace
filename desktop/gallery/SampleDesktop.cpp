#include "SampleDesktop.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "skin/Skin.h"

namespace SampleDesktopFile {

struct Shortcut
{
    BORV_APP app;
    const char *title;
};

const Shortcut kShortcuts[] = {{APP_LIVEVIEW, "Live View"},
                               {APP_TIMELINE, "Timeline"},
                               {APP_CAMERA, "IP Camera"},
                               {APP_VIDEO_ANALYTICS, "Neuravue"}};

}  // namespace SampleDesktopFile

SampleTaskbar::SampleTaskbar(QWidget *parent) : QWidget(parent), m_menu(new QPushButton(this))
{
    // Styles are scoped by name: the tutorial's widgets become children of this strip.
    setObjectName(QStringLiteral("SampleTaskbar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#SampleTaskbar {background-color: #2B3A45;}"));
    m_menu->setGeometry(8, 8, 90, 40);
    m_menu->setIcon(QIcon(GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_MENU_NORMAL)));
    m_menu->setStyleSheet(QStringLiteral("background-color: #3B4C59; border: none;"));
}

QRect SampleTaskbar::GetMainMenuBtnRect() const
{
    return m_menu->geometry();
}

SampleDesktop::SampleDesktop(QWidget *parent) : QWidget(parent)
{
    using namespace SampleDesktopFile;
    setObjectName(QStringLiteral("SampleDesktop"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#SampleDesktop {background-color: #4F7DA3;}"));
    int row = 0;
    for (const Shortcut &shortcut : kShortcuts) {
        auto *icon = new QWidget(this);
        icon->setGeometry(24, 24 + row * 110, 90, 96);
        auto *layout = new QVBoxLayout(icon);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *image = new QLabel(icon);
        image->setFixedSize(64, 64);
        image->setStyleSheet(QStringLiteral("background-color: #FFFFFF; border-radius: 12px;"));
        auto *title = new QLabel(QString::fromLatin1(shortcut.title), icon);
        title->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(image, 0, Qt::AlignHCenter);
        layout->addWidget(title);
        m_icons.insert(shortcut.app, icon);
        ++row;
    }
}

QRect SampleDesktop::GetShortcutIconRect(BORV_APP type) const
{
    QWidget *icon = m_icons.value(type);
    return icon ? icon->geometry() : QRect();
}

void SampleDesktop::RaiseShortcut(BORV_APP type)
{
    if (QWidget *icon = m_icons.value(type)) {
        icon->raise();
    }
}
