/*
 * Puts together what the gallery's pages need: camera records for the global source list, parsed
 * fixtures, a drawn picture and the finished page widget. A page calls SetCameras once the global
 * store exists, since it writes straight into that store's source list, and then MakePage.
 * MakePage leaves the model and delegate to the caller's fill function and stacks the list and two
 * hint panels in one column. Nothing is kept here between calls: the cameras live in the store,
 * the widgets under their parent.
 */
#include "IpSpeakerGalleryRows.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"

namespace IpSpeakerGalleryRowsFile {

QWidget *Hint(QWidget *parent, const QString &text)
{
    auto *hint = new BorvHintPanel(parent);
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    hint->SetText(text);
    hint->setFixedSize(600, 200);
    return hint;
}

}  // namespace IpSpeakerGalleryRowsFile

Json::Value IpSpeakerGalleryRows::Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

void IpSpeakerGalleryRows::SetCameras(int normalId, const char *normalName, int disconnectedId,
                                      const char *disconnectedName)
{
    Json::Value cameras(Json::arrayValue);
    // Both records go into one array, so the store gets them in a single update; camStatus 1 is
    // the normal camera, 3 the disconnected one.
    const auto add = [&cameras](int id, const char *name, int status) {
        Json::Value camera(Json::objectValue);
        camera["id"] = id;
        camera["name"] = name;
        camera["camStatus"] = status;
        camera["isStatusUnrecognized"] = false;
        cameras.append(camera);
    };
    add(normalId, normalName, 1);
    add(disconnectedId, disconnectedName, 3);
    Json::Value reply(Json::objectValue);
    reply["cameras"] = cameras;
    GlobalStore::GetSrcList()->UpdateCamList(reply, false);
}

QPixmap IpSpeakerGalleryRows::Snapshot(const QColor &ground, const QRect &first, const QColor &firstColour,
                                       const QRect &second, const QColor &secondColour)
{
    QImage image(160, 90, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the ground must be filled before the rectangles are
    // drawn.
    image.fill(ground);
    QPainter painter(&image);
    painter.fillRect(first, firstColour);
    painter.fillRect(second, secondColour);
    return QPixmap::fromImage(image);
}

QWidget *IpSpeakerGalleryRows::MakePage(QWidget *parent, const Page &shape,
                                        const std::function<void(BorvListView *)> &fill)
{
    using IpSpeakerGalleryRowsFile::Hint;
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(shape.caption, page));
    auto *list = new BorvListView(page);
    // fill is called before MakePage returns and is not kept, so it may safely capture locals of
    // its caller.
    fill(list);
    list->setFixedSize(900, shape.listHeight);
    column->addWidget(list);
    column->addWidget(new QLabel(shape.withAddCaption, page));
    column->addWidget(Hint(page, shape.hintWithAdd));
    column->addWidget(new QLabel(shape.withoutAddCaption, page));
    column->addWidget(Hint(page, shape.hintWithoutAdd));
    column->addStretch(1);
    return page;
}
