/*
 * Keeps one checkable button in step with a window that may come and go. UpdateAppOfIcon is the
 * single place that binds a window, and the constructor and a launch both end in it. A click goes
 * to SlotClicked, which passes a bound window to the window manager through SigChecked and
 * otherwise creates one. The window answers through its own signals, which set the checked state
 * or clear the binding.
 */
#include "desktop/taskbar/TaskbarIcon.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QVBoxLayout>

#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/window/BorvAppWindow.h"

namespace TaskbarIconFile {
// The selector names the object, so the border image stays off the spinner label inside the image
// widget.
const char *const kImageStyle = "QWidget#Icon{border-image:url(%1); background: transparent;}";
constexpr int kDefaultLoadingSize = 24;
}  // namespace TaskbarIconFile

using namespace TaskbarIconFile;

TaskbarIcon::TaskbarIcon(TaskbarBase *taskbar, BorvAppWindow *app, BORV_APP type)
    : QPushButton(taskbar ? taskbar->GetIconPlaceHolder() : nullptr), m_type(type), m_taskbar(taskbar)
{
    setCheckable(true);
    setFixedSize(kWidth, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TASKBAR_HEIGHT));
    setCursor(GetCursor(CURSOR_POINTING_HAND));

    m_image = new QWidget(this);
    m_image->setObjectName(QStringLiteral("Icon"));
    m_image->setFixedSize(kImageSize, kImageSize);
    // Presses on the image must reach the button beneath it, or the icon's middle would not react.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_loadingMovie =
        new QMovie(GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBAR_BTN_SPINNER),
                   QByteArray(), this);
    m_loadingLabel = new QLabel(m_image);
    QSize loadingSize =
        GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASKBAR_APP_LOADING_ICON_SZ);
    // For example, a 40 by 20 skin size is wider than the 32 pixel image, so the spinner becomes
    // 24 by 24.
    if (!loadingSize.isValid() || loadingSize.width() > kImageSize || loadingSize.height() > kImageSize) {
        // The spinner must fit inside the image it covers.
        loadingSize = QSize(kDefaultLoadingSize, kDefaultLoadingSize);
    }
    m_loadingLabel->setFixedSize(loadingSize);
    m_loadingLabel->setScaledContents(true);
    m_loadingLabel->setMovie(m_loadingMovie);
    m_loadingLabel->hide();

    auto *imageLayout = new QVBoxLayout(m_image);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->setAlignment(Qt::AlignCenter);
    imageLayout->addWidget(m_loadingLabel, 0, Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_image, 0, Qt::AlignCenter);

    connect(this, &QPushButton::clicked, this, &TaskbarIcon::SlotClicked);
    if (WindowMgr *windows = WindowMgr::PeekInstance()) {
        connect(this, &TaskbarIcon::SigChecked, windows, &WindowMgr::SlotAppIconChecked);
    }
    if (m_taskbar) {
        connect(this, &QPushButton::toggled, m_taskbar, &TaskbarBase::SlotUncheckOtherIcon);
    }
    // Runs last because it styles m_image. m_alive starts true, so a null app turns it false here
    // and repolishes, while a real app leaves it as it is.
    UpdateAppOfIcon(app);
}

BorvAppWindow *TaskbarIcon::GetApp() const
{
    return m_app.data();
}

void TaskbarIcon::Repolish()
{
    // Qt does not re-evaluate property selectors when a property changes, so both setters need
    // this for the new look to appear.
    RepolishIfPolished(this);
}

void TaskbarIcon::SetPinned(bool pinned)
{
    if (m_pinned == pinned) {
        return;
    }
    m_pinned = pinned;
    Repolish();
}

void TaskbarIcon::SetAlived(bool alive)
{
    if (m_alive == alive) {
        return;
    }
    m_alive = alive;
    Repolish();
}

void TaskbarIcon::SetLoading(bool loading)
{
    if (m_loading == loading) {
        return;
    }
    m_loading = loading;
    m_loadingLabel->setVisible(loading);
    if (loading) {
        m_loadingMovie->start();
    } else {
        m_loadingMovie->stop();
    }
    // A disabled widget gets no mouse events, so neither a second launch nor the context menu can
    // start from a loading icon.
    setEnabled(!loading);
}

void TaskbarIcon::UpdateAppOfIcon(BorvAppWindow *app)
{
    // Dropping the old connections first keeps a replaced window from driving this icon, and keeps
    // signals from arriving twice when the same window is bound again.
    if (m_app) {
        disconnect(m_app.data(), nullptr, this, nullptr);
    }
    if ((app != nullptr) != m_alive) {
        SetAlived(app != nullptr);
    }
    m_app = app;
    if (app) {
        connect(app, &BorvAppWindow::SigSetIconChecked, this, &QAbstractButton::setChecked);
        connect(app, &BorvAppWindow::SigNotifyClose, this, &TaskbarIcon::SlotAppClose);
    }
    // With no image path the icon hides itself and keeps its old tooltip, but the binding made
    // above stands.
    const QString path = BorvAppFactory::GetAppIconPath(m_type, kImageSize);
    if (path.isEmpty()) {
        hide();
        return;
    }
    QString tooltip = StrTable::LoadStr(BorvAppFactory::GetAppTooltipStringId(m_type));
    if (app && app->GetCrvId() != 0) {
        if (BorvServerList *servers = GlobalStore::GetServerList()) {
            tooltip += QStringLiteral("- ") + servers->GetServerInfo(app->GetCrvId()).GetName();
        }
    }
    setToolTip(tooltip);
    m_image->setStyleSheet(QString::fromLatin1(kImageStyle).arg(path));
}

// Qt has already toggled the button when clicked arrives, so blChecked is the new state: true for
// a click on an unchecked icon.
void TaskbarIcon::SlotClicked(bool blChecked)
{
    if (m_app) {
        emit SigChecked(m_app.data(), blChecked);
        return;
    }
    CreateAndShowApp();
}

void TaskbarIcon::CreateAndShowApp()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    ScreenBaseIf *screen = m_taskbar ? m_taskbar->GetScreenIf() : nullptr;
    if (!windows || !screen) {
        // The click that led here has already checked the button, so a launch that cannot start
        // must undo that.
        setChecked(false);
        return;
    }
    auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(screen, m_type, 0, nullptr));
    if (!app) {
        // Nothing opened: the idle pinned icon must not look active.
        setChecked(false);
        return;
    }
    app->Show(nullptr);
    UpdateAppOfIcon(app);
}

void TaskbarIcon::SlotAppClose()
{
    m_app.clear();
}

void TaskbarIcon::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // The painter must end before the base class opens its own on the same widget.
    painter.end();
    QPushButton::paintEvent(event);
}

void TaskbarIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Brings up the window before any menu appears. A checked icon is left alone, because
        // click() would toggle it off.
        if (!isChecked() && m_app && !m_app->isHidden()) {
            click();
        }
        if (event->button() == Qt::RightButton) {
            ShowContextMenu();
        }
    }
    QPushButton::mouseReleaseEvent(event);
}

void TaskbarIcon::ShowContextMenu()
{
    BorvContextMenu *menu = m_taskbar ? m_taskbar->GetContextMenu(this) : nullptr;
    if (!menu) {
        return;
    }
    // The menu opens at the icon's lower left corner. A child widget is moved in its parent's
    // coordinates, hence the mapping back from global ones.
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QWidget *parent = menu->parentWidget()) {
        pos = parent->mapFromGlobal(pos);
    }
    menu->move(pos);
    menu->show();
    menu->raise();
}
