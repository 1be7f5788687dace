#include "apps/cms/CMSServerDelegate.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include "apps/cms/CMSAppUtil.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace CMSServerDelegateFile {

const QString kSeparator = QStringLiteral(" - ");
const QString kColon = QStringLiteral(": ");
const QString kEmpty = QStringLiteral("--");
constexpr int kAlertIconSize = 24;
constexpr int kLabelWidth = 350;
constexpr int kValueWidth = 300;
constexpr int kExpLines = 8;

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

int Int(const QModelIndex &index, int role)
{
    return CMSAppUtil::RoleInt(index, role);
}

bool Bool(const QModelIndex &index, int role)
{
    return CMSAppUtil::RoleBool(index, role);
}

QString Text(const QModelIndex &index, int role)
{
    return CMSAppUtil::RoleText(index, role);
}

// A skin image, loaded once per path; null when it does not load.
QPixmap Image(int module, int key)
{
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(module, key);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

QSize LogicalSize(const QPixmap &pixmap)
{
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

// The width a text takes once drawn: eliding measures it unrounded, so a text a fraction wider
// than its rounded width would be cut in a rectangle of that width.
int TextWidth(const QFont &font, const QString &text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

QFont RowFont(const QFont &base, int weight)
{
    QFont font = base;
    font.setWeight(weight);
    font.setPixelSize(FontSize());
    return font;
}

QString PartnerName(int serverId)
{
    return CMSAppUtil::PartnerEntry(serverId).value(QStringLiteral("Name")).toString();
}

QString NumberOrEmpty(int value)
{
    return value == -1 ? kEmpty : QString::number(value);
}

QString FailedOverText(const QModelIndex &index)
{
    QString text = StrTable::LoadStr(StrTable::rec_storage_failed_over);
    if (Int(index, CMS_ROLE_FAILOVER_STATUS) == FAILOVER_STS_RESTORING) {
        text += StrTable::LoadStr(StrTable::cms_restoring_progress)
                    .arg(Int(index, CMS_ROLE_RECOVER_PROGRESS))
                    .arg(StrTable::LoadStr(StrTable::cms_restoring));
    }
    return text;
}

// Rule 4 of the state: volume, package, then the connection status or "Locked".
CMSServerDelegate::StateText RegularState(const QModelIndex &index)
{
    CMSServerDelegate::StateText state;
    state.shown = true;
    state.colour = General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    const int vol = Int(index, CMS_ROLE_VOL_STATUS);
    const int pkg = Int(index, CMS_ROLE_PKG_STATUS);
    const int status = Int(index, CMS_ROLE_STATUS);
    if (vol == 1) {
        state.text = StrTable::LoadStr(StrTable::cms_reason_vol_degraded);
    } else if (vol == 2) {
        state.text = StrTable::LoadStr(StrTable::cms_reason_vol_crashed);
    } else if (CMSAppUtil::IsPkgDisabled(pkg)) {
        state.text = StrTable::LoadStr(StrTable::cms_reason_pkg_stopped);
    } else if (CMSAppUtil::IsPkgUpgrating(pkg)) {
        state.text = StrTable::LoadStr(StrTable::cms_pkg_updating);
    } else if (CMSAppUtil::IsPkgUninstalled(pkg)) {
        state.text = StrTable::LoadStr(StrTable::cms_reason_pkg_uninstalled);
    } else if (status != 0 || !Bool(index, CMS_ROLE_LOCKED)) {
        state.text = CMSAppUtil::ConnStatus2String(status);
        state.colour = CMSAppUtil::ConnStatus2Color(status);
    } else {
        state.text = StrTable::LoadStr(StrTable::event_event_status_locked);
        state.colour = General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    }
    return state;
}

CMSServerDelegate::StateText Transient(const QModelIndex &index)
{
    CMSServerDelegate::StateText state;
    state.shown = true;
    state.text = CMSServerDelegate::GetTransientText(index);
    state.colour = General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR);
    return state;
}

CMSServerDelegate::StateText FailedOver(const QModelIndex &index)
{
    CMSServerDelegate::StateText state;
    state.shown = true;
    state.text = FailedOverText(index);
    state.colour = General(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR);
    return state;
}

}  // namespace CMSServerDelegateFile

CMSServerDelegate::CMSServerDelegate(QObject *parent, bool recServList)
    : BorvListDelegate(parent, 0), m_recServList(recServList)
{
    using namespace CMSServerDelegateFile;
    for (int &state : m_prevStates) {
        state = kBtnNormal;
    }
    BorvDelegateTableHelper &table = GetTableHelper();
    table.SetMaxRow(kTableRows);
    table.SetColumn(3);
    table.SetCurPageIndexRole(CMS_ROLE_EXP_LIST_PAGE);
    table.SetTotalCntIndexRole(recServList ? CMS_ROLE_FAILOVER_SERV_CNT : CMS_ROLE_PROTECTED_SERV_CNT);
    table.SetTabelPadding(
        {ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT), ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT)});
    table.SetTopOffsetFun([](const QModelIndex &) {
        return ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
               kExpLines * ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + 4;
    });
}

CMSServerDelegate::~CMSServerDelegate() = default;

// ---- Texts ---------------------------------------------------------------------------------------

bool CMSServerDelegate::IsFailoverServiceEnabled()
{
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    return apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
}

QString CMSServerDelegate::GetTransientText(const QModelIndex &index)
{
    const int flags = CMSServerDelegateFile::Int(index, CMS_ROLE_STATUS_FLAGS);
    if (flags <= 0) {
        return QString();
    }
    static const QList<QPair<int, int>> order{
        {CMS_FLAG_DELETING, StrTable::camera_conn_status_deleting},
        {CMS_FLAG_ENABLING, StrTable::camera_conn_status_setting},
        {CMS_FLAG_DISABLING, StrTable::camera_conn_status_disabling},
        {CMS_FLAG_LOCKING, StrTable::event_event_status_locking},
        {CMS_FLAG_UNLOCKING, StrTable::event_event_status_unlocking},
        {CMS_FLAG_CONFIGURING, StrTable::camera_conn_status_configuring}};
    for (const auto &bit : order) {
        if (flags & bit.first) {
            return StrTable::LoadStr(bit.second);
        }
    }
    return QString();
}

bool CMSServerDelegate::IsDisplaySts(const QModelIndex &index, bool recServList)
{
    if (!index.model()) {
        return false;
    }
    const bool failedOver = CMSAppUtil::IsFailoverNormalStatus(index);
    if (CMSServerDelegateFile::Int(index, CMS_ROLE_STATUS) != 0) {
        return true;
    }
    if (!CMSServerDelegateFile::Bool(index, CMS_ROLE_LOCKED)) {
        return CMSAppUtil::IsTransientSts(index) || CMSAppUtil::IsProtected(index) || failedOver;
    }
    return recServList || failedOver;
}

CMSServerDelegate::StateText CMSServerDelegate::GetStateText(const QModelIndex &index, bool recServList,
                                                             bool failoverService)
{
    using namespace CMSServerDelegateFile;
    if (!IsDisplaySts(index, recServList)) {
        return StateText();
    }
    const bool failedOver = CMSAppUtil::IsFailoverNormalStatus(index);
    const bool transient = CMSAppUtil::IsTransientSts(index);
    const int status = Int(index, CMS_ROLE_STATUS);
    StateText state;
    if (failedOver && recServList) {
        if (Int(index, CMS_ROLE_FAILOVER_STATUS) == FAILOVER_STS_RESTORING && status == 0) {
            state = transient ? Transient(index) : FailedOver(index);
        } else if (transient) {
            state = Transient(index);
        } else if (Int(index, CMS_ROLE_FAILOVER_SERV_STS) == 0) {
            state = FailedOver(index);
        } else {
            state = RegularState(index);
        }
    } else if (failedOver) {
        if (transient) {
            state = Transient(index);
        } else if (status == 0) {
            state = FailedOver(index);
        } else {
            state = RegularState(index);
        }
    } else if (transient) {
        state = Transient(index);
    } else {
        state = RegularState(index);
    }
    if (CMSAppUtil::IsProtected(index) && !failedOver && failoverService) {
        state.text += QStringLiteral(", ") + StrTable::LoadStr(StrTable::cms_protected);
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_CMS, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "[%s] Status:%d, IsFailoverNormalStatus:%d",
                 qUtf8Printable(Text(index, CMS_ROLE_NAME)), status, failedOver ? 1 : 0);
    }
    return state;
}

int CMSServerDelegate::GetIconKey(const QModelIndex &index)
{
    using namespace CMSServerDelegateFile;
    const int status = Int(index, CMS_ROLE_STATUS);
    int key = status == 0                ? SKIN_CMS::NORMAL_ICON_PATH
              : status == 1 || status == 15 ? SKIN_CMS::DISABLE_ICON_PATH
                                            : SKIN_CMS::ERROR_ICON_PATH;
    if (Int(index, CMS_ROLE_VOL_STATUS) != 0) {
        key = SKIN_CMS::ERROR_ICON_PATH;
    }
    if (CMSAppUtil::IsFailoverNormalStatus(index)) {
        key = SKIN_CMS::FAILOVER_ICON_PATH;
    }
    return key;
}

QString CMSServerDelegate::GetTitleText(const QModelIndex &index)
{
    const QString name = CMSServerDelegateFile::Text(index, CMS_ROLE_NAME);
    const QString model = CMSServerDelegateFile::Text(index, CMS_ROLE_CRV_MODEL);
    // A server that has not reported its model yet (one just added) shows no empty brackets.
    return model.trimmed().isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, model);
}

QString CMSServerDelegate::GetDescText(const QModelIndex &index)
{
    using namespace CMSServerDelegateFile;
    if (Int(index, CMS_ROLE_CONNECT_TYPE) != 0) {
        return Text(index, CMS_ROLE_FARLINK_ID);
    }
    return QStringLiteral("%1:%2").arg(Text(index, CMS_ROLE_IP)).arg(Int(index, CMS_ROLE_PORT));
}

CMSServerDelegate::RightText CMSServerDelegate::GetTitleRightText(const QModelIndex &index, bool)
{
    using namespace CMSServerDelegateFile;
    RightText right;
    const bool failedOver = CMSAppUtil::IsFailoverNormalStatus(index);
    if (CMSAppUtil::IsFailoverServer(index)) {
        right.text = StrTable::LoadStr(StrTable::cms_protected_server) + kColon;
        if (failedOver) {
            right.link = PartnerName(Int(index, CMS_ROLE_FAILOVER_PAIR_ID));
        }
        if (right.link.isEmpty()) {
            right.text += kEmpty;
        }
        return right;
    }
    if (failedOver) {
        right.text = StrTable::LoadStr(StrTable::vtry_centralized_source) + kColon;
        right.link = PartnerName(Int(index, CMS_ROLE_FAILOVER_PAIR_ID));
        if (right.link.isEmpty()) {
            // A partner the server list does not know (yet): nothing to name or to jump to.
            right.text += kEmpty;
        }
    } else {
        right.text = Text(index, CMS_ROLE_VTRY_VERSION);
    }
    return right;
}

CMSServerDelegate::RightText CMSServerDelegate::GetDescRightText(const QModelIndex &index, bool)
{
    using namespace CMSServerDelegateFile;
    RightText right;
    const bool failedOver = CMSAppUtil::IsFailoverNormalStatus(index);
    if (CMSAppUtil::IsFailoverServer(index) || failedOver) {
        const QString reason =
            failedOver ? CMSAppUtil::FailoverReason2String(Int(index, CMS_ROLE_FAILOVER_REASON)) : kEmpty;
        if (Int(index, CMS_ROLE_FAILOVER_STATUS) == FAILOVER_STS_MANUAL) {
            right.text = QStringLiteral("%1: %2 ").arg(StrTable::LoadStr(StrTable::cms_reason), reason);
            right.link = QStringLiteral("(%1)").arg(StrTable::LoadStr(StrTable::cms_stop_failover));
        } else {
            right.text = QStringLiteral("%1: %2").arg(StrTable::LoadStr(StrTable::cms_reason), reason);
        }
        return right;
    }
    const int devices =
        CMSAppUtil::IsPkgUninstalled(Int(index, CMS_ROLE_PKG_STATUS)) ? 0 : Int(index, CMS_ROLE_CUR_DEV_NUM);
    right.text = QStringLiteral("%1: %2 / %3")
                     .arg(StrTable::LoadStr(StrTable::cms_devices), NumberOrEmpty(devices),
                          NumberOrEmpty(Int(index, CMS_ROLE_MAX_CAM_NUM)));
    return right;
}

QStringList CMSServerDelegate::GetExpLabels(bool recServList)
{
    return {StrTable::LoadStr(StrTable::cms_serial_number),
            StrTable::LoadStr(StrTable::common_displayname),
            StrTable::LoadStr(StrTable::cms_lensmod),
            StrTable::LoadStr(StrTable::cms_crvm_version),
            StrTable::LoadStr(StrTable::cms_pairing_lock),
            StrTable::LoadStr(StrTable::cms_access_block),
            StrTable::LoadStr(StrTable::cms_devices),
            StrTable::LoadStr(recServList ? StrTable::cms_failover_server : StrTable::cms_recording_server)};
}

QStringList CMSServerDelegate::GetExpValues(const QModelIndex &index, int partnerCount)
{
    using namespace CMSServerDelegateFile;
    QStringList values{
        Text(index, CMS_ROLE_SERIAL_NUM),
        Text(index, CMS_ROLE_VTRY_VERSION),
        Text(index, CMS_ROLE_LENSMOD_VERSION),
        Text(index, CMS_ROLE_CRVM_VERSION),
        StrTable::LoadStr(Bool(index, CMS_ROLE_LOCKED) ? StrTable::event_event_status_locked
                                                       : StrTable::cms_unlocked),
        StrTable::LoadStr(Bool(index, CMS_ROLE_MASKED) ? StrTable::vtry_common_status_blocked
                                                       : StrTable::cms_unblocked),
        QStringLiteral("%1 / %2").arg(Int(index, CMS_ROLE_CUR_DEV_NUM)).arg(Int(index, CMS_ROLE_MAX_CAM_NUM)),
        QStringLiteral("%1 %2").arg(partnerCount).arg(StrTable::LoadStr(StrTable::cms_servers_unit))};
    for (QString &value : values) {
        if (value.isEmpty()) {
            value = kEmpty;
        }
    }
    return values;
}

int CMSServerDelegate::GetTableRowServId(const QModelIndex &index, bool recServList, int row)
{
    if (!index.model() || row < 1 || row > kTableRows) {
        return 0;
    }
    const QVariantList partners =
        index.data(recServList ? CMS_ROLE_FAILOVER_SERV_LIST : CMS_ROLE_PROTECTED_SERV_LIST).toList();
    const int page = qMax(1, index.data(CMS_ROLE_EXP_LIST_PAGE).toInt());
    const int element = page * kTableRows - kTableRows + row - 1;
    if (element < 0 || element >= partners.size()) {
        return 0;
    }
    return partners.at(element).toMap().value(QStringLiteral("Id")).toInt();
}

// ---- Geometry and buttons ------------------------------------------------------------------------

QSize CMSServerDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace CMSServerDelegateFile;
    int height = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        const int table = GetTableHelper().GetTableHeight(index);
        height += ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + kExpLines * ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                  ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) + table + (table > 0 ? 4 : 0);
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool CMSServerDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool CMSServerDelegate::IsShowExpList(const QModelIndex &index) const
{
    return CMSAppUtil::RoleBool(index, CMS_ROLE_EXPANDED);
}

bool CMSServerDelegate::HasCustomBtn() const
{
    return true;
}

void CMSServerDelegate::ClearCustomBtnStatus()
{
    for (Btn &btn : m_btns) {
        btn.state = kBtnNormal;
    }
}

void CMSServerDelegate::SavePrevCustomBtnStatus()
{
    for (int i = 0; i < CMS_BTN_COUNT; ++i) {
        m_prevStates[i] = m_btns[i].state;
    }
}

QRect CMSServerDelegate::GetHitRect(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const
{
    return m_hits[button].value(QPersistentModelIndex(index));
}

void CMSServerDelegate::SetHit(CMS_TRACKED_BUTTONS button, const QModelIndex &index, const QRect &rect) const
{
    m_hits[button].insert(QPersistentModelIndex(index), rect);
}

void CMSServerDelegate::ClearHit(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const
{
    m_hits[button].remove(QPersistentModelIndex(index));
}

int CMSServerDelegate::ClickedId(CMS_TRACKED_BUTTONS button, const QModelIndex &index) const
{
    switch (button) {
        case CMS_BTN_TITLE_RIGHT_SERV:
            return CMSAppUtil::RoleInt(index, CMS_ROLE_FAILOVER_PAIR_ID);
        case CMS_BTN_STOP_FAILOVER:
            return CMSAppUtil::RoleInt(index, m_recServList ? CMS_ROLE_ID : CMS_ROLE_FAILOVER_PAIR_ID);
        case CMS_BTN_EXP_ROW1:
        case CMS_BTN_EXP_ROW2:
        case CMS_BTN_EXP_ROW3:
            return GetTableRowServId(index, m_recServList, button - CMS_BTN_EXP_ROW1 + 1);
        default:
            return 0;
    }
}

void CMSServerDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    m_btns[CMS_BTN_ALERT_ICON].state = kBtnNormal;
    m_btns[CMS_BTN_STATUS_ICON].state = kBtnNormal;
    for (int i = CMS_BTN_TITLE_RIGHT_SERV; i <= CMS_BTN_EXP_ROW3; ++i) {
        const auto button = static_cast<CMS_TRACKED_BUTTONS>(i);
        Btn &btn = m_btns[i];
        const QRect area = GetHitRect(button, index);
        const bool inside = !area.isEmpty() && area.contains(pos);
        if (inside) {
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
                btn.state = kBtnPressed;
                btn.pressIndex = index;
            } else if (type == QEvent::MouseButtonRelease) {
                btn.state = kBtnHover;
                if (btn.pressIndex.isValid() && btn.pressIndex == index) {
                    const int id = ClickedId(button, index);
                    if (button == CMS_BTN_STOP_FAILOVER) {
                        emit SigStopFailover(id);
                    } else {
                        emit SigServClicked(id);
                    }
                }
                btn.pressIndex = QPersistentModelIndex();
            } else if (type == QEvent::MouseMove) {
                btn.state = btn.state == kBtnPressed ? kBtnPressed : kBtnHover;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            btn.state = kBtnNormal;
            // A release anywhere else ends the press: a later release on the part is no click.
            btn.pressIndex = QPersistentModelIndex();
        } else {
            btn.state = btn.state == kBtnPressed ? kBtnPressed : kBtnNormal;
        }
    }
    if (IsNeedUpdate() && GetListView()) {
        GetListView()->viewport()->update();
    }
}

bool CMSServerDelegate::IsShowHandCursor() const
{
    for (const Btn &btn : m_btns) {
        if (btn.state == kBtnHover || btn.state == kBtnPressed) {
            return true;
        }
    }
    return false;
}

bool CMSServerDelegate::IsNeedUpdate() const
{
    for (int i = 0; i < CMS_BTN_COUNT; ++i) {
        if (m_btns[i].state != m_prevStates[i]) {
            return true;
        }
    }
    return false;
}

bool CMSServerDelegate::IsShowCustomTip(const QModelIndex &index, const QPoint &pos)
{
    return GetHitRect(CMS_BTN_ALERT_ICON, index).contains(pos) || GetHitRect(CMS_BTN_STATUS_ICON, index).contains(pos);
}

QString CMSServerDelegate::GetCustomTip(const QModelIndex &index, const QPoint &pos)
{
    if (GetHitRect(CMS_BTN_ALERT_ICON, index).contains(pos)) {
        const int status = CMSAppUtil::RoleInt(index, CMS_ROLE_STATUS);
        if (status == CMS_CRV_STATUS_UNAUTHORIZED) {
            return StrTable::LoadStr(StrTable::cms_tip_unauthorized);
        }
        if (status == CMS_CRV_STATUS_UNPAIRED) {
            return StrTable::LoadStr(StrTable::cms_tip_unpaired);
        }
        if (IsFailoverServiceEnabled()) {
            if (CMSAppUtil::RoleInt(index, CMS_ROLE_FAILOVER_STATUS) == FAILOVER_STS_ERROR) {
                return StrTable::LoadStr(StrTable::cms_tip_failover_error);
            }
            if (CMSAppUtil::IsFailoverAbnormal(index, m_recServList)) {
                return StrTable::LoadStr(StrTable::cms_tip_failover_abnormal);
            }
        }
        return QString();
    }
    if (GetHitRect(CMS_BTN_STATUS_ICON, index).contains(pos)) {
        return StrTable::LoadStr(m_recServList ? StrTable::cms_tip_rec_failed_over
                                               : StrTable::cms_tip_failover_took_over);
    }
    return QString();
}

// ---- Painting ------------------------------------------------------------------------------------

int CMSServerDelegate::GetRightColumnWidth(const QStyleOptionViewItem &option, const QModelIndex &index, int left,
                                           int right) const
{
    using namespace CMSServerDelegateFile;
    if (!index.model()) {
        return right;
    }
    const QFont normal = RowFont(option.font, QFont::Normal);
    const auto lineWidth = [&normal](const RightText &line) {
        return TextWidth(normal, line.text.isEmpty() && line.link.isEmpty() ? kEmpty : line.text) +
               TextWidth(normal, line.link);
    };
    const int need = qMax(lineWidth(GetTitleRightText(index, m_recServList)),
                          lineWidth(GetDescRightText(index, m_recServList)));
    if (need <= right) {
        return right;
    }
    // What the title line (name, state and alert icon) and the address line take on the left.
    int title = TextWidth(RowFont(option.font, QFont::Bold), GetTitleText(index));
    const StateText state = GetStateText(index, m_recServList, IsFailoverServiceEnabled());
    if (state.shown) {
        title += TextWidth(normal, kSeparator + state.text);
        if (CMSAppUtil::IsNeedShowAlertIcon(index, m_recServList)) {
            title += kAlertIconSize;
        }
    }
    const int used = qMax(title, TextWidth(normal, GetDescText(index)));
    return qMax(right, qMin(need, left + right - used));
}

void CMSServerDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap icon = CMSServerDelegateFile::Image(SKIN_MODULE::CMS, GetIconKey(index));
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        ClearHit(CMS_BTN_STATUS_ICON, index);
        return;
    }
    const QSize size = CMSServerDelegateFile::LogicalSize(icon);
    const QRect target(rect.center().x() - (size.width() - 1) / 2, rect.center().y() - (size.height() - 1) / 2,
                       size.width(), size.height());
    painter->drawPixmap(target, icon);
    if (CMSAppUtil::IsFailoverNormalStatus(index)) {
        SetHit(CMS_BTN_STATUS_ICON, index, target);
    } else {
        ClearHit(CMS_BTN_STATUS_ICON, index);
    }
}

void CMSServerDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace CMSServerDelegateFile;
    PainterSaver saver(painter);
    const StateText state = GetStateText(index, m_recServList, IsFailoverServiceEnabled());
    int stateWidth = 0;
    if (state.shown) {
        SetPainterFont(painter, QFont::Normal, FontSize());
        stateWidth = painter->fontMetrics().horizontalAdvance(kSeparator + state.text);
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    QRect titleRect = rect;
    titleRect.setRight(rect.right() - stateWidth);
    const QString title = GetTitleText(index);
    const QPair<int, QString> drawn = DrawText(painter, titleRect, title);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, titleRect, index, title, drawn.second);
    if (!state.shown) {
        ClearHit(CMS_BTN_ALERT_ICON, index);
        return;
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    const int sepLeft = rect.left() + drawn.first;
    const QPair<int, QString> sep =
        DrawText(painter, QRect(sepLeft, rect.top(), qMax(0, rect.right() - sepLeft + 1), rect.height()), kSeparator);
    const int stateLeft = sepLeft + sep.first;
    painter->setPen(state.colour);
    DrawText(painter, QRect(stateLeft, rect.top(), qMax(0, rect.right() - stateLeft + 1), rect.height()), state.text);
    if (CMSAppUtil::IsNeedShowAlertIcon(index, m_recServList)) {
        const QPixmap warn = CMSServerDelegateFile::Image(SKIN_MODULE::ICON, SKIN_ICON::ICON_WARN);
        const QRect area(rect.left() + drawn.first + painter->fontMetrics().horizontalAdvance(kSeparator + state.text),
                         rect.top(), kAlertIconSize, kAlertIconSize);
        if (!warn.isNull()) {
            const QSize size = CMSServerDelegateFile::LogicalSize(warn);
            painter->drawPixmap(QRect(area.center().x() - (size.width() - 1) / 2,
                                      area.center().y() - (size.height() - 1) / 2, size.width(), size.height()),
                                warn);
        }
        SetHit(CMS_BTN_ALERT_ICON, index, area);
    } else {
        ClearHit(CMS_BTN_ALERT_ICON, index);
    }
}

void CMSServerDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, CMSServerDelegateFile::FontSize());
    const QString text = GetDescText(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text);
    SetElideToolTip(ELIDE_TOOLTIP_DESC, rect, index, text, drawn.second);
}

void CMSServerDelegate::DrawRightLine(QPainter *painter, const QRect &rect, const RightText &text,
                                      const QModelIndex &index, CMS_TRACKED_BUTTONS button, bool reasonStyle) const
{
    using namespace CMSServerDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    // An elided line is read whole in the row's tooltip.
    const ELIDE_TOOLTIP_COLUMN tipColumn = reasonStyle ? ELIDE_TOOLTIP_DESC_RIGHT : ELIDE_TOOLTIP_TITLE_RIGHT;
    if (text.link.isEmpty()) {
        const QPair<int, QString> drawn = DrawText(painter, rect, text.text, Qt::AlignRight);
        SetElideToolTip(tipColumn, rect, index, text.text.isEmpty() ? kEmpty : text.text, drawn.second);
        ClearHit(button, index);
        return;
    }
    // The stop link keeps its whole text while the line is wide enough for it: a link cut to
    // "(…" can neither be read nor aimed at. The reason before it is elided instead.
    int linkWidth = TextWidth(painter->font(), text.link);
    if (reasonStyle) {
        linkWidth = qMin(linkWidth, qMax(0, rect.width()));
    }
    const QRect linkRect(rect.right() - linkWidth + 1, rect.top(), linkWidth, rect.height());
    QRect labelRect = rect;
    labelRect.setRight(linkRect.left() - 1);
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QPair<int, QString> label = DrawText(painter, labelRect, text.text, Qt::AlignRight);
    SetPainterFontUnderline(painter, true);
    painter->setPen(General(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    const QPair<int, QString> link = DrawText(painter, linkRect, text.link, Qt::AlignRight);
    const bool cut = label.second != text.text || link.second != text.link;
    SetElideToolTip(tipColumn, rect, index, text.text + text.link, cut ? QString() : text.text + text.link);
    SetHit(button, index, linkRect);
}

void CMSServerDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawRightLine(painter, rect, GetTitleRightText(index, m_recServList), index, CMS_BTN_TITLE_RIGHT_SERV, false);
}

void CMSServerDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawRightLine(painter, rect, GetDescRightText(index, m_recServList), index, CMS_BTN_STOP_FAILOVER, true);
}

void CMSServerDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace CMSServerDelegateFile;
    PainterSaver saver(painter);
    const int lineHeight = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int left = rect.left() + ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int total = GetTableHelper().GetTotalCnt(index);
    const QStringList labels = GetExpLabels(m_recServList);
    const QStringList values = GetExpValues(index, total);
    painter->setPen(General(SKIN_GENERAL::BLACK_COLOR_HEX));
    for (int line = 0; line < kExpLines; ++line) {
        SetPainterFont(painter, QFont::Bold, FontSize());
        DrawText(painter, QRect(left, top + line * lineHeight, kLabelWidth, lineHeight), labels.value(line));
        SetPainterFont(painter, QFont::Normal, FontSize());
        DrawText(painter, QRect(left + kLabelWidth, top + line * lineHeight, kValueWidth, lineHeight),
                 values.value(line));
    }
    const CMS_TRACKED_BUTTONS rows[] = {CMS_BTN_EXP_ROW1, CMS_BTN_EXP_ROW2, CMS_BTN_EXP_ROW3};
    if (!GetTableHelper().IsShowTable(index)) {
        for (CMS_TRACKED_BUTTONS button : rows) {
            ClearHit(button, index);
        }
        return;
    }
    BorvDelegateTableHelper::TableInfo info;
    BorvDelegateTableHelper::TableCol name;
    name.title = StrTable::LoadStr(StrTable::camera_camera_attr_name);
    name.link = true;
    BorvDelegateTableHelper::TableCol model;
    model.title = StrTable::LoadStr(StrTable::vtry_common_model);
    BorvDelegateTableHelper::TableCol ip;
    ip.title = StrTable::LoadStr(StrTable::vtry_common_ip);
    const QVariantList partners =
        index.data(m_recServList ? CMS_ROLE_FAILOVER_SERV_LIST : CMS_ROLE_PROTECTED_SERV_LIST).toList();
    const QPair<int, int> range = GetTableHelper().GetDisplayItemIdxRange(index);
    for (int i = range.first; i <= range.second && i < partners.size(); ++i) {
        const QVariantMap partner = partners.at(i).toMap();
        name.texts.append(partner.value(QStringLiteral("Name")).toString());
        model.texts.append(partner.value(QStringLiteral("Model")).toString());
        ip.texts.append(partner.value(QStringLiteral("Ip")).toString());
    }
    info.columns = {name, model, ip};
    for (PAGE_BAR_ELEMENT element : GetTableHelper().GetPageBarBtnElementList()) {
        info.btnStates.insert(element, GetPageBarStatus(element, index));
    }
    const QList<QRect> cells = GetTableHelper().DrawTable(painter, rect, index, info).value(0);
    for (int row = 0; row < kTableRows; ++row) {
        if (row < cells.size()) {
            SetHit(rows[row], index, cells.at(row));
        } else {
            ClearHit(rows[row], index);
        }
    }
}
