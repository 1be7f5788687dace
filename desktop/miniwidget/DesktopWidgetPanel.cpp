#include "desktop/miniwidget/DesktopWidgetPanel.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mixin/BorvListener.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"

namespace DesktopWidgetPanelLocal {
constexpr int kMinHeight = 231;
const QColor kBackground(0xBE, 0xD0, 0xE8);
}  // namespace DesktopWidgetPanelLocal

using namespace DesktopWidgetPanelLocal;

DesktopWidgetPanel::DesktopWidgetPanel(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_DESKTOP_WIDGET_PANEL, crvId, screen)
{
    // The panel's colour as a style sheet background would give it (Window, Base and Button, that
    // its children inherit too), painted by paintEvent; a style sheet of the panel's own would
    // style its whole tree again, a quarter of what the panel costs to make.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        colours.setBrush(role, kBackground);
    }
    setPalette(colours);
    setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::FIXED_WIDTH));
    setMinimumSize(width(), kMinHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    SetWindowFlag(WINDOW_FLAG_RESIZABLE, false);
    SetResizeOnlyVertical(true);
    SetHideContentWhenDragMove(false);

    // The panel's own header takes the place of the window header.
    HideHeader(true);
    m_header = new WidgetPanelHeader(this);
    QVBoxLayout *windowLayout = GetWindowLayout();
    windowLayout->insertWidget(0, m_header);
    windowLayout->setContentsMargins(10, 0, 10, 10);

    // Made where AddContent puts it: a widget moved into another parent is styled once more.
    m_content = new QWidget(GetContent());
    m_stack = new QStackedLayout(m_content);
    m_scroll = new BorvScrollArea(m_content, true);
    m_scroll->setWidgetResizable(true);
    m_column = new QWidget(m_scroll);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->addStretch();
    m_scroll->setWidget(m_column);
    // The page that says there is no widget is made when the panel first has none to show
    // (GetEmptyPage); a panel seldom opens empty. Until the first showing restores the widgets,
    // the column stands in the stack alone.
    m_stack->addWidget(m_scroll);
    AddContent(m_content);

    if (MainDialogBase *main = GetMainDialog()) {
        m_mainListener = new BorvListener(main);
        m_mainListener->setParent(this);
        connect(m_mainListener, &BorvListener::SigResizeListened, this,
                &DesktopWidgetPanel::SlotUpdatePosIfDockPosSelected, Qt::QueuedConnection);
    }
    connect(this, &DesktopWidgetPanel::SigCloseWidget, m_header, &WidgetPanelHeader::SlotUncheckWidgetListMenu);
    if (BorvAppsStatus *apps = GlobalStore::GetAppsStatus()) {
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, this, &DesktopWidgetPanel::SlotUpdateWidgetStatus);
    }
    connect(m_header, &WidgetPanelHeader::SigDragHeader, this, &BorvBaseWindow::SlotMoveWindow);
    connect(m_header, &WidgetPanelHeader::SigReleaseHeader, this, &BorvBaseWindow::SlotDragHeaderDone);
}

bool DesktopWidgetPanel::IsPinToTop() const
{
    return m_header->IsPinned();
}

bool DesktopWidgetPanel::IsEmptyPageShown() const
{
    // Not made yet, it is what the stack brings as soon as it is settled with no widget.
    return m_emptyPage ? m_stack->currentWidget() == m_emptyPage : m_widgets.isEmpty();
}

QWidget *DesktopWidgetPanel::GetEmptyPage()
{
    if (m_emptyPage) {
        return m_emptyPage;
    }
    m_emptyPage = new QWidget(m_content);
    auto *emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(10, 0, 10, 10);
    emptyLayout->setSpacing(0);
    auto *picture = new QLabel(m_emptyPage);
    picture->setPixmap(
        QPixmap(DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/Desktop/images/%x/empty.png"), 0)));
    picture->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(StrTable::LoadStr(StrTable::widget_empty_hint), m_emptyPage);
    hint->setObjectName(QStringLiteral("EmptyHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    m_emptyPage->setToolTip(hint->text());
    emptyLayout->addStretch();
    emptyLayout->addWidget(picture, 0, Qt::AlignCenter);
    emptyLayout->addSpacing(12);
    emptyLayout->addWidget(hint);  // the whole width, so that the text can wrap
    emptyLayout->addStretch();
    // First in the stack, where a page made with the panel stood; made before the first
    // showing, it is the page shown until the restore, as a page made with the panel was.
    m_stack->insertWidget(0, m_emptyPage);
    if (m_restorePending) {
        m_stack->setCurrentWidget(m_emptyPage);
    }
    return m_emptyPage;
}

void DesktopWidgetPanel::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    m_header->RetranslateUi();
}

void DesktopWidgetPanel::ConnectMiniWidget(DesktopMiniWidget *widget, void (DesktopWidgetPanel::*close)())
{
    connect(widget, &DesktopMiniWidget::SigBtnClosed, this, close);
}

void DesktopWidgetPanel::SlotToggleHomeMode(bool blChecked)
{
    if (blChecked) {
        auto *widget = new HomeModeMiniWidget(m_column);
        ConnectMiniWidget(widget, &DesktopWidgetPanel::SlotCloseHomeMode);
        connect(widget, &HomeModeMiniWidget::SigSizeHintUpdated, this, &DesktopWidgetPanel::ResizeToFitWidgets);
        AddMiniWidget(widget);
    } else {
        RemoveMiniWidget(MINI_WIDGET_HOME_MODE);
    }
    CheckMiniWidgetListDirty();
}

void DesktopWidgetPanel::SlotCloseHomeMode()
{
    SlotToggleHomeMode(false);
    emit SigCloseWidget(MINI_WIDGET_HOME_MODE);
}

void DesktopWidgetPanel::SlotToggleClientStatus(bool blChecked)
{
    if (blChecked) {
        auto *widget = new ClientStatusMiniWidget(m_column);
        ConnectMiniWidget(widget, &DesktopWidgetPanel::SlotCloseClientStatus);
        AddMiniWidget(widget);
    } else {
        RemoveMiniWidget(MINI_WIDGET_CLIENT_STATUS);
    }
    CheckMiniWidgetListDirty();
}

void DesktopWidgetPanel::SlotCloseClientStatus()
{
    SlotToggleClientStatus(false);
    emit SigCloseWidget(MINI_WIDGET_CLIENT_STATUS);
}

void DesktopWidgetPanel::SlotToggleResourceMonitor(bool blChecked)
{
    if (blChecked) {
        auto *widget = new ResourceMonitorMiniWidget(m_column);
        ConnectMiniWidget(widget, &DesktopWidgetPanel::SlotCloseResourceMonitor);
        connect(widget, &DesktopMiniWidget::SigBtnTogged, this,
                &DesktopWidgetPanel::SlotResourceMonitorHeaderBtnToggled);
        AddMiniWidget(widget);
    } else {
        RemoveMiniWidget(MINI_WIDGET_RESOURCE_MONITOR);
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyTaskbarShowResMonitor(false);
        }
        if (ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance()) {
            worker->Stop();
        }
    }
    CheckMiniWidgetListDirty();
}

void DesktopWidgetPanel::SlotCloseResourceMonitor()
{
    SlotToggleResourceMonitor(false);
    emit SigCloseWidget(MINI_WIDGET_RESOURCE_MONITOR);
}

void DesktopWidgetPanel::AddMiniWidget(DesktopMiniWidget *widget)
{
    if (!widget) {
        return;
    }
    const bool first = m_widgets.isEmpty();
    m_widgets.prepend(widget);
    m_columnLayout->insertWidget(0, widget);
    // The only widget shows at once, as the column's showing would show it when the stack turns
    // from the empty page to it; at the first showing the column already stands (the empty page
    // is not made), and a widget added to a shown column would show only at the next event loop.
    if (first && m_column->isVisible()) {
        widget->show();
    }
    UpdateStackedWidget();
    widget->adjustSize();
    ResizeToFitWidgets();
}

void DesktopWidgetPanel::RemoveMiniWidget(const MINI_WIDGET_INDEX &index)
{
    for (int i = m_widgets.size() - 1; i >= 0; --i) {
        DesktopMiniWidget *widget = m_widgets.at(i);
        if (widget->GetWidgetIndex() == index) {
            m_widgets.removeAt(i);
            m_columnLayout->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    UpdateStackedWidget();
    // Saved once more after the change has settled, as a show would.
    QMetaObject::invokeMethod(this, "SlotSaveUserSetting", Qt::QueuedConnection);
}

QStringList DesktopWidgetPanel::GetMiniWidgetList() const
{
    QStringList keys;
    for (DesktopMiniWidget *widget : m_widgets) {
        keys << MiniWidgetUtils::MapIndexToKey(widget->GetWidgetIndex());
    }
    return keys;
}

void DesktopWidgetPanel::CommitMiniWidgetList()
{
    m_committedList = GetMiniWidgetList();
}

void DesktopWidgetPanel::CommitGeometry()
{
    m_committedGeometry = geometry();
}

void DesktopWidgetPanel::CheckGeometryDirty()
{
    if (geometry() == m_committedGeometry) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Geometry changed, save to user settings");
    CommitGeometry();
    SlotSaveUserSetting();
}

void DesktopWidgetPanel::CheckMiniWidgetListDirty()
{
    if (m_restorePending || GetMiniWidgetList() == m_committedList) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Mini widget list changed, save to user settings");
    CommitMiniWidgetList();
    SlotSaveUserSetting();
}

void DesktopWidgetPanel::ResizeToFitWidgets()
{
    // The restore fits the panel once, after it has added every widget: each fit of a shown
    // panel lays it out whole.
    if (m_fitDeferred) {
        return;
    }
    int height = m_header->height() + 10;
    for (DesktopMiniWidget *widget : m_widgets) {
        height += widget->sizeHint().height();
    }
    if (m_widgets.size() > 1) {
        height += (m_widgets.size() - 1) * m_columnLayout->spacing();
    }
    // Never taller than the desktop it docks in (its margins kept): a taller panel would put its
    // header under the taskbar, out of reach; the widget column scrolls instead.
    if (ScreenBaseIf *screen = GetScreen()) {
        const int room = screen->GetDesktopRect().height() - 17;
        if (room > 0) {
            height = qMin(height, room);
        }
    }
    resize(width(), qMax(height, kMinHeight));
}

void DesktopWidgetPanel::UpdateStackedWidget()
{
    m_stack->setCurrentWidget(m_widgets.isEmpty() ? GetEmptyPage() : static_cast<QWidget *>(m_scroll));
}

void DesktopWidgetPanel::MoveToDefaultPos(const MINI_WIDGET_DOCK_POS &pos)
{
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : GetScreen();
    if (!screen) {
        return;
    }
    const QRect desk = screen->GetDesktopRect();
    const int pw = width();
    const int ph = height();
    QPoint point;
    switch (pos) {
    case DOCK_POS_RIGHT_TOP:
        point = QPoint(desk.x() + desk.width() - pw - 9, desk.y() + 8);
        break;
    case DOCK_POS_RIGHT_BOTTOM:
        point = QPoint(desk.x() + desk.width() - pw - 9, desk.y() + desk.height() - ph - 9);
        break;
    case DOCK_POS_LEFT_TOP:
        point = QPoint(desk.x() + 8, desk.y() + 8);
        break;
    case DOCK_POS_LEFT_BOTTOM:
        point = QPoint(desk.x() + 8, desk.y() + desk.height() - ph - 9);
        break;
    default:
        return;
    }
    if (point.isNull()) {
        return;
    }
    move(point);
    CheckGeometryDirty();
}

void DesktopWidgetPanel::SetDefaultStatus()
{
    m_fitDeferred = true;
    for (int index : {MINI_WIDGET_RESOURCE_MONITOR, MINI_WIDGET_CLIENT_STATUS, MINI_WIDGET_HOME_MODE}) {
        m_header->SetButtonChecked(static_cast<MINI_WIDGET_INDEX>(index), true);
    }
    m_fitDeferred = false;
    CommitMiniWidgetList();
    ResizeToFitWidgets();
    MoveToDefaultPos(DOCK_POS_RIGHT_BOTTOM);
}

WidgetPanelParam DesktopWidgetPanel::GetPanelParam() const
{
    WidgetPanelParam param;
    param.docked = m_header->IsPinned();
    param.minimized = isHidden();
    param.fromRestore = true;
    param.height = height();
    param.pageX = x();
    param.pageY = y();
    param.dockPos = m_header->GetSelectedDockPosId();
    param.moduleList = GetMiniWidgetList();
    const QString monitorKey = MiniWidgetUtils::MapIndexToKey(MINI_WIDGET_RESOURCE_MONITOR);
    if (param.moduleList.contains(monitorKey)) {
        if (ResourceMonitorMiniWidget *monitor = FindMiniWidget<ResourceMonitorMiniWidget>()) {
            DesktopWidgetParam entry;
            entry.maximized = monitor->IsMaximized();
            entry.mediumSize = monitor->IsMediumSize();
            entry.minimized = monitor->IsMinimized();
            entry.pined = false;
            entry.widgetClassName = monitorKey;
            param.widgets.insert(monitorKey, entry);
        }
    }
    return param;
}

ScreenBaseIf *DesktopWidgetPanel::ScreenAt(const QPoint &point) const
{
    MainDialogBase *main = GetMainDialog();
    if (!main) {
        return nullptr;
    }
    for (ScreenBaseIf *screen : main->GetScreenList(false)) {
        if (screen && screen->GetDesktopRect().contains(point)) {
            return screen;
        }
    }
    return nullptr;
}

void DesktopWidgetPanel::RestoreUserSetting()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const WidgetPanelParam param = settings ? settings->GetWidgetPanelParam() : WidgetPanelParam();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG,
             "Restore widget panel, from restore = [%d], docked = [%d], height = [%d], x = [%d], y = [%d], "
             "DockPos = [%d]",
             param.fromRestore, param.docked, param.height, param.pageX, param.pageY, param.dockPos);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Mini widget list = [%s]",
             param.moduleList.join(QStringLiteral(", ")).toUtf8().constData());
    if (!param.fromRestore) {
        SetDefaultStatus();
        return;
    }
    m_fitDeferred = true;
    for (int i = param.moduleList.size() - 1; i >= 0; --i) {
        const MINI_WIDGET_INDEX index = MiniWidgetUtils::MapKeyToIndex(param.moduleList.at(i));
        m_header->SetButtonChecked(index, true);
        if (index != MINI_WIDGET_RESOURCE_MONITOR) {
            continue;
        }
        if (ResourceMonitorMiniWidget *monitor = FindMiniWidget<ResourceMonitorMiniWidget>()) {
            const DesktopWidgetParam entry = param.widgets.value(param.moduleList.at(i));
            monitor->SetMaximized(entry.maximized);
            monitor->SetMinimized(entry.minimized);
        }
    }
    // Fitted once before the dock corner places it (and again at the end, once the clients
    // service is known).
    m_fitDeferred = false;
    ResizeToFitWidgets();
    m_header->SetPinned(param.docked);
    m_header->SetDockPos(static_cast<MINI_WIDGET_DOCK_POS>(param.dockPos));
    QPoint point(param.pageX, param.pageY);
    if (!ScreenAt(point)) {
        point = QPoint(GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                                 SKIN_DESKTOP_MINI_WIDGET::WIDGET_PANEL_DEFAULT_X),
                       GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                                 SKIN_DESKTOP_MINI_WIDGET::WIDGET_PANEL_DEFAULT_Y));
    }
    // Inside the desktop area of its screen, whatever the screen was when it was saved (another
    // zoom, a smaller screen): the panel's whole frame, not just its corner.
    int height = param.height;
    if (ScreenBaseIf *screen = ScreenAt(point)) {
        const QRect desk = screen->GetDesktopRect();
        height = qMin(height, desk.height());
        point.setX(qBound(desk.left(), point.x(), qMax(desk.left(), desk.right() + 1 - width())));
        point.setY(qBound(desk.top(), point.y(), qMax(desk.top(), desk.bottom() + 1 - height)));
    }
    move(point);
    resize(width(), height);
    CommitGeometry();
    CommitMiniWidgetList();
    SlotUpdateWidgetStatus();
}

void DesktopWidgetPanel::SlotMinimize()
{
    if (WindowMgrIf::GetInstance()) {
        BorvAppWindow::SlotMinimize();
    } else {
        hide();
    }
    SlotSaveUserSetting();
}

void DesktopWidgetPanel::SlotSaveUserSetting()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        settings->UpdateWidgetPanel(GetPanelParam());
    }
}

void DesktopWidgetPanel::SlotUpdatePosIfDockPosSelected()
{
    const int pos = m_header->GetSelectedDockPosId();
    if (pos != DOCK_POS_NONE) {
        MoveToDefaultPos(static_cast<MINI_WIDGET_DOCK_POS>(pos));
    }
}

void DesktopWidgetPanel::SlotUpdateWidgetStatus()
{
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // A service the server has not told of yet (a new process restores the panel at sign-in,
    // before the add-on states are in) is no stopped one: closing the widget now would drop it
    // from the saved list, with no user action.
    if (!apps || !apps->GetServiceStates().contains(ADDON_SERVICE_CLIENTS)) {
        ResizeToFitWidgets();
        return;
    }
    const bool enabled = apps->IsServiceEnabled(ADDON_SERVICE_CLIENTS);
    m_header->SetButtonEnabled(MINI_WIDGET_CLIENT_STATUS, enabled);
    if (!enabled) {
        emit SigCloseWidget(MINI_WIDGET_CLIENT_STATUS);
    }
    ResizeToFitWidgets();
}

void DesktopWidgetPanel::SlotResourceMonitorHeaderBtnToggled(int BtnFlag)
{
    if (BtnFlag == MINI_WIDGET_BTN_MINIMIZE && !m_restorePending &&
        GetMiniWidgetList().contains(MiniWidgetUtils::MapIndexToKey(MINI_WIDGET_RESOURCE_MONITOR))) {
        SlotSaveUserSetting();
    }
}

void DesktopWidgetPanel::showEvent(QShowEvent *event)
{
    BorvAppWindow::showEvent(event);
    if (m_restorePending) {
        RestoreUserSetting();
        m_restorePending = false;
        // Restored with no widget (none saved, or none this user may see): the empty page.
        UpdateStackedWidget();
    }
    SlotSaveUserSetting();
}

void DesktopWidgetPanel::mouseReleaseEvent(QMouseEvent *event)
{
    BorvAppWindow::mouseReleaseEvent(event);
    CheckGeometryDirty();
}

void DesktopWidgetPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
