#include "desktop/ScreenBase.h"
#include "desktop/BorvAppFactory.h"
#include "widget/window/ServerLinkBanner.h"

#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <json/json.h>

#include "core/DpiUtils.h"
#include "desktop/PendingAppParam.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DesktopHighlighter.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "desktop/tutorial/DesktopTutorialStarter.h"
#include "skin/Skin.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

namespace ScreenBaseFile {
constexpr int kShadowHeight = 4;

}  // namespace ScreenBaseFile

ScreenBase::ScreenBase(const ScreenInfo &info, QWidget *parent)
    : QWidget(parent ? parent : GetMainDialog()), m_info(info)
{
    setObjectName(QStringLiteral("ScreenBase"));
    hide();
}

void ScreenBase::Init()
{
    UpdateGeometry(m_info.GetRect());
    const double dpr = DpiUtils::GetDpr() > 0 ? DpiUtils::GetDpr() : 1.0;
    setMinimumSize(qRound(m_info.GetSize().width() / dpr), qRound(m_info.GetSize().height() / dpr));
    InitUi();
    m_stack->activate();
}

void ScreenBase::InitUi()
{
    m_loginLayer = new QWidget(this);
    m_loginLayout = new QVBoxLayout(m_loginLayer);
    m_loginLayout->setContentsMargins(0, 0, 0, 0);
    m_loginLayout->setSpacing(0);

    // The desktop layer paints the wallpaper under the taskbar and the desktop.
    m_desktopLayer = new DesktopLayer(this, GetScreenId() == 0);
    auto *column = new QVBoxLayout(m_desktopLayer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_taskbar = new TaskbarBase(m_desktopLayer, this);
    m_desktopHolder = new QWidget(m_desktopLayer);
    column->addWidget(m_taskbar, 0);
    column->addWidget(m_desktopHolder, 1);

    auto *holderStack = new QStackedLayout(m_desktopHolder);
    holderStack->setContentsMargins(0, 0, 0, 0);
    holderStack->setSpacing(0);
    holderStack->setStackingMode(QStackedLayout::StackAll);
    m_highlighter = new DesktopHighlighter(m_desktopHolder);
    m_desktop = new DesktopBase(m_desktopHolder, this);
    QWidget *shadow = GenShadowLayer(m_desktopHolder);
    // The first page stays current and on top; each later page goes beneath the earlier ones.
    holderStack->addWidget(shadow);
    holderStack->addWidget(m_highlighter);
    m_highlighter->lower();
    holderStack->addWidget(m_desktop);
    m_desktop->lower();
    holderStack->setCurrentWidget(shadow);
    // Says over the desktop when the signed-in server is out of reach (app windows say it too).
    new ServerLinkBanner(m_desktopHolder, 0);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_stack->addWidget(m_loginLayer);
    m_stack->addWidget(m_desktopLayer);
    m_stack->setCurrentWidget(m_desktopLayer);
}

QWidget *ScreenBase::GenShadowLayer(QWidget *parent)
{
    auto *layer = new QWidget(parent);
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(layer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new QWidget(layer);
    strip->setFixedHeight(ScreenBaseFile::kShadowHeight);
    strip->setStyleSheet(
        QStringLiteral("QWidget{border-image: url(%1);}")
            .arg(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::TASKBAR_SHADOW)));
    column->addWidget(strip);
    column->addStretch(1);
    return layer;
}

void ScreenBase::UpdateGeometry(const QRect &rect)
{
    // A listed screen smaller than the one made at start-up must still take its size.
    setMinimumSize(minimumSize().boundedTo(rect.size()));
    resize(rect.size());
    // A hidden screen gets no resize event; its pages must still follow, for the desktop rect.
    if (layout()) {
        layout()->activate();
    }
    move(rect.topLeft());
}

void ScreenBase::AddLoginWidget(QWidget *widget)
{
    if (m_loginLayout) {
        m_loginLayout->addWidget(widget, 0);
    }
}

void ScreenBase::HighlightDesktop(bool on)
{
    if (m_highlighter) {
        m_highlighter->SetHighlight(on);
    }
}

bool ScreenBase::IsDesktopHighlighted() const
{
    return m_highlighter && m_highlighter->IsHighlighted();
}

void ScreenBase::NotifySignInDone()
{
    if (m_desktopLayer) {
        m_desktopLayer->NotifySignInDone();
    }
    if (m_desktop) {
        m_desktop->NotifySignInDone();
    }
    // The taskbar is a stand-in until the taskbar is built; the order is kept in the trace.
    StandInTrace::Add(QStringLiteral("ScreenBase::NotifySignInDone(%1)").arg(GetScreenId()));
    if (m_stack) {
        m_stack->setCurrentWidget(m_desktopLayer);
    }
    if (m_taskbar) {
        m_taskbar->NotifySignInDone();
    }
    if (GetScreenId() == 0) {
        ShowTutorialOrHelp();
    }
}

DesktopTutorialMgr *ScreenBase::GetTutorial() const
{
    return m_tutorial.data();
}

void ScreenBase::ShowTutorialOrHelp()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    if (m_tutorial) {
        return;
    }
    // Help opens by itself at a sign-in, not at a silent re-sign-in: that reopens the windows as
    // they were, Help among them when it was open.
    const WindowMgr *windows = WindowMgr::PeekInstance();
    const bool silent = windows && windows->IsTryLocalRestoreParam();
    // The tutorial comes first; the help app then opens when it ends.
    DesktopTutorialMgr *tutorial =
        m_taskbar && m_desktop ? DesktopTutorialStarter::Start(settings, m_taskbar, m_desktop) : nullptr;
    m_tutorial = tutorial;
    if (!tutorial) {
        if (!silent && settings->IsShowHelpAppOnLaunch()) {
            LaunchHelpApp();
        }
        return;
    }
    connect(tutorial, &DesktopTutorialMgr::SigTutorialDone, this, [this, silent]() {
        UserSettingMgr *settings = UserSettingMgr::GetInstance();
        if (!silent && settings && settings->IsShowHelpAppOnLaunch()) {
            LaunchHelpApp();
        }
        if (m_taskbar) {
            m_taskbar->RestoreMiniWidget();
        }
    });
}

void ScreenBase::LaunchHelpApp()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    MainDialogBase *main = GetMainDialog();
    // Help opens by itself only once it has a window of its own: its placeholder is an empty
    // window, which would then also be saved and reopened at every sign-in.
    if (!windows || !main || !BorvAppFactory::HasOwnWindow(APP_HELP_BROWSER)) {
        return;
    }
    // It says that it opened by itself, and where that is switched off.
    Json::Value launch;
    launch["param"]["openedAtSignIn"] = true;
    ScreenBaseIf *screen = main->GetScreen(0);
    BorvBaseWindow *help = windows->CreateApp(screen, APP_HELP_BROWSER, 0, main);
    if (auto *app = qobject_cast<BorvAppWindow *>(help)) {
        windows->ShowApp(app);
        app->LaunchCustom(launch);
    } else if (help) {
        windows->ShowWin(help);
    } else {
        // Queued until the session's data are loaded (a sign-in without the tour gets here
        // first): it is told so when it opens.
        windows->SetPendingAppParam(screen, APP_HELP_BROWSER, 0, PENDING_TYPE_SHORTCUT, launch);
    }
}

void ScreenBase::NotifySignOut()
{
    if (m_tutorial) {
        // Its masks must not stay over the next user's desktop.
        m_tutorial->Destory();
        m_tutorial = nullptr;
    }
    if (m_taskbar) {
        m_taskbar->NotifySignOut();
    }
    StandInTrace::Add(QStringLiteral("ScreenBase::NotifySignOut(%1)").arg(GetScreenId()));
    if (m_desktop) {
        m_desktop->NotifySignOut();
    }
    if (m_desktopLayer) {
        m_desktopLayer->NotifySignOut();
    }
}

QRect ScreenBase::GetDesktopRect() const
{
    QPoint topLeft = pos();
    if (QWidget *main = GetMainDialog()) {
        if (parentWidget() && parentWidget() != main) {
            topLeft = parentWidget()->mapTo(main, pos());
        }
    }
    // The holder fills the screen below the taskbar; it is computed rather than read because a
    // hidden screen's pages are not laid out until it is shown.
    QSize size = this->size();
    if (m_taskbar && !m_taskbar->isHidden()) {
        topLeft.ry() += m_taskbar->height();
        size.rheight() -= m_taskbar->height();
    }
    return QRect(topLeft, size);
}

TaskbarBaseIf *ScreenBase::GetTaskBarIf()
{
    return m_taskbar;
}

void ScreenBase::LetWindowsFollow()
{
    if (WindowMgr *windows = WindowMgr::PeekInstance()) {
        windows->MoveWinAfterScreenAdjust(this);
    }
}

void ScreenBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The holder's size follows the layout only on the next pass; windows are placed against it.
    if (layout()) {
        layout()->activate();
    }
    LetWindowsFollow();
}

void ScreenBase::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    LetWindowsFollow();
}

void ScreenBase::hideEvent(QHideEvent *event)
{
    QWidget *main = GetMainDialog();
    if (main && !main->isHidden()) {
        LetWindowsFollow();
    }
    QWidget::hideEvent(event);
}
