/*
 * Shows one set of made-up intercom log records twice, as full rows and as compact rows side by
 * side. Each record is put together as JSON and turned into a model item by
 * IntercomUtils::SetItemData. Both lists share the one model, and the delegate given to each list
 * decides the form of its rows.
 */
#include "IntercomRowsSection.h"

#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include "widget/intercom/IntercomListDelegate.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"

namespace IntercomRowsSectionImpl {

// Paints a picture in memory and returns it as the base64 text of a JPEG, the form a record
// carries it in. The gradient has to cover the whole image, because a new QImage has undefined
// pixels.
QString GallerySnapshot()
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0x6f, 0x9f, 0xc8));
    sky.setColorAt(1, QColor(0x2e, 0x4a, 0x5f));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(120, 50, 80, 130), QColor(0x8a, 0x5a, 0x3c));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

QStandardItemModel *GalleryRows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    const QString snapshot = GallerySnapshot();
    struct Row
    {
        int type;
        const char *user;
        bool host;
        bool snap;
    };
    const Row rows[] = {{4, "", false, true},      {3, "admin", false, true}, {1, "", false, false},
                        {2, "admin", true, false}, {5, "", false, false},     {6, "", false, false},
                        {7, "", false, false},     {9, "guard", false, false}};
    int id = 1;
    for (const Row &row : rows) {
        Json::Value record(Json::objectValue);
        record["id"] = id;
        record["camera_id"] = 9;
        // Rows are ten minutes apart: id 1 gives 1704096660, id 2 gives 1704097260.
        record["timestamp"] = 1704096060 + id * 600;
        record["type"] = row.type;
        record["log_user"] = row.user;
        record["is_from_host"] = row.host;
        record["snapshot_medium"] = row.snap ? snapshot.toStdString() : std::string();
        auto *item = new QStandardItem;
        IntercomUtils::SetItemData(item, record);
        model->appendRow(item);
        ++id;
    }
    return model;
}

}  // namespace IntercomRowsSectionImpl

QWidget *IntercomRowsSection(QWidget *parent)
{
    using namespace IntercomRowsSectionImpl;
    auto *box = new QGroupBox(QStringLiteral("Intercom log rows (full, compact)"), parent);
    auto *row = new QHBoxLayout(box);
    QStandardItemModel *model = GalleryRows(box);
    auto *full = new BorvListView(box);
    full->setModel(model);
    full->SetItemDelegate(new IntercomListDelegate(full, false));
    // Sized for the eight records of GalleryRows at 72 pixels each; the panel and the compact list
    // repeat the sum, so a ninth record changes all three.
    full->setFixedSize(560, 8 * 72);
    row->addWidget(full);
    auto *panel = new QWidget(box);
    panel->setFixedSize(260, 8 * 72);
    auto *compact = new BorvListView(panel);
    compact->setModel(model);
    compact->SetItemDelegate(new IntercomListDelegate(compact, true));
    // The panel has no layout, so the list stays where this line puts it.
    compact->setGeometry(0, 0, 260, 8 * 72);
    row->addWidget(panel);
    row->addStretch(1);
    return box;
}
