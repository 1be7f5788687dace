// Gallery page of the camera list's applications tab and help topics: the per-camera app icons
// enabled, disabled (veiled) and hidden for a few cameras, and the help-topics list collapsed
// and with two topics expanded.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>

#include "GallerySection.h"
#include "apps/camera/helptopics/CamFaqListWidget.h"
#include "apps/camera/helptopics/CamFaqWindow.h"
#include "apps/camera/list/CamAppIcon.h"
#include "apps/camera/list/CamListRules.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListView.h"

namespace CameraAppsSectionFile {

// One row of icons as the tab shows them for a camera.
QWidget *IconRow(QWidget *parent, const CamListRules::AppCamera &camera, bool edit)
{
    auto *row = new QWidget(parent);
    row->setStyleSheet(AppPanelIcon::PanelRules());
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Indexed by the APP_ICON_ constants, as the states are, so the entries must keep the order of
    // those constants. The order on screen is set separately by the list in the loop below, which
    // starts with the intercom.
    const struct
    {
        const char *icon;
        StrTable::StringID text;
    } icons[CamListRules::APP_ICON_COUNT] = {
        {"AudioOutput_48.png", StrTable::camera_two_way_audio},
        {"PTZ_48.png", StrTable::camera_edit_ptz_control},
        {"Fisheye_48.png", StrTable::camera_edit_fisheye_dewarping},
        {"Intercom_48.png", StrTable::camera_intercom_acs_log},
        {"Analytics_48.png", StrTable::vtry_common_common_liveview_analytics},
        {"I_O_port_48.png", StrTable::camera_io_port},
    };
    // The camera may be a temporary of the caller, so the pointer is good only while this function
    // runs.
    const auto states = CamListRules::EvaluateAppIcons(&camera, edit);
    for (int i : {CamListRules::APP_ICON_INTERCOM, CamListRules::APP_ICON_PTZ, CamListRules::APP_ICON_TWO_WAY_AUDIO,
                  CamListRules::APP_ICON_FISHEYE, CamListRules::APP_ICON_ANALYTICS, CamListRules::APP_ICON_IO_PORT}) {
        auto *icon = new CamAppIcon(row, QLatin1String(icons[i].icon), StrTable::LoadStr(icons[i].text));
        icon->setEnabled(states[i].enabled);
        // The icon already has the row as its parent, so making it visible doesn't open a window
        // of its own. A hidden icon takes no room in the layout, and the next one moves up.
        icon->setVisible(states[i].visible);
        line->addWidget(icon);
    }
    line->addStretch(1);
    return row;
}

// The one port count fills both the inputs and the outputs: 2 gives two of each, and leaving it
// out gives a camera with none.
CamListRules::AppCamera Camera(int status, int flags, bool audio, bool ptz, int fisheye, int device, int ports = 0)
{
    CamListRules::AppCamera camera;
    camera.status = status;
    camera.flags = flags;
    camera.audioOut = audio;
    camera.ptzIcon = ptz;
    camera.fisheyeType = fisheye;
    camera.deviceType = device;
    camera.diNum = ports;
    camera.doNum = ports;
    return camera;
}

QWidget *CameraAppsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Uses two grid rows per call, the caption's and the widget's. After the five calls below, row
    // is 10, the empty row that gets the stretch at the end.
    const auto add = [&](const QString &caption, QWidget *widget) {
        grid->addWidget(new QLabel(caption, page), row++, 0);
        grid->addWidget(widget, row++, 0);
    };
    add(QStringLiteral("Applications of a normal PTZ camera with audio output, a fisheye stream and I/O ports: enabled"),
        IconRow(page, Camera(1, 0, true, true, 1, 4, 2), true));
    // Differs from the call above in two arguments: status 7 instead of 1 and device type 128
    // instead of 4.
    add(QStringLiteral("The same camera disabled: veiled, except the intercom access log"),
        IconRow(page, Camera(7, 0, true, true, 1, 128, 2), true));
    add(QStringLiteral("A plain camera: only live-view analytics, without the right to edit"),
        IconRow(page, Camera(1, 0, false, false, 0, 1), false));

    auto *collapsed = new CamFaqListWidget(page);
    auto *expanded = new CamFaqListWidget(page);
    // A local that is never shown and is destroyed on return, along with its list, so the topics
    // are copied into the two lists that stay.
    CamFaqWindow source;  // the topics as the window fills them
    QAbstractItemModel *model = source.GetListWidget()->GetModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex index = model->index(i, 0);
        for (CamFaqListWidget *list : {collapsed, expanded})
            list->AddItem(index.data(Qt::UserRole).toString(), index.data(Qt::UserRole + 1).toString(),
                          index.data(Qt::UserRole + 2), index.data(Qt::UserRole + 3).toInt());
    }
    // Rows 0 and 2 are the two topics named in the caption below.
    expanded->SlotToggleExpList(expanded->GetListView()->model()->index(0, 0));
    expanded->SlotToggleExpList(expanded->GetListView()->model()->index(2, 0));
    collapsed->setFixedSize(760, 4 * 74 + 4);
    // The rows' heights in order, with the expanded ones at 234 and 150 and the others at 74, plus
    // 4: 536 in all, against 300 for the collapsed list.
    expanded->setFixedSize(760, 234 + 74 + 150 + 74 + 4);
    add(QStringLiteral("Help topics, collapsed"), collapsed);
    add(QStringLiteral("Help topics, \"New Camera\" and \"Image Quality\" expanded"), expanded);
    grid->setRowStretch(row, 1);
    return page;
}

// A const at namespace scope is local to its source file, so this needs no static.
const GallerySection kCameraApps(QStringLiteral("Camera applications and help"), &CameraAppsPage);

}  // namespace CameraAppsSectionFile
