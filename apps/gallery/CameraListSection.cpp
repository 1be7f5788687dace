// The apps gallery's camera list: painted rows (normal with a snapshot, unstable, disconnected
// with the warning icon, storage unavailable, unrecognised; one row expanded with two streams and
// one with three) and the camera filter panel with rows applied, its vendor and layout lists fed
// from replies of the gallery's own.

#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/list/CamFilter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/camera/list/CameraController.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiLayerComboBoxes.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

namespace CameraListSectionFile {

// Builds two gallery pages from JSON records held in the code, with no server involved. For the
// rows page, each record is parsed, turned into a model item and shown by a list view whose
// delegate shares a controller holding the snapshots. For the filter page, the panel's vendor and
// layout stores are loaded first, and a zero timer then opens the panel and sets its conditions.
// Both builders initialise the global store before creating widgets, so neither depends on the
// other having run. The static objects at the end tie each builder to its gallery title.
Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Returns PNG bytes, the form in which a snapshot reply is handed to the controller. The seed
// picks the hues, so each camera keeps the same picture on every run: seed 1 gives hue 53 at the
// top and 93 at the bottom, while seed 7 wraps round to 11 and 51.
QByteArray Picture(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 53 + 40) % 360, 160, 90));
    // A new QImage has uninitialised pixels, so the gradient has to cover the whole rectangle
    // before anything is drawn over it.
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(60, 80, 80, 100), QColor(60, 60, 70));
    // The painter must let go of the image before it is saved. The buffer needs no explicit open,
    // because Qt's image writer opens a closed device for writing.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// The order matters: the page's caption names the states in this sequence. The ids must stay
// distinct within a list, since a snapshot is matched to its row by id.
const char *kCameras[] = {
    R"({"id":1,"name":"Front door","host":"192.168.1.21","port":80,"vendor":"Korvix","model":"KX-210","camStatus":1,
        "recStatus":1,"volume_space":12.5})",
    R"({"id":2,"name":"Parking lot","host":"192.168.1.22","port":8080,"vendor":"Korvix","model":"KX-410","camStatus":1,
        "status_flags":128,"recStatus":1,"volume_space":3.2})",
    R"({"id":3,"name":"Gate","host":"10.3.0.14","port":554,"vendor":"ONVIF","model":"Generic_ONVIF","camStatus":15,
        "ownerCrvId":0})",
    R"({"id":4,"name":"Archive shelf","host":"192.168.1.24","port":80,"vendor":"Korvix","model":"KX-100",
        "camStatus":1,"camRecStorageStatus":1,"recStatus":1})",
    R"({"id":5,"name":"Storage room","host":"","port":80,"vendor":"Korvix","model":"KX-210","camStatus":8,
        "status_flags":1})",
};

// The number of entries in stm_info sets the streams of each record, two and then three, and the
// second record also turns on blThirdStream. Adding a stream means changing the height passed to
// List as well.
const char *kExpanded[] = {
    R"({"id":6,"name":"Lobby","host":"192.168.1.26","port":80,"vendor":"ONVIF","model":"Generic_ONVIF","camStatus":1,
        "recStatus":1,"type":7,"audioType":1,"volume_space":40.0,"is_rotated_by_space":true,"rotation_by_space":200,
        "is_rotated_by_date":true,"rotation_by_date":30,"camRecShare":"surveillance","camRecVolume":"/volume1",
        "stm_info":[{"resolution":"1920x1080","fps":30},{"resolution":"1280x720","fps":15}]})",
    R"({"id":7,"name":"Warehouse","host":"192.168.1.27","port":80,"vendor":"Korvix","model":"KX-410","camStatus":1,
        "type":7,"blThirdStream":true,"stm_info":[{"resolution":"2560x1440","fps":25},{"resolution":"1280x720",
        "fps":15},{"resolution":"640x360","fps":10}]})",
};

// The model, controller and view are parented to the given widget, so they live as long as the
// page. The view gets a fixed height and does not measure its rows, so the caller has to work out
// a height that fits them.
BorvListView *List(QWidget *parent, const QList<const char *> &records, bool expanded, int height)
{
    auto *model = new QStandardItemModel(parent);
    auto *controller = new CameraController(parent);
    for (const char *record : records) {
        auto *item = new QStandardItem;
        CamListWidget::FillItem(item, Parse(record), -1, -1);
        item->setData(expanded, BorvListDelegate::kExpandedRole);
        model->appendRow(item);
        // The id and status are read back from the item, so FillItem must have run before this
        // point. Only rows whose status role is 1 get a snapshot.
        const int id = item->data(CAM_ROLE_ID).toInt();
        // Calls the reply slot directly with NoError, as a finished request would, and carries the
        // camera id in the holder. This happens before the view exists, so the pictures are in
        // place for the first paint.
        if (item->data(CAM_ROLE_STATUS).toInt() == 1)
            controller->SlotLoadSnapshot(Picture(id), QNetworkReply::NoError, {},
                                         QSharedPointer<Destructible>(new IdHolder(id)));
    }
    auto *view = new BorvListView(parent);
    view->setModel(model);
    auto *delegate = new CamListDelegate(view, controller);
    view->SetItemDelegate(delegate);
    // The delegate and the view are linked in both directions: the view paints through the
    // delegate, and the delegate is told which view it serves.
    delegate->SetListView(view);
    view->setFixedSize(1000, height);
    return view;
}

QWidget *RowsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QVBoxLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Camera rows: snapshot, unstable, disconnected, storage unavailable, "
                                              "unrecognised"),
                               page));
    // Five rows at 68 plus 4 give a height of 344.
    grid->addWidget(List(page, {kCameras[0], kCameras[1], kCameras[2], kCameras[3], kCameras[4]}, false, 5 * 68 + 4));
    grid->addWidget(new QLabel(QStringLiteral("Expanded: two streams, then three"), page));
    // The two expanded rows differ in height, 355 with two streams and 388 with three, so the view
    // is 747 high.
    grid->addWidget(List(page, {kExpanded[0], kExpanded[1]}, true, 355 + 388 + 4));
    grid->addStretch(1);
    return page;
}

QWidget *FilterPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("CamFilterHolder"));
    page->setMinimumSize(760, 560);
    // The selector names the object, so the white background stays on the holder and does not
    // spread to the panel's own widgets. It must match the object name set above.
    page->setStyleSheet(QStringLiteral("QWidget#CamFilterHolder {background: #FFFFFF;}"));
    auto *button = new BorvFilterButton(page);
    button->setGeometry(680, 8, 60, 28);
    auto *filter = new CamFilter(button);
    filter->SetFollowAnchorWindow(false);
    // Reparenting without flags makes the panel an ordinary child of the page, and Qt hides a
    // widget when its parent changes. It therefore stays hidden until the timer shows it.
    filter->setParent(page);
    filter->GetVendorStore()->LoadData(
        Parse(R"({"cameras":[{"id":1,"vendor":"Korvix","model":"KX-210"},{"id":2,"vendor":"ONVIF",
            "model":"Generic_ONVIF"},{"id":3,"vendor":"User","model":"Custom"},{"id":4,"vendor":"PSIA","model":"P-1"}],
            "total":4})"),
        nullptr);
    filter->GetLayoutStore()->LoadData(Parse(R"({"layout":[{"id":1,"name":"Grid 4"},{"id":2,"name":"Tour"}]})"),
                                       nullptr);
    // Runs once control is back in the event loop, after the page has been returned. Passing the
    // filter as context drops the call if the panel is destroyed first.
    QTimer::singleShot(0, filter, [filter] {
        filter->SlotShowHide();
        filter->SetCompCheckBoxCheck(filter->GetStatusBox(), true);
        filter->GetStatusBox()->SelectByData(3, -1);
        filter->SetCompCheckBoxCheck(filter->GetKeywordEdit(), true);
        filter->GetKeywordEdit()->setText(QStringLiteral("dock"));
        filter->SetCompCheckBoxCheck(filter->GetStorageBox(), true);
        filter->GetStorageBox()->SelectByData(1, -1);
        // Moving comes last, so the panel ends up at this spot wherever showing it placed it.
        filter->move(8, 40);
    });
    return page;
}

}  // namespace CameraListSectionFile

static const GallerySection kCameraListRows(QStringLiteral("Camera list rows"), &CameraListSectionFile::RowsPage);
static const GallerySection kCameraListFilter(QStringLiteral("Camera list filter"), &CameraListSectionFile::FilterPage);
