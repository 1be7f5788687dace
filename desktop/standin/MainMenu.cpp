#include "desktop/standin/MainMenu.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "widget/BorvAppWindow.h"

MainMenu::MainMenu(QWidget *button, ScreenBase *screen) : BorvFloatMenu(button), m_screen(screen)
{
    setObjectName(QStringLiteral("MainMenu"));
    setStyleSheet(
        QStringLiteral("QWidget#MainMenu{background: #FFFFFF;} QPushButton{text-align: left; border: 0px; "
                       "padding: 4px 12px;} QPushButton:hover{color: #19A1FF;}"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MainMenu::CreateAppWall()
{
    ClearAppWall();
    // The user's order of the apps that may open now (a switched-off add-on is left out).
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    QList<BORV_APP> types;
    if (settings) {
        types = settings->GetMainMenuIconList();
    } else {
        for (BORV_APP type : BorvAppFactory::GetMainMenuAppList()) {
            if (AppUtils::IsValidApp(type)) {
                types << type;
            }
        }
    }
    for (BORV_APP type : qAsConst(types)) {
        auto *entry = new QPushButton(BorvAppFactory::GetAppTitle(type), this);
        entry->setProperty("appType", static_cast<int>(type));
        connect(entry, &QPushButton::clicked, this, [this, type]() {
            SetVisible(false);
            WindowMgr *windows = WindowMgr::GetInstance();
            if (!windows || !m_screen) {
                return;
            }
            if (auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(m_screen, type, 0, nullptr))) {
                app->Show(nullptr);
            }
        });
        m_layout->addWidget(entry);
        m_entries.append(entry);
    }
    Filter(m_keyword);
}

void MainMenu::ClearAppWall()
{
    for (QPushButton *entry : qAsConst(m_entries)) {
        m_layout->removeWidget(entry);
        entry->deleteLater();
    }
    m_entries.clear();
}

void MainMenu::Filter(QString keyword)
{
    m_keyword = keyword;
    for (QPushButton *entry : qAsConst(m_entries)) {
        entry->setVisible(keyword.isEmpty() || entry->text().contains(keyword, Qt::CaseInsensitive));
    }
}

bool MainMenu::IsUnderMouse(const QPoint &globalPos)
{
    TaskbarBase *taskbar = m_screen ? m_screen->GetTaskBar() : nullptr;
    QWidget *filterPart = taskbar ? taskbar->GetFilterPart() : nullptr;
    if (filterPart && filterPart->isVisible() &&
        filterPart->rect().contains(filterPart->mapFromGlobal(globalPos))) {
        return true;
    }
    return BorvFloatMenu::IsUnderMouse(globalPos);
}
