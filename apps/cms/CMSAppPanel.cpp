#include "apps/cms/CMSAppPanel.h"

#include <QEvent>
#include <QModelIndex>

#include <algorithm>

#include "apps/cms/AppIcon.h"
#include "apps/cms/CMSAppUtil.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/scroll/BorvScrollArea.h"

namespace CMSAppPanelFile {

// The system's app order, which the panel follows.
const int kSystemOrder[] = {2,  7,  11, 14, 5,  6,  21, 8,  9,  43, 0,  1,  42, 3,  16, 38,
                            40, 13, 39, 17, 36, 45, 48, 44, 51, 58, 55, 56, 15, 10, 57};
const int kPanelApps[] = {7, 11, 14, 5, 6, 38, 40, 13, 39, 51, 57, 58, 10, 56, 36, 15, 45};
const int kDefHide[] = {38, 40, 57, 58, 56, 36, 45};

int OrderOf(int app)
{
    const int *end = std::end(kSystemOrder);
    const int *found = std::find(std::begin(kSystemOrder), end, app);
    return found == end ? int(std::size(kSystemOrder)) : int(found - std::begin(kSystemOrder));
}

}  // namespace CMSAppPanelFile

CMSAppPanel::CMSAppPanel(QObject *parent) : QObject(parent)
{
}

CMSAppPanel::~CMSAppPanel()
{
    if (m_pendingId > 0) {
        AbortReq(m_pendingId);
    }
}

QList<BORV_APP> CMSAppPanel::PanelApps()
{
    QList<BORV_APP> apps;
    for (int app : CMSAppPanelFile::kPanelApps) {
        apps.append(BORV_APP(app));
    }
    std::stable_sort(apps.begin(), apps.end(), [](BORV_APP a, BORV_APP b) {
        return CMSAppPanelFile::OrderOf(a) < CMSAppPanelFile::OrderOf(b);
    });
    return apps;
}

QList<BORV_APP> CMSAppPanel::DefHideApps()
{
    QList<BORV_APP> apps;
    for (int app : CMSAppPanelFile::kDefHide) {
        apps.append(BORV_APP(app));
    }
    return apps;
}

QMap<int, bool> CMSAppPanel::ReadAddOns(const Json::Value &data, bool *ok)
{
    QMap<int, bool> services;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    if (ok) {
        *ok = list.isArray();
    }
    if (!list.isArray()) {
        return services;
    }
    int read = 0;
    for (const Json::Value &element : list) {
        if (++read > kMaxAddOns) {
            break;
        }
        const int service = JsonIn(element, "service", 0);
        services[service] = JsonIn(VTRYJson::MemberOrNull(element, "info"), "blEnabled", false);
    }
    return services;
}

int CMSAppPanel::DefaultRowsHeight(int width, const QMargins &margins)
{
    const QSize icon = AppIcon::Size();
    const int shown = PanelApps().size() - DefHideApps().size();
    const int perRow = qMax(1, (width - margins.left() - margins.right()) / icon.width());
    return margins.top() + (shown + perRow - 1) / perRow * icon.height() + margins.bottom();
}

void CMSAppPanel::TargetOf(const QModelIndex &index, int *crvId, int *status)
{
    *crvId = CMSAppUtil::RoleInt(index, CMS_ROLE_ID);
    *status = CMSAppUtil::RoleInt(index, CMS_ROLE_STATUS);
    if (CMSAppUtil::IsUnderFailoverSts(CMSAppUtil::RoleInt(index, CMS_ROLE_FAILOVER_STATUS))) {
        // The apps of a failed-over server open on the failover server standing in for it.
        *crvId = CMSAppUtil::RoleInt(index, CMS_ROLE_FAILOVER_PAIR_ID);
        const BorvServerList *servers = GlobalStore::GetServerList();
        *status = servers ? int(servers->GetServInfoBeforeFailover(*crvId).GetStatus()) : -1;
    }
}

void CMSAppPanel::InitTabPanel(BorvCategoryPage *page)
{
    m_page = page;
    QWidget *tab = page->CreateTab(StrTable::desktop_user_app);
    auto *scroll = new BorvScrollArea(tab, true);
    m_scroll = scroll;
    m_panel = new QWidget(scroll->viewport());
    m_panel->setObjectName(QStringLiteral("cmsAppPanel"));
    auto *flow = new BorvFlowLayout(m_panel, 0, 0, true);
    flow->setContentsMargins(0, 5, 0, 0);
    flow->setSpacing(0);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The icons are made when the tab first shows them (one server selected): the empty view
    // shows none. A height of its own, one row: the flow layout's minimum is whatever it was last
    // laid out at (ten rows high while the panel was still narrow), which the scroll area would
    // keep.
    const QMargins margins = flow->contentsMargins();
    m_panel->setMinimumHeight(AppIcon::Size().height() + margins.top() + margins.bottom());
    scroll->setWidget(m_panel);
    scroll->setWidgetResizable(true);
    scroll->viewport()->installEventFilter(this);
    FitTabHeight();
    page->AddContentToTab(scroll, StrTable::desktop_user_app);
    page->RestoreTabCollapsed();
    Update({});
}

void CMSAppPanel::EnsureIcons()
{
    if (!m_icons.isEmpty()) {
        return;
    }
    // The icons' buttons styled by one sheet, there before the icons are made and polished.
    m_panel->setStyleSheet(AppIcon::PanelRules());
    const QList<BORV_APP> hidden = DefHideApps();
    for (BORV_APP app : PanelApps()) {
        auto *icon = new AppIcon(m_panel, app);
        m_icons.append(icon);
        m_panel->layout()->addWidget(icon);
        icon->setVisible(!hidden.contains(app));
    }
    FitTabHeight();
}

bool CMSAppPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        FitTabHeight();
    }
    return QObject::eventFilter(watched, event);
}

void CMSAppPanel::FitTabHeight()
{
    if (!m_page || !m_scroll || !m_panel->layout()) {
        return;
    }
    // One row at least: the empty view and an icon row before any add-on answer take as much.
    const int row = AppIcon::Size().height();
    const QMargins margins = m_panel->layout()->contentsMargins();
    const int width = m_scroll->viewport()->width();
    int rows = 0;
    if (!m_icons.isEmpty()) {
        rows = m_panel->layout()->heightForWidth(width);
    } else {
        rows = DefaultRowsHeight(width, margins);
    }
    const int needed = qMax(rows, row + margins.top() + margins.bottom()) + 2 * m_scroll->frameWidth();
    // What the tab keeps of its height around the scroll area (the spacing under its pane line),
    // read once the tab has been laid out at a height it was given.
    if (m_tabHeight >= 0 && m_scroll->isVisible()) {
        m_around = m_tabHeight - m_scroll->height();
    }
    const int height =
        qMin(needed + m_around, GetSkinInstance()->GetInt(SKIN_MODULE::CMS, SKIN_CMS::APP_PANEL_HEIGHT));
    if (height != m_tabHeight) {
        m_tabHeight = height;
        m_page->SetTabHeight(height);
    }
}

AppIcon *CMSAppPanel::GetIcon(BORV_APP type) const
{
    for (AppIcon *icon : m_icons) {
        if (icon->GetAppType() == type) {
            return icon;
        }
    }
    return nullptr;
}

void CMSAppPanel::Update(const QList<QModelIndex> &selected)
{
    if (!m_page) {
        return;
    }
    bool usable = false;
    int crvId = 0;
    if (selected.size() == 1) {
        EnsureIcons();
        int status = -1;
        TargetOf(selected.first(), &crvId, &status);
        usable = status == CMS_CRV_STATUS_NORMAL;
        for (AppIcon *icon : m_icons) {
            icon->SetCrvId(crvId);
        }
    }
    m_panel->setVisible(selected.size() == 1);
    m_page->ShowTabEmptyStyle(selected.size() != 1);
    for (AppIcon *icon : m_icons) {
        icon->setEnabled(usable);
    }
    // A query still pending for this server answers this update too: kept, not sent again.
    if (usable && !(m_pendingId > 0 && m_queriedCrvId == crvId)) {
        SendRecAddOnsWebApi(crvId);
    }
}

void CMSAppPanel::SendRecAddOnsWebApi(int crvId)
{
    if (m_pendingId > 0) {
        AbortReq(m_pendingId);
        m_pendingId = 0;
    }
    m_queriedCrvId = crvId;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSAppPanel>(this, &CMSAppPanel::RecAddOnsBack));
    m_pendingId = SendWebApi(QStringLiteral("BORV.Vantory.AddOns"), QStringLiteral("List"), 1, crvId,
                             Json::Value(Json::objectValue), QSharedPointer<Destructible>(new IdHolder(crvId)),
                             callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CMSAppPanel::RecAddOnsBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible> owner)
{
    m_pendingId = 0;
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    ApplyAddOns(holder ? holder->GetId() : 0, success, data);
}

void CMSAppPanel::ApplyAddOns(int crvId, bool success, const Json::Value &data)
{
    bool ok = false;
    QMap<int, bool> services;
    if (success) {
        services = ReadAddOns(data, &ok);
        if (!ok) {
            VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Wrong jsonResp format");
        }
    } else {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to list rec addons status");
    }
    for (AppIcon *icon : m_icons) {
        const BORV_APP app = icon->GetAppType();
        if (app == APP_VIDEO_ANALYTICS) {
            icon->setVisible(AppUtils::IsCrvHasQva(crvId));
            continue;
        }
        const int service = int(AppUtils::GetServiceIdFromAppType(app));
        if (service != 0) {
            icon->setVisible(services.value(service, false));
        }
    }
    FitTabHeight();
}
