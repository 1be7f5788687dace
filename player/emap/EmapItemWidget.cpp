/*
 * Draws one item of an e-map as an icon with a name and turns mouse input into signals or drags,
 * according to the view mode. The record in m_itemData is the shared state: setters write into it,
 * and icon, tooltip, cursor and place are worked out from it, mostly by the rules in
 * EmapItemRules. Redraws go through SetIcon, which also settles m_status and ends in adjustSize.
 * Setting a record fills in the device identity and state but draws no icon, so a SetIcon call has
 * to follow. Moving the item relies on its current size, so icon and text place must be settled
 * before AdjustPosition.
 */
#include "player/emap/EmapItemWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/desk/DragDropManager.h"
#include "player/emap/EmapItemRules.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"

namespace EmapItemWidgetLocal {

// Without a skin the path is empty, which LoadPixmap turns into a null pixmap.
QString SkinPath(int key)
{
    const Skin *skin = GetSkinInstance();
    return skin ? skin->GetPath(SKIN_MODULE::EMAP, key) : QString();
}

// The size is a bare number, as NameStyle appends the unit; without a skin or a skin entry it
// falls back to 11 for small items and 12 for normal ones.
QString FontSize(bool small)
{
    const Skin *skin = GetSkinInstance();
    const QString size =
        skin ? skin->GetString(SKIN_MODULE::GENERAL, small ? SKIN_GENERAL::FONT_SIZE_SMALL : SKIN_GENERAL::FONT_SIZE_NORMAL)
             : QString();
    return size.isEmpty() ? QString::number(small ? 11 : 12) : size;
}

// An empty path or a failed load gives a null pixmap, which callers test for. The ratio is kept at
// 1 or more because LogicalSize divides by it.
QPixmap LoadPixmap(const QString &path)
{
    QPixmap pixmap;
    if (!path.isEmpty() && pixmap.load(path)) {
        pixmap.setDevicePixelRatio(qMax(1, DpiUtils::GetImageDpr()));
    }
    return pixmap;
}

// Labels are sized in logical pixels: a 64 x 64 image with a ratio of 2 needs a 32 x 32 label.
QSize LogicalSize(const QPixmap &pixmap)
{
    return pixmap.size() / pixmap.devicePixelRatio();
}

// An id of a recording server's device as the host knows it (ids on the host stay).
int CamOnHost(int appCrvId, int id)
{
    // An appCrvId of 0 needs no translation, and without a source list the id is handed back
    // unchanged.
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return appCrvId != 0 && sources ? sources->GetCamIdOnHost(appCrvId, id) : id;
}

QString CamName(int id)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetCamName(id) : QString();
}

// SetItemData derives this flag from "portIdx" when it takes a record, so a record that has not
// passed through it may lack the flag and read as a whole device.
bool IsPortRecord(const Json::Value &record)
{
    return JsonIn(record, "blIOPort", false);
}

}  // namespace EmapItemWidgetLocal

using namespace EmapItemWidgetLocal;

// Server 0 never counts as disconnected, and neither does any other server while there is no
// server list.
bool EmapItemWidget::IsServerDisconnect(int crvId)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    return crvId != 0 && servers && !servers->IsRecServOnline(crvId);
}

EmapItemWidget::EmapItemWidget(QWidget *parent, EMAP_VIEW_MODE mode) : BorvDragItem(parent), m_mode(mode)
{
    // Selection exists in live view alone. The icon image depends on the checked state, so each
    // toggle has to choose the image again.
    if (m_mode == EMAP_VIEW_MODE_LIVEVIEW) {
        setCheckable(true);
        connect(this, &QAbstractButton::toggled, this, &EmapItemWidget::SlotUpdateIcon);
    }
    setFocusPolicy(Qt::NoFocus);
    InitUi();
    // Whether an item shows depends on its server being enabled, which can change once the server
    // list has loaded.
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        connect(servers, &BorvServerList::SigServerLoadDone, this, &EmapItemWidget::SlotUpdateVisible);
    }
}

EmapItemWidget::~EmapItemWidget() = default;

void EmapItemWidget::InitUi()
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setFlat(true);
    // Checked and pressed too: the style would fill a selected item's whole rectangle black.
    setStyleSheet(QStringLiteral("QPushButton:flat, QPushButton:flat:checked, QPushButton:flat:pressed"
                                 "{outline: none; background: transparent; border: none; padding: 0px;}"));
    m_iconLabel = new QLabel(this);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setStyleSheet(NameStyle(false));
    m_nameLabel->setMaximumHeight(27);
    // The mark is a child of the icon label, not of the item: it moves and hides with the icon and
    // its position is in icon coordinates.
    m_disconnLabel = new QLabel(m_iconLabel);
    m_disconnLabel->hide();
    m_disconnLabel->raise();
    // Builds the first layout, so the labels have to exist by now. It also writes "txtPos" 0 into
    // the record.
    SetTextPos(0);
}

// The hidden variant has the same font size, border width and padding with transparent colours, so
// a label that stays in the layout takes the same room either way.
QString EmapItemWidget::NameStyle(bool hidden) const
{
    const QString size = QStringLiteral("font-size: ") + FontSize(m_smallItemSize) + QStringLiteral("px; ");
    if (hidden) {
        return QStringLiteral("background-color: rgba(0,0,0,0); border: 1px solid rgba(0,0,0,0); color: transparent;") +
               size + QStringLiteral("; padding: 3px 10px;");
    }
    const Skin *skin = GetSkinInstance();
    QColor color = skin ? skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_TEXT_COLOR) : QColor();
    if (!color.isValid()) {
        color = Qt::white;
    }
    return QStringLiteral("background-color: rgba(0,0,0,163); border: 1px solid rgba(255,255,255,204); color: ") +
           color.name() + QStringLiteral(";") + size + QStringLiteral("; padding: 3px 10px;");
}

// ---- record ------------------------------------------------------------------------------------

void EmapItemWidget::SetItemData(const Json::Value &record)
{
    // Anything but an object becomes an empty object, because the steps below add members by name.
    m_itemData = record.isObject() ? record : Json::Value(Json::objectValue);
    const int type = JsonIn(m_itemData, "type", -1);
    const int status = JsonIn(m_itemData, "status", -1);
    const int port = JsonIn(m_itemData, "portIdx", -1);
    // Brings the differently named ids on the recording server under one member. It has to happen
    // before the port lookup below, which reads "ItemIdOnRec".
    switch (type) {
    case EMAP_ITEM_CAMERA:
        m_itemData["ItemIdOnRec"] = JsonIn(m_itemData, "camIdOnRec", -1);
        break;
    case EMAP_ITEM_IOMODULE:
        m_itemData["ItemIdOnRec"] = JsonIn(m_itemData, "idOnRec", -1);
        break;
    case EMAP_ITEM_POS:
        m_itemData["ItemIdOnRec"] = JsonIn(m_itemData, "id", 0);
        break;
    default:
        break;
    }
    // Ports count from 0, so 0 is a valid port and a missing "portIdx" reads as -1, a whole
    // device.
    m_itemData["blIOPort"] = port >= 0;
    if (port >= 0) {
        const int crvId = JsonIn(m_itemData, "crvId", 0);
        // A device of a recording server is looked up by its id there, one of the host by its
        // "id".
        const int device = crvId != 0 ? JsonIn(m_itemData, "ItemIdOnRec", -1) : JsonIn(m_itemData, "id", -1);
        // A port the source list does not hold (yet) keeps the type and pairing its record gives.
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        const bool module = type == EMAP_ITEM_IOMODULE;
        const IOPortDevInfo info = sources ? sources->GetIOPortInfo(module, device, crvId, port) : IOPortDevInfo();
        // The index of the answer is compared with the port asked for to tell a found port from an
        // empty answer.
        if (info.idx == port) {
            m_itemData["portType"] = info.ioType;
            if (module) {
                m_itemData["pairedCamId"] = info.pairedCamId;
            }
        }
    }
    // The identifier is built from "id", so this must come before it. The membership test keeps
    // the old "id" when the record has no "camIdOnRec"; without it the id would become -1.
    if (type == EMAP_ITEM_CAMERA && JsonIn(m_itemData, "crvId", 0) != 0 && m_itemData.isMember("camIdOnRec")) {
        m_itemData["id"] = JsonIn(m_itemData, "camIdOnRec", -1);
    }
    // Every state push asks each item for its device: read from the record once.
    m_identifier = EmapItemRules::Identifier(m_itemData);
    // Needs m_identifier to be up to date, since the server check inside reads the server id from
    // it. Tooltip and cursor follow because both depend on the resulting state.
    SetItemStatus(static_cast<EMAP_ITEM_TYPE>(type), status);
    setToolTip(GetItemTooltip());
    setCursor(GetCursor(GetItemCursorType()));
}

void EmapItemWidget::SetItemData(const QMimeData *mime)
{
    // The drag's members are merged into the record already held instead of replacing it.
    QString text;
    const int status = EmapItemRules::MergeDragData(mime, m_itemData, &text, &m_dragScopeId);
    m_identifier = EmapItemRules::Identifier(m_itemData);
    m_nameLabel->setText(text);
    // A drag without any status returns -1 and leaves the state as it was. The server check
    // afterwards overrides either outcome.
    if (status >= 0) {
        m_status = static_cast<EMAP_ITEM_STATUS>(status);
    }
    if (IsServerDisconnect(GetItemIdentifier().GetCrvId())) {
        m_status = EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    }
    setToolTip(GetItemTooltip());
    setCursor(GetCursor(GetItemCursorType()));
}

ItemIdentifier EmapItemWidget::GetItemIdentifier() const
{
    return m_identifier;
}

int EmapItemWidget::GetCrvId() const
{
    return JsonIn(m_itemData, "crvId", 0);
}

int EmapItemWidget::GetType() const
{
    return JsonIn(m_itemData, "type", -1);
}

int EmapItemWidget::GetTextPos() const
{
    return JsonIn(m_itemData, "txtPos", 0);
}

// ---- look --------------------------------------------------------------------------------------

void EmapItemWidget::SetText(const QString &text)
{
    m_nameLabel->setText(text);
    // Visibility follows the server and add-on here, not the hide-name setting, which acts through
    // the transparent style.
    m_nameLabel->setVisible(IsItemVisible());
    m_itemData["name"] = text.toStdString();
    // The tooltip names the item: set with the record, before the name was known, it lacked it.
    setToolTip(GetItemTooltip());
}

QString EmapItemWidget::GetText() const
{
    return m_nameLabel->text();
}

bool EmapItemWidget::IsNameShown() const
{
    // isVisibleTo asks whether the label would show if the item did, so the answer holds before
    // the map itself is on screen.
    return !m_hideItemName && m_nameLabel->isVisibleTo(this);
}

void EmapItemWidget::SetIcon(int type, int direction, int status)
{
    // Status -1 keeps the present state, which is how a pure redraw is asked for. The isChecked
    // and m_alerting values pick the image variant.
    const EmapItemRules::IconChoice choice =
        EmapItemRules::ChooseIcon(SkinPath(SKIN_EMAP::ICON_PATTERN), m_itemData, static_cast<EMAP_ITEM_TYPE>(type),
                                  direction, status, m_status, m_smallItemSize, isChecked(), m_alerting);
    // The state is taken over before any image is loaded, so it changes even when loading fails
    // below.
    m_status = choice.status;
    if (choice.showMark) {
        const QString markPath =
            SkinPath(SKIN_EMAP::DISCONN_ICON).arg(m_smallItemSize ? QStringLiteral("A") : QStringLiteral("B"));
        const QPixmap mark = LoadPixmap(markPath);
        if (mark.isNull()) {
            VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Load Icon File[%s] fail.", qPrintable(markPath));
            // Leaves before the type, direction and icon are touched, so the former icon stays in
            // place.
            return;
        }
        // No layout manages the mark, so its size has to be set by hand.
        m_disconnLabel->setFixedSize(LogicalSize(mark));
        m_disconnLabel->setPixmap(mark);
    }
    m_disconnLabel->setVisible(choice.showMark);
    const QPixmap icon = LoadPixmap(choice.path);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Load Icon File[%s] fail.", qPrintable(choice.path));
        return;
    }
    // Type and direction enter the record only after the image has loaded, which keeps the record
    // in step with the icon on screen. The identifier is rebuilt because the type is part of it.
    m_itemData["type"] = type;
    m_itemData["direction"] = choice.direction;
    m_identifier = EmapItemRules::Identifier(m_itemData);
    m_iconPath = choice.path;
    m_iconLabel->setFixedSize(LogicalSize(icon));
    m_iconLabel->setPixmap(icon);
    m_iconLabel->setVisible(IsItemVisible());
    // Must come last: it places the mark from the new icon size and from the direction just
    // stored.
    adjustSize();
}

bool EmapItemWidget::IsDisconnectedMarkShown() const
{
    return m_disconnLabel->isVisibleTo(m_iconLabel);
}

void EmapItemWidget::SetTextPos(int pos)
{
    // A widget accepts a new layout only when it has none, so the old one is deleted first. The
    // labels belong to the item, not to the layout, and survive this.
    delete layout();
    QBoxLayout *box = pos == 2 || pos == 3 ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                           : static_cast<QBoxLayout *>(new QVBoxLayout);
    // Keeps the item at exactly the size its two labels need, whatever the size policy says.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    // The first widget added stands on top or at the left: 0 puts the name below the icon and 3 to
    // its right, while 1 and 2 put the name first. Any other value is laid out like 1.
    if (pos == 0 || pos == 3) {
        box->addWidget(m_iconLabel, 0, Qt::AlignCenter);
        box->addWidget(m_nameLabel, 0, Qt::AlignCenter);
    } else {
        box->addWidget(m_nameLabel, 0, Qt::AlignCenter);
        box->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    }
    setLayout(box);
    adjustSize();
    m_itemData["txtPos"] = pos;
}

void EmapItemWidget::SetAttr(bool hideItemName, bool smallItemSize)
{
    // Both comparisons need the old values, so they are made before the members are overwritten.
    const bool changed = hideItemName != m_hideItemName || smallItemSize != m_smallItemSize;
    m_sizeChanged = smallItemSize != m_smallItemSize;
    m_hideItemName = hideItemName;
    m_smallItemSize = smallItemSize;
    if (changed) {
        RelayoutItem();
    }
}

void EmapItemWidget::RelayoutItem()
{
    // Remembers where the icon centre stands inside the item, because that is the point tied to a
    // place on the map.
    const QPoint before = m_iconLabel->geometry().center();
    m_nameLabel->setStyleSheet(NameStyle(m_hideItemName));
    m_nameLabel->setVisible(!m_hideItemName);
    SlotUpdateIcon();
    // Icon loading can end early without a layout pass, so the layout is applied here before the
    // new geometry is read.
    if (QLayout *box = layout()) {
        box->activate();
    }
    // Shifts the item so the icon centre stays put on the map. With the item at (100, 50) and the
    // centre going from (40, 16) to (24, 12), it moves to (116, 54) and the centre remains at
    // (140, 66).
    move(pos() + before - m_iconLabel->geometry().center());
}

void EmapItemWidget::adjustSize()
{
    // The layout is applied first so that the size, and the icon label's geometry, reflect the
    // latest label changes.
    if (QLayout *box = layout()) {
        box->activate();
    }
    QWidget::adjustSize();
    // The mark's place depends on icon size and direction, so it is set again after each resize in
    // the two states that show it.
    if (m_status == EMAP_ITEM_STATUS_DISCONNECTED || m_status == EMAP_ITEM_STATUS_SERVER_DISCONNECTED) {
        SetDisconnectedIconPos(JsonIn(m_itemData, "direction", 0));
    }
}

void EmapItemWidget::SetDisconnectedIconPos(int direction)
{
    m_disconnLabel->move(EmapItemRules::DisconnectedMarkPos(m_iconLabel->size(), m_disconnLabel->width(), direction));
}

QSize EmapItemWidget::GetIconSize() const
{
    return m_iconLabel->size();
}

QSize EmapItemWidget::GetTextSize() const
{
    return m_nameLabel->size();
}

QPoint EmapItemWidget::GetIconCenterHotspotPoint() const
{
    // Uses the item's present size, so a pending layout change has to be applied before this is
    // asked.
    return EmapItemRules::IconCenterHotspot(GetTextPos(), size(), m_iconLabel->size());
}

// ---- state -------------------------------------------------------------------------------------

void EmapItemWidget::SetItemStatus(EMAP_ITEM_TYPE type, int status)
{
    // The device's own state comes first and is then overridden when its server is offline. Only
    // m_status changes; the caller has to redraw the icon.
    m_status = EmapUtils::DeviceStatus2EmapStatus(type, status);
    if (IsServerDisconnect(GetItemIdentifier().GetCrvId())) {
        m_status = EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    }
}

void EmapItemWidget::UpdateEmapItemStatus(EMAP_ITEM_STATUS status)
{
    // An unchanged state ends here, which spares reloading the images on repeated state pushes.
    if (status == m_status) {
        return;
    }
    m_status = status;
    // The new state must already be in m_status, since the redraw passes -1 and so keeps what is
    // there.
    SlotUpdateIcon();
    setToolTip(GetItemTooltip());
    setCursor(GetCursor(GetItemCursorType()));
}

void EmapItemWidget::SetAlerting(bool alerting)
{
    if (alerting != m_alerting) {
        m_alerting = alerting;
        SlotUpdateIcon();
    }
}

bool EmapItemWidget::IsItemVisible() const
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // Cameras and e-map links need no add-on (service 0): only their server decides.
    const ADDON_SERVICE service = EmapUtils::EmapType2ServiceType(static_cast<EMAP_ITEM_TYPE>(GetType()));
    // A missing server or add-on list does not hide the item; with both lists present, both
    // conditions must hold.
    return (!servers || servers->IsServEnabled(GetCrvId())) &&
           (static_cast<int>(service) == 0 || !apps || apps->IsServiceEnabled(service));
}

void EmapItemWidget::SlotUpdateIcon()
{
    SetIcon(GetType(), JsonIn(m_itemData, "direction", 0), -1);
}

void EmapItemWidget::SlotUpdateVisible()
{
    // The name is read from the record, with the label text as fallback when the record holds no
    // string. Setting the icon and then the same name again refreshes the visibility of both
    // labels.
    const Json::Value &stored = VTRYJson::MemberOrNull(m_itemData, "name");
    const QString name = stored.isString() ? QString::fromStdString(stored.asString()) : m_nameLabel->text();
    SetIcon(GetType(), JsonIn(m_itemData, "direction", 0), -1);
    SetText(name);
}

void EmapItemWidget::UpdateSelect(const ItemIdentifier &selection)
{
    if (m_mode == EMAP_VIEW_MODE_LIVEVIEW) {
        // A change of the checked state emits toggled, which redraws the icon; an unchanged one
        // costs nothing.
        setChecked(EmapItemRules::IsSelectedBy(m_itemData, selection));
    }
}

bool EmapItemWidget::IsSpeakerPairedCam(const ItemIdentifier &camera) const
{
    const LAYOUT_ITEM_TYPE type = GetItemIdentifier().GetType();
    if (type != LAYOUT_ITEM_IPSPEAKER && type != LAYOUT_ITEM_IPSPEAKER_GRP) {
        return false;
    }
    const int crvId = GetCrvId();
    int camId = JsonIn(m_itemData, "camId", 0);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // For a speaker on a recording server the paired camera's id is translated to its id on that
    // server before it is compared with the camera's own.
    if (crvId != 0 && sources) {
        camId = sources->GetCamIdOnRec(crvId, camId);
    }
    return camera.GetCrvId() == crvId && camera.GetDevId() == camId;
}

// ---- behaviour ---------------------------------------------------------------------------------

bool EmapItemWidget::IsNoPreviewerItem(EMAP_ITEM_TYPE type) const
{
    return EmapItemRules::IsNoPreviewerItem(m_itemData, type);
}

CURSOR_TYPE EmapItemWidget::GetItemCursorType() const
{
    return EmapItemRules::CursorType(m_mode, IsNoPreviewerItem(static_cast<EMAP_ITEM_TYPE>(GetType())), m_status);
}

QString EmapItemWidget::GetItemStatusTooltip() const
{
    // The {0} is a placeholder that GetItemTooltip later replaces with the item's name.
    const QString tip = m_mode == EMAP_VIEW_MODE_LIVEVIEW
                            ? StrTable::LoadStr(StrTable::emap_double_click_to_view)
                            : StrTable::LoadStr(StrTable::emap_click_to_preview) + QStringLiteral(" {0}");
    // Compared as a plain number so that -1 can have a case of its own.
    switch (static_cast<int>(m_status)) {
    case -1:
    case EMAP_ITEM_STATUS_SERVER_DISCONNECTED:
        return StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    case EMAP_ITEM_STATUS_NORMAL:
        return IsNoPreviewerItem(static_cast<EMAP_ITEM_TYPE>(GetType()))
                   ? StrTable::LoadStr(StrTable::vtry_common_status_normal)
                   : tip;
    case EMAP_ITEM_STATUS_DISABLED:
        return StrTable::LoadStr(StrTable::vtry_common_status_disabled);
    case EMAP_ITEM_STATUS_DISCONNECTED:
        return StrTable::LoadStr(StrTable::vtry_common_status_disconnected);
    case EMAP_ITEM_STATUS_CONFIGURING:
        return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
    default:
        return QString();
    }
}

QString EmapItemWidget::GetIOPortTooltip() const
{
    QString device;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int crvId = GetCrvId();
    const int id = JsonIn(m_itemData, "uniqueId", 0);
    if (sources && GetType() == EMAP_ITEM_CAMERA) {
        device = sources->GetCamInfo(crvId, id, 0, 0).name;
    } else if (sources && GetType() == EMAP_ITEM_IOMODULE) {
        device = sources->GetIOModuleInfo(crvId, id, 0).name;
    }
    // Both values go in with one call, so a device name that itself contains %2 is not filled in a
    // second time.
    return QStringLiteral("%1 - %2").arg(device, QString::fromStdString(JsonIn(m_itemData, "name", "")));
}

QString EmapItemWidget::GetItemTooltip() const
{
    const EMAP_ITEM_TYPE type = static_cast<EMAP_ITEM_TYPE>(GetType());
    const int device = JsonIn(m_itemData, "deviceType", 0);
    // The editor shows help for editing instead of the state: ports name their device, turnable
    // cameras explain the direction change, and the rest have no tooltip.
    if (m_mode == EMAP_VIEW_MODE_EDIT) {
        if (IsPortRecord(m_itemData)) {
            return GetIOPortTooltip();
        }
        if (type == EMAP_ITEM_CAMERA && device != 8 && device != 128) {
            return StrTable::LoadStr(StrTable::emap_change_direction_tip);
        }
        return QString();
    }
    const QString name = IsPortRecord(m_itemData) ? GetIOPortTooltip() : m_nameLabel->text();
    QString tip = IsUnsupportedItem(type) ? StrTable::LoadStr(StrTable::localdisplay_liveview_unsupported_itemtype)
                                          : GetItemStatusTooltip();
    // A usable item shows the prompt with its name filled in, or the bare name when it has no
    // preview. In other states the reason follows in brackets, as in "Hall (reason)".
    if (m_status == EMAP_ITEM_STATUS_NORMAL) {
        return IsNoPreviewerItem(type) ? name : tip.replace(QStringLiteral("{0}"), name);
    }
    return QStringLiteral("%1 (%2)").arg(name, tip);
}

void EmapItemWidget::OpenItemPreviewer()
{
    // The server id of the window's application decides whether ids have to be translated to the
    // host's before they are sent out.
    const int appCrvId = GetAppCrvId(this);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int uniqueId = JsonIn(m_itemData, "uniqueId", 0);
    switch (GetType()) {
    // Handled ahead of the state check, so a link to another e-map opens in whatever state the
    // item is.
    case EMAP_ITEM_EMAP:
        emit SigEmapItemPress(uniqueId, m_nameLabel->text());
        return;
    default:
        break;
    }
    if (m_status != EMAP_ITEM_STATUS_NORMAL) {
        return;
    }
    switch (GetType()) {
    case EMAP_ITEM_CAMERA: {
        const int id = CamOnHost(appCrvId, uniqueId);
        emit SigCamItemPress(id, CamName(id));
        break;
    }
    case EMAP_ITEM_DOOR:
        // The door keeps its own id; only its camera's id is translated.
        emit SigDoorItemPress(uniqueId, CamOnHost(appCrvId, JsonIn(m_itemData, "camId", 0)),
                              QString::fromStdString(JsonIn(m_itemData, "camName", "")));
        break;
    case EMAP_ITEM_IOMODULE:
        if (IsPortRecord(m_itemData)) {
            const int camera = CamOnHost(appCrvId, JsonIn(m_itemData, "pairedCamId", 0));
            // A port without a paired camera reads 0 here and opens nothing, in line with
            // IsNoPreviewerItem.
            if (camera > 0) {
                emit SigIOModuleItemPress(camera, CamName(camera));
            }
        }
        break;
    case EMAP_ITEM_POS: {
        const QString name = QString::fromStdString(JsonIn(m_itemData, "name", ""));
        const int id = JsonIn(m_itemData, "id", 0);
        // In an application on the host the item's own server and ids go out as they are.
        // Otherwise the application's server is sent, with the point of sale and its camera
        // translated to host ids, while "id" stays as recorded.
        if (appCrvId == 0) {
            emit SigPosItemPress(GetCrvId(), uniqueId, id, JsonIn(m_itemData, "camId", 0), name);
        } else {
            const int pos = sources ? sources->GetPosIdOnHost(appCrvId, uniqueId) : uniqueId;
            emit SigPosItemPress(appCrvId, pos, id, CamOnHost(appCrvId, JsonIn(m_itemData, "camId", 0)), name);
        }
        break;
    }
    case EMAP_ITEM_SPEAKER:
        emit SigSpeakerItemPress(uniqueId);
        break;
    case EMAP_ITEM_SPEAKER_GRP:
        emit SigSpeakerGrpItemPress(uniqueId);
        break;
    default:
        break;
    }
}

// ---- position ----------------------------------------------------------------------------------

void EmapItemWidget::SetJsonPosition(QPoint pos, QSize displaySize, QSize imageSize)
{
    // The order matters: SetOriginJsonPos computes the stored centre from the "x" and "y" written
    // here.
    SetDisplayJsonPos(pos);
    SetOriginJsonPos(displaySize, imageSize);
    emit SigItemEdited();
}

void EmapItemWidget::SetDisplayJsonPos(QPoint pos)
{
    m_itemData["x"] = pos.x();
    m_itemData["y"] = pos.y();
}

void EmapItemWidget::SetOriginJsonPos(QSize displaySize, QSize imageSize)
{
    const QPoint display(JsonIn(m_itemData, "x", 0), JsonIn(m_itemData, "y", 0));
    const QPoint origin = EmapItemRules::OriginFromDisplay(display, displaySize, imageSize);
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Set iconCenterX, iconCenterY from display position (%d, %d)",
             display.x(), display.y());
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Display Image Size = (%d, %d) Origin Image Size = (%d, %d)",
             displaySize.width(), displaySize.height(), imageSize.width(), imageSize.height());
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Item on origin image position = (%d, %d)", origin.x(), origin.y());
    m_itemData["iconCenterX"] = origin.x();
    m_itemData["iconCenterY"] = origin.y();
}

void EmapItemWidget::KeepPlaceWhenUnmoved(QSize displaySize, QSize imageSize)
{
    // Null means no earlier record was kept, so there is no place to restore.
    if (m_keptData.isNull()) {
        return;
    }
    const QPoint hotspot = GetIconCenterHotspotPoint();
    // Both records are placed with the same offset, sizes and hotspot, so a difference can come
    // only from their stored places. Equal pixels mean the item was not visibly moved.
    if (EmapItemRules::PlacedTopLeft(m_itemData, QPoint(), displaySize, imageSize, hotspot) !=
        EmapItemRules::PlacedTopLeft(m_keptData, QPoint(), displaySize, imageSize, hotspot)) {
        return;
    }
    // Puts back the exact former numbers, which a trip through display pixels may have rounded.
    // All four members go together, and ones the kept record lacked are removed, because
    // IsOldStyle tells the way of placing by comparing them.
    for (const char *member : {"x", "y", "iconCenterX", "iconCenterY"}) {
        if (m_keptData.isMember(member)) {
            m_itemData[member] = m_keptData[member];
        } else {
            m_itemData.removeMember(member);
        }
    }
    if (m_keptData.isMember("txtPos")) {
        // Goes through SetTextPos so that the layout changes along with the record.
        SetTextPos(JsonIn(m_keptData, "txtPos", 0));
    }
}

void EmapItemWidget::AdjustPosition(QPoint offset, QSize displaySize, QSize imageSize)
{
    // The hotspot turns the icon's place into the item's corner, so a change of icon size or name
    // needs another call.
    move(EmapItemRules::PlacedTopLeft(m_itemData, offset, displaySize, imageSize, GetIconCenterHotspotPoint()));
}

// ---- mouse and drag ----------------------------------------------------------------------------

void EmapItemWidget::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called, so the button's own click and toggle handling does not run.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    switch (m_mode) {
    case EMAP_VIEW_MODE_PREVIEW:
        OpenItemPreviewer();
        break;
    case EMAP_VIEW_MODE_LIVEVIEW:
        // Sets the check instead of toggling it, so pressing a selected item again keeps it
        // selected.
        setChecked(true);
        emit SigSetFocus(GetItemIdentifier());
        break;
    default:
        // Kept for the drag threshold in mouseMoveEvent and as the grab point in
        // MoveByMousePosition.
        m_pressPos = event->pos();
        break;
    }
}

void EmapItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_mode == EMAP_VIEW_MODE_LIVEVIEW) {
        OpenItemPreviewer();
    } else if (m_mode == EMAP_VIEW_MODE_EDIT && GetType() == EMAP_ITEM_CAMERA &&
               JsonIn(m_itemData, "deviceType", 0) != 8) {
        // Turns from the stored direction, and 7 is followed by 0. SetIcon writes the new one into
        // the record once its image has loaded.
        SetIcon(EMAP_ITEM_CAMERA, EmapItemRules::NextDirection(JsonIn(m_itemData, "direction", 0)), -1);
        emit SigItemEdited();
    }
}

void EmapItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A drag starts only beyond 4 pixels of combined movement, so a shaky click or double click
    // does not move the item: (2, 2) adds up to 4 and does nothing, (3, 2) to 5 and starts. A move
    // event reports held buttons in buttons(), not button().
    if (m_mode != EMAP_VIEW_MODE_EDIT || !(event->buttons() & Qt::LeftButton) ||
        (event->pos() - m_pressPos).manhattanLength() <= 4) {
        return;
    }
    StartDrag(event->pos());
}

void EmapItemWidget::StartDrag(const QPoint &hotSpot)
{
    auto *drag = new QDrag(this);
    drag->setMimeData(EmapItemRules::DragData(m_itemData, m_nameLabel->text(), m_dragScopeId, hotSpot));
    // One transparent pixel keeps Qt from drawing a picture of its own beside the cursor.
    QPixmap transparent(1, 1);
    transparent.fill(Qt::transparent);
    drag->setPixmap(transparent);
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    DragDropManager *manager = DragDropManager::GetInstance();
    if (manager) {
        // Registers this item with the manager for the length of the drag; TakeDragItem below ends
        // that.
        manager->SetDragItem(this);
    }
    // With the item transparent to the mouse, the widget beneath it is found as the drop target
    // even while the item lies under the cursor.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Blocks in its own event loop until the drop or cancel, so what follows runs after the drag
    // has ended.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (manager) {
        manager->TakeDragItem();
    }
    // Dropping where nothing accepts the item takes it off the map and offers its device back to
    // the source list.
    if (action == Qt::IgnoreAction || !drag->target()) {
        BorvSrcItem source(GetType(), GetCrvId(), JsonIn(m_itemData, "uniqueId", 0));
        if (IsPortRecord(m_itemData)) {
            source.SetIOPortInfo(JsonIn(m_itemData, "portIdx", 0),
                                 static_cast<DEVIO_TYPE>(JsonIn(m_itemData, "portType", 0)));
        }
        // The source is built before either signal, and no member is touched after the removal
        // signal, whose receiver may dispose of the item.
        emit SigReturnToSrcList(source);
        emit SigItemRemove();
    }
}

void EmapItemWidget::MoveByMousePosition(QPoint pos)
{
    // Keeps the grabbed point under the cursor: with the press at (12, 8) inside the item and the
    // cursor at (200, 120) in the parent, the corner goes to (188, 112).
    move(pos - m_pressPos);
}

void EmapItemWidget::SetValid(bool valid)
{
    Q_UNUSED(valid)
}
