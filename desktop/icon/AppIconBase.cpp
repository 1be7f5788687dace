#include "desktop/icon/AppIconBase.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtMath>

#include "core/DpiUtils.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/SecondClickGuard.h"
#include "desktop/icon/TwoLineLabel.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"

namespace AppIconBaseFile {
constexpr int kDragDistance = 9;
constexpr APP_ICON_TYPE kShortcutIconType = 64;

AppIconBase::DragRunner &Runner()
{
    static AppIconBase::DragRunner runner;
    return runner;
}

QPointer<AppIconBase> &DragSource()
{
    static QPointer<AppIconBase> source;
    return source;
}

QString FontColor()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        return settings->GetFontColor();
    }
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name();
}
}  // namespace AppIconBaseFile

AppIconBase::AppIconBase(QWidget *parent, BORV_APP type, ScreenBase *screen, APP_ICON_TYPE iconType,
                         bool draggable)
    : BorvBaseButton(parent, false),
      m_stringId(StrTable::desktop_mainmenu),
      m_textColor(AppIconBaseFile::FontColor()),
      m_appType(type),
      m_screen(screen),
      m_iconType(iconType),
      m_draggable(draggable)
{
    InitUi();
    UpdateIcon();
    AppIconBase::RetranslateUi();
    // Whether the click came from the mouse, and where: an app it opens arms the guard there.
    connect(this, &QPushButton::clicked, this, [this] {
        m_mouseClick = m_mouseRelease;
        m_pressSinceClick = false;
    });
    connect(this, &QPushButton::clicked, this, &AppIconBase::SlotClick, Qt::QueuedConnection);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigSetBadgeNum, this, &AppIconBase::SlotSetBadgeNum);
        connect(queue, &TaskQueueMgr::SigSetBadgeWarning, this, &AppIconBase::SlotSetBadgeWarning);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigSetBadgeWarning, this, &AppIconBase::SlotSetBadgeWarning);
    }
}

void AppIconBase::InitUi()
{
    m_image = new AppIconImage(this);
    m_caption = new TwoLineLabel(this, Qt::AlignCenter);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_image, 1, Qt::AlignHCenter);
    m_layout->addWidget(m_caption, 0, Qt::AlignHCenter);
}

void AppIconBase::UpdateIcon()
{
    m_image->SetPicture(BorvAppFactory::GetAppIconPath(m_appType, m_iconType));
    m_stringId = BorvAppFactory::GetAppTooltipStringId(m_appType);
}

void AppIconBase::RetranslateUi()
{
    m_caption->SetText(StrTable::LoadStr(m_stringId));
}

bool AppIconBase::IsCustomShortcut() const
{
    return m_shortcutJson.isObject() && m_shortcutJson.isMember("param");
}

void AppIconBase::SetTextColor(const QString &color)
{
    if (color == m_textColor) {
        return;
    }
    m_textColor = color;
    m_normalStyle = QStringLiteral("QLabel{font-size: %1px; color: %2; background: transparent;}")
                        .arg(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
                        .arg(color);
    ApplyNormalStyle();
}

void AppIconBase::ApplyNormalStyle()
{
    m_caption->SetStyleSheet(m_normalStyle);
}

QString AppIconBase::BadgeImagePath(const QString &pathTemplate, int number)
{
    QString path = pathTemplate;
    return path.replace(QStringLiteral("%1"), QString::number(qMin(number, 100)));
}

void AppIconBase::SetDragRunner(DragRunner runner)
{
    AppIconBaseFile::Runner() = std::move(runner);
}

AppIconBase *AppIconBase::GetDragSource()
{
    return AppIconBaseFile::DragSource().data();
}

void AppIconBase::EnsureBadgeWidget()
{
    if (m_badge) {
        return;
    }
    Skin *skin = GetSkinInstance();
    QSize size;
    QPoint offset;
    if (m_iconType == AppIconBaseFile::kShortcutIconType) {
        size = skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_BADGE_SIZE);
        offset = QPoint(skin->GetInt(SKIN_MODULE::DESKTOP, m_inGroup ? SKIN_DESKTOP::GRP_APP_BADGE_OFFSET_X
                                                                     : SKIN_DESKTOP::APP_BADGE_OFFSET_X),
                        skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_BADGE_OFFSET_Y));
    } else {
        size = skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_BADGE_SIZE);
        offset = QPoint(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_BADGE_OFFSET_X),
                        skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_BADGE_OFFSET_Y));
    }
    m_badge = new QWidget(this);
    m_badge->setObjectName(QStringLiteral("AppIconBadge"));
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setGeometry(QRect(offset, size));
    m_badge->hide();
}

void AppIconBase::ShowBadgeImage(const QString &path)
{
    m_badge->setStyleSheet(
        QStringLiteral("QWidget{border-image:url(%1); background: transparent;}").arg(path));
    m_badge->show();
    m_badge->raise();
}

void AppIconBase::SetBadgeNum(int number)
{
    if (IsCustomShortcut()) {
        return;
    }
    EnsureBadgeWidget();
    m_badgeNum = number;
    if (number < 1) {
        m_badge->hide();
        return;
    }
    ShowBadgeImage(BadgeImagePath(
        GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::BADGET_NUM_ICON), number));
}

void AppIconBase::SetBadgeWarning(bool on)
{
    if (IsCustomShortcut()) {
        return;
    }
    EnsureBadgeWidget();
    m_warnBadge = on;
    if (!on) {
        m_badge->hide();
        return;
    }
    ShowBadgeImage(GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::BADGET_ALERT_ICON));
}

void AppIconBase::SlotSetBadgeNum(BORV_APP AppType, int Number)
{
    if (AppType == m_appType) {
        SetBadgeNum(Number);
    }
}

void AppIconBase::SlotSetBadgeWarning(BORV_APP AppType, bool blVisible)
{
    if (AppType == m_appType) {
        SetBadgeWarning(blVisible);
    }
}

void AppIconBase::SetVisible(bool visible)
{
    m_image->setVisible(visible);
    m_caption->setVisible(visible);
    if (m_badge) {
        // A hidden badge stays hidden when the picture comes back.
        m_badge->setVisible(visible && (m_warnBadge || m_badgeNum > 0) && !IsCustomShortcut());
    }
    ApplyNormalStyle();
}

void AppIconBase::SlotClick()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    if (BorvBaseWindow *window = windows->CreateApp(m_screen, m_appType, 0, nullptr)) {
        window->Show(nullptr);
        GuardSecondClick();
    }
}

void AppIconBase::GuardSecondClick()
{
    // The window opened under the pointer: the second press of a double click must not land
    // on it.
    // A second press the icon met already (its events came before the opening ran) is past.
    if (!m_mouseClick || m_pressSinceClick)
        return;
    m_mouseClick = false;
    if (SecondClickGuard *guard = SecondClickGuard::Instance())
        guard->Arm(m_releaseGlobal, m_releaseMs);
}

QString AppIconBase::GetMimeType() const
{
    return QStringLiteral("DragShortcutFromUnknown");
}

QString AppIconBase::GetIconPath() const
{
    return BorvAppFactory::GetAppIconPath(m_appType, AppIconBaseFile::kShortcutIconType);
}

QPixmap AppIconBase::GetIconPixmap() const
{
    if (m_image->HasCustomImage()) {
        return QPixmap::fromImage(m_image->GetCustomImage());
    }
    return DpiUtils::GetScaledPixmap(DpiUtils::GetImageDprReplacedPath(GetIconPath(), 0), m_image->size());
}

void AppIconBase::mousePressEvent(QMouseEvent *event)
{
    m_pressSinceClick = true;
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_draggable) {
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
    }
    m_caption->SetStyleSheet(m_pressedStyle);
    BorvBaseButton::mousePressEvent(event);
}

void AppIconBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QWidget *main = GetMainDialog();
        emit SigRightClicked(this, main ? main->mapFromGlobal(event->globalPos()) : event->globalPos());
    }
    ApplyNormalStyle();
    m_mouseRelease = event->button() == Qt::LeftButton;
    m_releaseGlobal = event->globalPos();
    m_releaseMs = SecondClickGuard::Now();
    BorvBaseButton::mouseReleaseEvent(event);
    m_mouseRelease = false;
}

void AppIconBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Users used to opening icons with a double click get one app: the button's own handling
    // would take this press as the start of a second click.
    m_pressSinceClick = true;
    event->accept();
}

void AppIconBase::mouseMoveEvent(QMouseEvent *event)
{
    BorvBaseButton::mouseMoveEvent(event);
    if (!m_draggable || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    if (qAbs(m_pressX - event->pos().x()) + qAbs(m_pressY - event->pos().y()) >
        AppIconBaseFile::kDragDistance) {
        StartDrag();
    }
}

void AppIconBase::StartDrag()
{
    auto *dragIcon = new BorvDragIcon(GetMainDialog(), m_iconType);
    dragIcon->SetPixmap(GetIconPixmap());
    dragIcon->setStyleSheet(QStringLiteral("background: transparent;"));

    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(GetMimeType(), QByteArray());
    data->setData(QStringLiteral("ShortcutAppType"), QByteArray::number(static_cast<int>(m_appType)));
    drag->setMimeData(data);
    // The drag icon of the manager is what the user sees; the platform's own picture is empty.
    QPixmap empty(1, 1);
    empty.fill(Qt::transparent);
    drag->setPixmap(empty);
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);

    DragDropManager *manager = DragDropManager::GetInstance();
    if (manager) {
        manager->SetDragMode(1);
        manager->SetDragItem(dragIcon);
    }
    // Releasing the button ends the press; the button must not stay pressed after the drag.
    setDown(false);
    SetVisible(false);
    QPointer<AppIconBase> alive(this);
    AppIconBaseFile::DragSource() = this;
    if (AppIconBaseFile::Runner()) {
        AppIconBaseFile::Runner()(drag);
    } else {
        drag->exec(Qt::MoveAction);
    }
    AppIconBaseFile::DragSource() = nullptr;
    if (manager) {
        manager->Reset();
    } else {
        dragIcon->deleteLater();
    }
    if (alive) {
        SetVisible(true);
        drag->deleteLater();
    }
}
