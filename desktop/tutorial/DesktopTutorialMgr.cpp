#include "desktop/tutorial/DesktopTutorialMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>

#include "core/JournalSender.h"
#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "desktop/tutorial/DesktopTutorialSteps.h"
#include "desktop/tutorial/TaskbarGlowWidget.h"
#include "desktop/tutorial/TutorialDesktopIf.h"
#include "desktop/tutorial/TutorialTaskbarIf.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

namespace DesktopTutorialMgrImpl {

const char *const kMaskStyle = "background-color: rgba(0, 0, 0, 0.75)";

// Puts widget (a child of the main window) right above the main window's child that holds
// inner, so that it stands over that screen but under every window, mask and message box that
// the main window shows above the screen.
void StackOverScreen(QWidget *widget, QWidget *inner)
{
    QWidget *top = widget->parentWidget();
    QWidget *screen = inner;
    while (screen && screen->parentWidget() != top) {
        screen = screen->parentWidget();
    }
    if (!top || !screen) {
        widget->raise();
        return;
    }
    const QObjectList &stack = top->children();  // bottom first
    for (int i = stack.indexOf(screen) + 1; i < stack.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(stack.at(i));
        if (above && above != widget) {
            widget->stackUnder(above);
            return;
        }
    }
    widget->raise();
}

QWidget *MakeMask(QWidget *parent)
{
    auto *mask = new QWidget(parent);
    mask->setAttribute(Qt::WA_StyledBackground);
    mask->setStyleSheet(QString::fromLatin1(kMaskStyle));
    mask->setFixedSize(parent->size());
    mask->move(0, 0);
    return mask;
}

}  // namespace DesktopTutorialMgrImpl

using namespace DesktopTutorialMgrImpl;

DesktopTutorialMgr::DesktopTutorialMgr(TutorialTaskbarIf *taskbar, TutorialDesktopIf *desktop)
    : m_taskbar(taskbar), m_desktop(desktop)
{
    if (!m_taskbar || !m_desktop || !m_taskbar->AsTaskbarWidget() || !m_desktop->AsDesktopWidget()) {
        // Nothing to walk through: end at once, so the caller still records the tutorial.
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Desktop tutorial without a taskbar or a desktop");
        m_step = DesktopTutorialStep::kStepCount + 1;
        m_done = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit SigTutorialDone();
                deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    InitWidget();
    SetupEventTracking();
    m_menuButton = m_taskbar->GetMainMenuButton();
    if (m_menuButton) {
        connect(m_menuButton, &QAbstractButton::toggled, this, &DesktopTutorialMgr::OnMainMenuToggled);
    }
    m_step = 1;
    UpdateUi();
    // Escape, dialogs and windows opened from a click end it, wherever they happen.
    qApp->installEventFilter(this);
}

bool DesktopTutorialMgr::eventFilter(QObject *watched, QEvent *event)
{
    if (m_done || !watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Desktop tutorial left with Escape");
                Finish();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_pressedOverMenu = IsMainMenuShown();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_clicked = true;
            }
            break;
        case QEvent::Show: {
            const bool dialog = qobject_cast<QDialog *>(widget) || qobject_cast<BorvMsgWidget *>(widget);
            const bool window = qobject_cast<BorvAppWindow *>(widget) != nullptr;
            if (dialog || (window && m_clicked)) {
                VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Desktop tutorial ends: [%s] shows",
                         widget->metaObject()->className());
                // After the event: the window that shows must not lose the show to the masks.
                QMetaObject::invokeMethod(this, &DesktopTutorialMgr::Finish, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopTutorialMgr::Finish()
{
    if (m_done) {
        return;
    }
    m_done = true;
    emit SigTutorialDone();
    Destory();
}

DesktopTutorialMgr::~DesktopTutorialMgr() = default;

QWidget *DesktopTutorialMgr::GetTaskbarMask() const
{
    return m_taskbarMask;
}

QWidget *DesktopTutorialMgr::GetDesktopMask() const
{
    return m_desktopMask;
}

TaskbarGlowWidget *DesktopTutorialMgr::GetMainMenuGlow() const
{
    return m_mainMenuGlow;
}

QWidget *DesktopTutorialMgr::GetAppGlow() const
{
    return m_appGlow;
}

DesktopTutorialLabel *DesktopTutorialMgr::GetCallout() const
{
    return m_callout;
}

void DesktopTutorialMgr::InitWidget()
{
    QWidget *taskbar = m_taskbar->AsTaskbarWidget();
    QWidget *desktop = m_desktop->AsDesktopWidget();
    const Skin *skin = GetSkinInstance();
    m_taskbarListener = new BorvListener(taskbar);
    m_desktopListener = new BorvListener(desktop);
    m_taskbarMask = MakeMask(taskbar);
    // The glow belongs to the main window, so that it can stand over the taskbar's edge.
    m_mainMenuGlow = new TaskbarGlowWidget(taskbar->window());
    m_desktopMask = MakeMask(desktop);
    m_appGlow = new QWidget(desktop);
    m_appGlow->setAttribute(Qt::WA_StyledBackground);
    m_appGlow->setStyleSheet(QStringLiteral("border-image: url(") +
                             skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_APP_GLOW) +
                             QStringLiteral("); "));
    m_appGlow->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_APP_GLOW_SZ));
    m_callout = new DesktopTutorialLabel(desktop);
    // Glows and callout only show: a click on them goes to what lies below (the masks, which
    // pass it to the taskbar and the desktop, and so on to the next step).
    for (QWidget *widget : {static_cast<QWidget *>(m_mainMenuGlow.data()), m_appGlow.data(),
                            static_cast<QWidget *>(m_callout.data())}) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (QWidget *widget :
         {m_taskbarMask.data(), static_cast<QWidget *>(m_mainMenuGlow.data()), m_desktopMask.data(),
          m_appGlow.data(), static_cast<QWidget *>(m_callout.data())}) {
        widget->hide();
    }
}

void DesktopTutorialMgr::SetupEventTracking()
{
    connect(m_taskbarListener, &BorvListener::SigResizeListened, this,
            [this](QWidget *widget, QResizeEvent *) {
                if (m_taskbarMask) {
                    m_taskbarMask->setFixedSize(widget->size());
                }
                UpdateUi();
            });
    connect(m_desktopListener, &BorvListener::SigResizeListened, this,
            [this](QWidget *widget, QResizeEvent *) {
                if (m_desktopMask) {
                    m_desktopMask->setFixedSize(widget->size());
                }
                UpdateUi();
            });
    // The listeners report releases of the watched widget itself; presses on the masks reach
    // the taskbar and the desktop as their parents.
    for (BorvListener *listener : {m_taskbarListener.data(), m_desktopListener.data()}) {
        connect(listener, &BorvListener::SigMouseLeftReleased, this, [this] {
            if (m_pressedOverMenu) {
                // The click that closed the main menu: step 2 has just shown.
                m_pressedOverMenu = false;
                return;
            }
            NextStep();
        });
    }
}

bool DesktopTutorialMgr::IsMainMenuShown() const
{
    return m_menuButton && m_menuButton->isChecked();
}

void DesktopTutorialMgr::OnMainMenuToggled(bool shown)
{
    if (m_done || m_step != 1) {
        return;
    }
    if (shown) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Desktop tutorial: the main menu opened from step 1");
        // The menu is what step 1 points at: nothing of the tutorial stands over it.
        HideWidgets();
        return;
    }
    // A press outside the menu closes it before its release arrives.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        m_pressedOverMenu = true;
    }
    NextStep();
}

void DesktopTutorialMgr::HideWidgets()
{
    for (QWidget *widget :
         {m_taskbarMask.data(), m_desktopMask.data(), static_cast<QWidget *>(m_mainMenuGlow.data()),
          m_appGlow.data(), static_cast<QWidget *>(m_callout.data())}) {
        if (widget) {
            widget->hide();
        }
    }
}

void DesktopTutorialMgr::NextStep()
{
    if (m_done) {
        return;
    }
    ++m_step;
    UpdateUi();
}

BORV_APP DesktopTutorialMgr::GetCurStepAppType() const
{
    return DesktopTutorialStep::Of(m_step).app;
}

void DesktopTutorialMgr::RaiseApp(BORV_APP type)
{
    m_desktopMask->raise();
    m_callout->raise();
    m_appGlow->raise();
    m_desktop->RaiseShortcut(type);
    // The desktop's banners keep their links usable above the mask.
    m_desktop->RaiseBanners();
}

void DesktopTutorialMgr::UpdateUi()
{
    if (m_done) {
        return;
    }
    QWidget *taskbar = m_taskbar->AsTaskbarWidget();
    QWidget *desktop = m_desktop->AsDesktopWidget();
    const double arrow = DesktopTutorialLabel::ArrowSize();
    const BORV_APP app = GetCurStepAppType();
    if (m_step == 1) {
        const QRect button = m_taskbar->GetMainMenuBtnRect();
        if (IsMainMenuShown()) {
            // Opened from this step: the tutorial waits for it to close.
            HideWidgets();
            return;
        }
        // The lit button takes its own click: the mask leaves it free (its glow stands over it).
        if (m_menuButton) {
            m_taskbarMask->setMask(QRegion(m_taskbarMask->rect()).subtracted(QRegion(button)));
        }
        m_taskbarMask->show();
        m_taskbarMask->raise();
        m_desktopMask->show();
        m_desktopMask->raise();
        m_desktop->RaiseBanners();
        m_callout->show();
        m_callout->raise();
        m_callout->ShowStep(1);
        const QPoint left =
            desktop->mapFrom(taskbar->window(), taskbar->mapTo(taskbar->window(), button.topLeft()));
        m_callout->SetMainPartPos(
            left.x(),
            DesktopTutorialLabel::ArrowOverhang() +
                GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_STEP1_LABEL_TOP_PADDING));
        MoveCenter(m_mainMenuGlow, QRect(taskbar->mapTo(taskbar->window(), button.topLeft()), button.size()));
        m_mainMenuGlow->show();
        StackOverScreen(m_mainMenuGlow, taskbar);
        m_appGlow->hide();
        return;
    }
    const QRect icon = m_desktop->GetShortcutIconRect(app);
    const bool shown =
        (m_step >= 2 && m_step <= 4) || (m_step == DesktopTutorialStep::kStepCount && icon.isValid());
    if (!shown) {
        m_done = true;
        emit SigTutorialDone();
        Destory();
        return;
    }
    m_taskbarMask->clearMask();
    m_taskbarMask->show();
    m_taskbarMask->raise();
    m_desktopMask->show();
    m_callout->show();
    m_callout->ShowStep(m_step);
    const int height = m_callout->MainPartHeight();
    const int spacing =
        GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_APP_ICON_LEFT_ARROW_SPACING);
    m_callout->SetMainPartPos(int(icon.right() + spacing + 1 + arrow),
                              icon.top() + icon.height() / 2 - height / 2);
    m_mainMenuGlow->hide();
    MoveCenter(m_appGlow, icon);
    m_appGlow->show();
    RaiseApp(app);
}

void DesktopTutorialMgr::Destory()
{
    m_done = true;
    qApp->removeEventFilter(this);
    for (QWidget *widget :
         {m_taskbarMask.data(), m_desktopMask.data(), static_cast<QWidget *>(m_mainMenuGlow.data()),
          m_appGlow.data(), static_cast<QWidget *>(m_callout.data())}) {
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    for (BorvListener *listener : {m_taskbarListener.data(), m_desktopListener.data()}) {
        if (listener) {
            listener->deleteLater();
        }
    }
    deleteLater();
}
