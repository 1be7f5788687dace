/*
 * Draws one pop-up row in two layers: the standard item first, then a skin icon and, on a row that
 * folds, an arrow. Nothing is kept between calls; what to draw is worked out afresh from the row's
 * roles and the camera record stored under its key. The path helpers narrow step by step, from the
 * row to a folder, camera or region icon, then by connection status, then by hover. They are
 * static and need no painter, so a path can be asked for without drawing.
 */
#include "apps/smartsearch/CamTreeComboBoxDelgate.h"

#include <QPainter>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "widget/WidgetUtils.h"

namespace CamTreeComboBoxDelgateFile {

// These two are compared with the whole device type, not tested as bits: a type of 136 (8 + 128)
// matches neither and gets the plain camera icon.
constexpr int kDevFisheye = 8;
constexpr int kDevIntercom = 128;
// Offsets from the row's left edge. They belong together with the blanks CamTreeComboBox puts
// before the names; a larger offset here without more blanks there would lay the icon over the
// text.
constexpr int kIconX = 8;
constexpr int kExpandableIconX = 22;
constexpr int kChildIconX = 26;
constexpr int kArrowX = 4;

// A status in neither this set nor the one of IsNormalStatus counts as unavailable for a camera
// icon, so a new status value falls there until it is listed.
bool IsDisabledStatus(int status)
{
    return status == 2 || status == 7 || status == 8;
}

bool IsNormalStatus(int status)
{
    return status == 1 || status == 13;
}

QString SrcListPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}

QString TreePath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, key);
}

void DrawIcon(QPainter *painter, const QRect &row, int x, const QString &path)
{
    const QPixmap icon = LoadSkinPixmap(path);
    // A path that yields no image leaves the place empty; the rest of the row is still drawn.
    if (icon.isNull()) {
        return;
    }
    // The size is the logical one, in the same units as the row rectangle, so the centring holds
    // on scaled screens. A 16 high icon in a 24 high row starts (24 - 16) / 2 = 4 below its top.
    const QSize size = LogicalSize(icon);
    painter->drawPixmap(QRect(row.left() + x, row.top() + (row.height() - size.height()) / 2, size.width(),
                              size.height()),
                        icon);
}

}  // namespace CamTreeComboBoxDelgateFile

using namespace CamTreeComboBoxDelgateFile;

CamTreeComboBoxDelgate::CamTreeComboBoxDelgate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void CamTreeComboBoxDelgate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The base goes first because it fills the row's background; called later it would cover the
    // icons.
    QStyledItemDelegate::paint(painter, option, index);
    // The role stands in for the mouse state on the row marked as the pop-up opens; either one is
    // enough.
    const bool hover =
        (option.state & QStyle::State_MouseOver) || index.data(CamTreeComboBox::ROLE_HOVER_MARK).toBool();
    const bool expandable = IsExpandableItem(index);
    int x = kIconX;
    // Tested before the child role, since a fisheye camera under a group row has both: it needs x
    // 22 to leave room for its arrow.
    if (expandable) {
        x = kExpandableIconX;
    } else if (index.data(CamTreeComboBox::ROLE_CHILD).toBool()) {
        x = kChildIconX;
    }
    // The view paints its other rows with the same painter, so the render hint must not outlive
    // this row.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    DrawIcon(painter, option.rect, x, GetIconPath(index, hover));
    if (expandable) {
        DrawIcon(painter, option.rect, kArrowX, GetIndicatorIconPath(index, hover));
    }
    painter->restore();
}

bool CamTreeComboBoxDelgate::IsExpandableItem(const QModelIndex &index)
{
    return index.data(CamTreeComboBox::ROLE_GROUP).toBool() ||
           index.data(CamTreeComboBox::ROLE_FISHEYE_PARENT).toBool();
}

QString CamTreeComboBoxDelgate::GetIconPath(const QModelIndex &index, bool hover)
{
    const BorvDevInfo cam = index.data(CamTreeComboBox::ROLE_KEY).value<BorvDevInfo>();
    // Both conditions are needed: cameras of a mounted recording have a mount id too, and they
    // keep their camera icons.
    if (cam.mountId > 0 && index.data(CamTreeComboBox::ROLE_GROUP).toBool()) {
        return SrcListPath(hover ? SKIN_BORV_SRC_LIST::STW_ICON_MOUNT_HOVER : SKIN_BORV_SRC_LIST::STW_ICON_MOUNT);
    }
    if (cam.stmFisheyeType != 0) {
        const QVariant type = index.data(CamTreeComboBox::ROLE_REGION_TYPE);
        // Only the fisheye camera's own row stores -1. A row without this role would read as 0,
        // the first region type, so the role has to be set on the camera row for it to get a
        // camera icon.
        if (type.toInt() == -1) {
            // The fisheye kind is passed whatever the record's device type says, as the stream has
            // already shown it to be one.
            return GetCameraIconPath(cam.camStatus, kDevFisheye, hover);
        }
        return GetFisheyeIconPath(cam.camStatus, type.toInt(), hover);
    }
    return GetCameraIconPath(cam.camStatus, cam.deviceType, hover);
}

QString CamTreeComboBoxDelgate::GetIndicatorIconPath(const QModelIndex &index, bool hover)
{
    // An unset role reads as false, so a row never folded shows the expanded arrow.
    if (index.data(CamTreeComboBox::ROLE_COLLAPSED).toBool()) {
        return SrcListPath(hover ? SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE_HOVER : SKIN_BORV_SRC_LIST::STW_ICON_COLLAPSE);
    }
    return SrcListPath(hover ? SKIN_BORV_SRC_LIST::STW_ICON_EXPAND_HOVER : SKIN_BORV_SRC_LIST::STW_ICON_EXPAND);
}

QString CamTreeComboBoxDelgate::GetCameraIconPath(int status, int deviceType, bool hover)
{
    using namespace SKIN_BORV_SRC_LIST;
    if (deviceType == kDevFisheye) {
        // The disabled icons have no hover form, which is why this test comes first and ignores
        // the hover flag.
        if (IsDisabledStatus(status)) {
            return SrcListPath(STW_ICON_CAM_FISHEYE_DISABLE);
        }
        if (IsNormalStatus(status)) {
            return SrcListPath(hover ? STW_ICON_CAM_FISHEYE_HOVER : STW_ICON_CAM_FISHEYE);
        }
        return SrcListPath(hover ? STW_ICON_CAM_FISHEYE_UNAVAILABLE_HOVER : STW_ICON_CAM_FISHEYE_UNAVAILABLE);
    }
    if (deviceType == kDevIntercom) {
        if (IsDisabledStatus(status)) {
            return TreePath(SKIN_TREE_WIDGET::ICON_INTERCOM_DISABLE);
        }
        if (IsNormalStatus(status)) {
            return TreePath(hover ? SKIN_TREE_WIDGET::ICON_INTERCOM_HOVER : SKIN_TREE_WIDGET::ICON_INTERCOM_NORMAL);
        }
        return TreePath(hover ? SKIN_TREE_WIDGET::ICON_INTERCOM_DISCONNECT_HOVER
                              : SKIN_TREE_WIDGET::ICON_INTERCOM_DISCONNECT);
    }
    if (IsDisabledStatus(status)) {
        return SrcListPath(STW_ICON_CAM_DISABLE);
    }
    if (IsNormalStatus(status)) {
        return SrcListPath(hover ? STW_ICON_CAM_HOVER : STW_ICON_CAM);
    }
    return SrcListPath(hover ? STW_ICON_CAM_UNAVAILABLE_HOVER : STW_ICON_CAM_UNAVAILABLE);
}

QString CamTreeComboBoxDelgate::GetFisheyeIconPath(int status, int regionType, bool hover)
{
    // Indexed by region type, so the order is fixed: type 1 gives "fisheye_panorama". A new type
    // needs its name here and a higher bound in the test below.
    static const char *const kTypeNames[] = {"fisheye_region", "fisheye_panorama", "fisheye_double_panorama",
                                             "fisheye_triple_view", "fisheye_quad_view"};
    QString name;
    if (regionType >= 0 && regionType < 5) {
        name = QLatin1String(kTypeNames[regionType]);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Unhandle Type [%d]", regionType);
    }
    // Unlike the camera icons there is no unavailable form: status 3 gives "normal" or "hover"
    // here.
    const char *state = IsDisabledStatus(status) ? "disabled" : (hover ? "hover" : "normal");
    // Both values go in with one call, which fills the lower numbered place marker with the name
    // and the next with the state.
    return TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg(name, QLatin1String(state));
}
