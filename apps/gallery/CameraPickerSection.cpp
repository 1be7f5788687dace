// The apps gallery's camera picker and import table: a picker with chosen cameras (one row
// selected, so the left arrow is on), an empty picker showing its picture, and the import table
// of a configuration file with the hovered row's quota editor open. The stores come from the
// source-tree fixture; the table is fed the replies it would get.

#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/importexport/CamImportTable.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "store/BorvDevInfo.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace CameraPickerSectionFile {

BorvDevInfo Cam(int crvId, int id, const char *name)
{
    BorvDevInfo camera{QString::fromUtf8(name)};
    camera.crvId = crvId;
    camera.id = id;
    return camera;
}

QLabel *Caption(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; padding-top: 8px;"));
    return label;
}

Json::Value Cameras()
{
    const char *text = R"({"camlist":[
        {"name":"Front door","ipaddr":"192.168.1.21","port":80,"folder":"Front door-1","vendor":"Korvix",
         "share_path":"/volume1/surveillance","rotatequota":300,"enable_quota":true},
        {"name":"Parking lot","ipaddr":"192.168.1.35","port":8080,"folder":"Parking lot-1","vendor":"Korvix",
         "share_path":"/volume1/surveillance","rotatequota":1200,"enable_quota":true},
        {"name":"Garden","ipaddr":"","port":0,"folder":"Garden-1","vendor":"Netatmo",
         "share_path":"/volume1/surveillance","rotatequota":50,"enable_quota":false}]})";
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

QWidget *Page(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillSmall(true);
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);

    layout->addWidget(Caption("Picker with chosen cameras", page));
    auto *picker = new CamGroupCamSelectWidget(page, SRC_LIST_MODE_CAM_SELECT);
    picker->setFixedSize(900, 330);
    picker->GetSelectedCamListWidget()->SetTitle(QStringLiteral("Included Cameras"));
    picker->UpdateSelectedCamList({Cam(0, 1, "Gate"), Cam(3, 20, "Dock"), Cam(0, 12, "Back yard with a long name")});
    BorvAddDelListView *view = picker->GetSelectedCamListWidget()->GetListView();
    view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::Select);
    layout->addWidget(picker);

    layout->addWidget(Caption("Empty picker", page));
    auto *empty = new CamGroupCamSelectWidget(page, SRC_LIST_MODE_CAM_SELECT);
    empty->setFixedSize(900, 330);
    empty->GetSelectedCamListWidget()->SetTitle(QStringLiteral("Cameras to export"));
    layout->addWidget(empty);

    layout->addWidget(Caption("Import table, quota editor open", page));
    auto *table = new CamImportTable(page);
    table->setFixedSize(900, 200);
    Json::Value shares;
    shares["sharelist"][0]["sharePath"] = "/volume1/surveillance";
    shares["sharelist"][0]["quota"] = 820.5;
    // The replies a load would get, without a server: the share list is read first.
    table->LoadShareListBack(true, shares, Json::Value(), nullptr);
    table->ArchiveInfoBack(true, Cameras(), Json::Value(), nullptr);
    table->GetSourceModel()->setData(table->GetSourceModel()->index(0, CamImportTable::COL_CHECK), true, Qt::UserRole);
    table->openPersistentEditor(table->model()->index(1, CamImportTable::COL_QUOTA));
    layout->addWidget(table);
    layout->addStretch();
    return page;
}

}  // namespace CameraPickerSectionFile

static const GallerySection kCameraPicker(QStringLiteral("Camera picker and import table"),
                                          &CameraPickerSectionFile::Page);
