// Gallery section "Camera device page": the camera editor's device page for a plain camera (a
// snapshot after a successful test, the capability's footnote with a link), a user-defined RTSP
// stream (its path masked, the test running), an HTTP stream with invalid fields shown, an MP4
// file source and a cloud camera (the client identity rows, the test idle).

#include <QGridLayout>
#include <QPainter>

#include "GallerySection.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncPanel.h"

namespace CameraDevicePageSectionFile {

// The values for one device page. Page() reads the strings without a null check, so an absent
// value is an empty string and never null. The kind of page follows from two fields: a sourceType
// other than 0 makes a user-defined stream, a non-empty clientId a cloud camera, and neither a
// plain camera.
struct Camera
{
    // Stored as the data of the brand item, while brandText is what the box shows: "User" appears
    // as "[User Define]".
    const char *vendor;
    const char *brandText;
    const char *model;
    const char *name;
    const char *ip;
    const char *port;
    const char *user;
    int sourceType;  // 0 none, 1 RTSP, 2 HTTP, 3 MP4 file
    // A file path for sourceType 3, the address after the protocol for 1 and 2, and not used for
    // 0.
    const char *path;
    const char *clientId;
};

// Draws the picture in code, so the section needs no image file. The gradient covers the whole
// image, which matters because a new QImage has undefined pixels.
QImage Snapshot()
{
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(70, 110, 160));
    sky.setColorAt(1, QColor(30, 40, 60));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Reception"));
    return image;
}

// The editor stays hidden; its device page is shown in the gallery's cell.
DeviceEdit *Page(QWidget *parent, const Camera &camera)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // The parent owns the editor, and the Qt::Window flag keeps it a separate window, so it takes
    // no room in the gallery page.
    editor->setParent(parent, Qt::Window);
    editor->hide();
    DeviceEdit *page = editor->GetDeviceEdit();
    page->InitUi();
    // Moved out of the hidden editor, because a child of a hidden window cannot be seen. The
    // editor itself lives on as a child of the same parent.
    page->setParent(parent);
    // The cast gives null for a field of another class, and the callers use the result directly,
    // so pass only indexes of line edits here and of combo boxes to the next helper.
    auto line = [page](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvLineEdit *>(page->GetEditor(index));
    };
    auto combo = [page](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvComboBox *>(page->GetEditor(index));
    };
    combo(EDITOR_IDX_BRAND)
        ->addItem(QString::fromLatin1(camera.brandText), QString::fromLatin1(camera.vendor));
    combo(EDITOR_IDX_MODEL)->addItem(QString::fromLatin1(camera.model), QString::fromLatin1(camera.model));
    line(EDITOR_IDX_NAME)->setText(QString::fromUtf8(camera.name));
    line(EDITOR_IDX_IP)->setText(QString::fromLatin1(camera.ip));
    line(EDITOR_IDX_PORT)->setText(QString::fromLatin1(camera.port));
    line(EDITOR_IDX_USER)->setText(QString::fromLatin1(camera.user));
    line(EDITOR_IDX_PASSWORD)->setText(QStringLiteral("secret"));
    const bool user = camera.sourceType != 0;
    const bool cloud = camera.clientId[0] != '\0';
    // Address and login are shown just for a plain camera; a stream has them in its path, and a
    // cloud camera uses the client id and secret instead.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_USER, EDITOR_IDX_PASSWORD})
        page->SetEditorVisible(index, !user && !cloud);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET})
        page->SetEditorVisible(index, cloud);
    line(EDITOR_IDX_CLIENT_ID)->setText(QString::fromLatin1(camera.clientId));
    line(EDITOR_IDX_CLIENT_SECRET)->setText(cloud ? QStringLiteral("Zp9CloudSecret") : QString());
    // Firmware and channel get one item each and are shown for the plain camera only.
    if (!user && !cloud) {
        combo(EDITOR_IDX_FIRMWARE)->addItem(QStringLiteral(">= FW 2.0"), QStringLiteral("2.0"));
        combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
        page->ShowEditor(EDITOR_IDX_FIRMWARE);
        page->ShowEditor(EDITOR_IDX_CHANNEL);
    }
    if (user) {
        BorvComboBox *types = combo(EDITOR_IDX_SOURCE_TYPE);
        types->addItem(QStringLiteral("Streaming - RTSP"), 1);
        types->addItem(QStringLiteral("Streaming - HTTP"), 2);
        types->addItem(QStringLiteral("File"), 3);
        // The items' data are the same numbers as sourceType, so 2 selects "Streaming - HTTP"
        // whatever the order of the items.
        types->SelectByData(camera.sourceType, 0);
        page->ShowEditor(EDITOR_IDX_SOURCE_TYPE);
        if (camera.sourceType == 3) {
            page->SlotSetMp4Path(QString::fromLatin1(camera.path));
            page->ShowEditor(EDITOR_IDX_SOURCE_FILE);
        } else {
            line(EDITOR_IDX_SOURCE_PATH)->setText(QString::fromLatin1(camera.path));
            // The protocol is a label of its own, so the path in the Camera must not start with
            // it.
            qobject_cast<BorvElideLabel *>(page->GetEditor(EDITOR_IDX_SOURCE_PROTOCOL))
                ->setText(camera.sourceType == 1 ? QStringLiteral("rtsp://") : QStringLiteral("http://"));
            page->ShowEditor(EDITOR_IDX_SOURCE_PATH);
        }
        // Called once the source type and the path are set, since the footnote belongs to the
        // finished entry.
        page->SlotUpdateUserDefineFootnote();
    }
    return page;
}

// Lays out five pages in two columns, each at least 640 by 460, and then puts each into the state
// it should show.
QWidget *DevicePages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);

    DeviceEdit *plain =
        Page(root, {"Korvix", "Korvix", "KX-100", "Reception", "10.0.0.29", "8080", "admin", 0, "", ""});
    plain->GetTestPanel()->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
    plain->SetRenewCapVisible(true);
    auto *info = new UpnpCapInfo(plain);
    // The hint is written into a capability object made for this page, which owns it, before
    // SlotUpdateFootnote() gets that object.
    info->GetCamDeviceCap()->informationHint =
        QStringLiteral("_T(camera,faq_desc),<a href=\"http://kb.vantory.test/cameras/kx-100\">,</a>");
    plain->SlotUpdateFootnote(info);
    plain->setMinimumSize(640, 460);
    grid->addWidget(plain, 0, 0);

    // The path carries a user name and a password, so that the masking has something to hide.
    DeviceEdit *rtsp = Page(root, {"User", "[User Define]", "Custom", "Custom Stream", "", "", "", 1,
                                   "operator:custom-stream-secret@10.0.0.20:554/live/main?profile=high", ""});
    rtsp->GetTestPanel()->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    rtsp->setMinimumSize(640, 460);
    grid->addWidget(rtsp, 0, 1);

    // The name is empty, and the path has a doubled @ and spaces, so more than one field has
    // something to report.
    DeviceEdit *invalid =
        Page(root, {"User", "[User Define]", "Custom", "", "", "", "", 2, "viewer:pw@@ bad host/x", ""});
    invalid->IsLegal();  // shows the status of each invalid field
    invalid->setMinimumSize(640, 460);
    grid->addWidget(invalid, 1, 0);

    DeviceEdit *file = Page(root, {"User", "[User Define]", "Custom", "Front Replay", "", "", "", 3,
                                   "/video/cam1/front.mp4", ""});
    file->setMinimumSize(640, 460);
    grid->addWidget(file, 1, 1);

    // sourceType 0 together with a client id selects the cloud layout in Page().
    DeviceEdit *cloud =
        Page(root, {"Netatmo", "Netatmo", "Welcome", "Garden Cloud", "", "", "", 0, "", "70ee50c0ffee"});
    cloud->setMinimumSize(640, 460);
    grid->addWidget(cloud, 2, 0);

    // The snapshot once the page has its size.
    plain->show();
    plain->resize(plain->minimumSize());
    // Lays out the children at once instead of at the next event, so the snapshot arrives when
    // they have their final sizes.
    plain->layout()->activate();
    plain->SlotSnapshotLoaded(QString(), Snapshot());
    return root;
}

}  // namespace CameraDevicePageSectionFile

// Holds the pointer to DevicePages(); the pages are built when that function is called, not here.
static const GallerySection kCameraDevicePage(QStringLiteral("Camera device page"),
                                              &CameraDevicePageSectionFile::DevicePages);
