// The apps gallery's alert cards and panels: a camera alert with its snapshot and its name as a
// link, I/O-module and point-of-sale alerts without a snapshot, a locked one, one still recording
// (also locked: the recording icon wins), one highlighted, one under the pointer, a camera the
// user may not preview (plain name); then the panel empty, filled, and filled and expanded.

#include <QBuffer>
#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/alert/AlertPanel.h"
#include "apps/alert/AlertThumbnailDelegate.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace AlertPanelSectionFile {

constexpr int kNow = 1704096000;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

std::string Snapshot(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 80, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 53 + 30) % 360, 150, 90));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(30, 100, 100, 80), QColor(70, 70, 80));
    painter.fillRect(QRect(190, 70, 100, 110), QColor(100, 85, 70));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// Cameras 901 and 902 may be previewed, camera 903 may not (ids the other sections leave alone).
void FillSources()
{
    GlobalStore::InitGlobalStore();
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras":[
            {"id":901,"name":"Lobby","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false},
            {"id":902,"name":"Parking Lot","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false},
            {"id":903,"name":"Vault","ownerCrvId":0,"privilege":30,"isStatusUnrecognized":false}]})"),
                                             false);
}

Json::Value Alert(int id, int devType, int camId, const char *name, const char *events, int ago, int snap)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = id;
    rec["crvId"] = 0;
    rec["devType"] = devType;
    rec["cameraId"] = camId;
    rec["camera_name"] = name;
    rec["event_type"] = events;
    rec["startTime"] = kNow - ago;
    rec["stopTime"] = kNow - ago + 30;
    if (snap > 0) {
        rec["snapshot_medium"] = Snapshot(snap);
    }
    if (devType != 1) {
        rec["pairedCamId"] = 901;
        rec["pairedCamCrvId"] = 0;
    }
    return rec;
}

RecordPtrList Records(const QList<Json::Value> &list)
{
    RecordPtrList records;
    for (const Json::Value &rec : list) {
        QSharedPointer<Record> record(new Record);
        record->data = rec;
        records << record;
    }
    return records;
}

QList<Json::Value> Filled()
{
    Json::Value recording = Alert(9, 1, 901, "Lobby", "1000", 30, 1);
    recording["recording"] = true;
    Json::Value locked = Alert(7, 1, 902, "Parking Lot", "10000000000000100", 900, 3);
    locked["archived"] = true;
    return {recording, Alert(8, 16, 21, "Lobby IO", "0000000000000001", 300, 0), locked,
            Alert(6, 256, 31, "Till 1", "0000000000000000001", 1800, 0),
            Alert(5, 1, 903, "Vault", "01", 3600, 5)};
}

// One card in a grid of its own, 200 pixels wide like the collapsed panel.
BorvThumbnailView *Card(QWidget *parent, const Json::Value &rec, bool highlight, bool hover)
{
    auto *model = new QStandardItemModel(parent);
    auto *item = new QStandardItem;
    AlertPanel::SetItemData(item, rec);
    model->appendRow(item);
    auto *view = new BorvThumbnailView(parent);
    auto *delegate = new AlertThumbnailDelegate(view);
    view->SetItemDelegate(delegate);
    view->SetModel(model);
    view->SetMinColCnt(1);
    view->SetViewLrPadding(0);
    delegate->SetThumbnailView(view);
    view->setFixedSize(200, 190);
    if (highlight) {
        delegate->SetHighlightIndex(model->index(0, 0));
    }
    if (hover) {
        // The pointer over the name, once the grid is laid out: the card's hover look.
        QTimer::singleShot(0, view, [view] {
            QMouseEvent move(QEvent::MouseMove, QPointF(100, 9 + 120 + 14), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &move);
        });
    }
    return view;
}

AlertPanel *Panel(QWidget *parent, const QList<Json::Value> &records, bool expanded)
{
    auto *panel = new AlertPanel(parent);
    panel->SlotEventLoad(nullptr, Records(records));
    panel->SetPanelExpand(expanded);
    panel->setFixedHeight(640);
    return panel;
}

QWidget *AlertPanelPage(QWidget *parent)
{
    FillSources();
    auto *page = new QWidget(parent);
    // Sections made after this one load camera lists of their own: the cameras go in again once
    // every page is made, and the cards repaint with them.
    QTimer::singleShot(0, page, [page] {
        FillSources();
        page->update();
        for (QWidget *child : page->findChildren<QWidget *>()) {
            child->update();
        }
    });
    auto *grid = new QGridLayout(page);
    const QList<Json::Value> filled = Filled();
    struct CardState
    {
        const char *label;
        Json::Value rec;
        bool highlight;
        bool hover;
    };
    Json::Value both = filled.at(0);
    both["archived"] = true;
    const QList<CardState> cards{
        {"Camera, snapshot, link", Alert(10, 1, 902, "Parking Lot", "1000", 60, 2), false, false},
        {"I/O module", filled.at(1), false, false},
        {"Point of sale", filled.at(3), false, false},
        {"Locked", filled.at(2), false, false},
        {"Recording and locked", both, false, false},
        {"Highlighted", filled.at(0), true, false},
        {"Hovered", Alert(11, 1, 901, "Lobby", "0100", 120, 4), false, true},
        {"No preview: plain name", filled.at(4), false, false}};
    for (int i = 0; i < cards.size(); ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(cards.at(i).label), page), 0, i);
        grid->addWidget(Card(page, cards.at(i).rec, cards.at(i).highlight, cards.at(i).hover), 1, i,
                        Qt::AlignTop);
    }
    grid->addWidget(new QLabel(QStringLiteral("Panel: empty"), page), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Panel: filled"), page), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Panel: filled, expanded"), page), 2, 2);
    grid->addWidget(Panel(page, {}, false), 3, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(Panel(page, filled, false), 3, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(Panel(page, filled, true), 3, 2, 1, 3, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(8, 1);
    return page;
}

const GallerySection kAlertPanel(QStringLiteral("Alert panel"), &AlertPanelPage);

}  // namespace AlertPanelSectionFile
