// Gallery sections "Recording cards" and "Export delete box": the recording list's thumbnail
// cards (snapshot with duration, no snapshot, loading, still recording, locked, both, record
// modes, bookmarks) and an expanded card with wrapping labels on the second page of its
// bookmarks; and the question before export tasks are removed.

#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/RecExportDeleteMsgBox.h"
#include "apps/recording/RecLabel.h"
#include "apps/recording/RecThumbnailDelegate.h"
#include "apps/recording/RecUtils.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace RecordingCardsSectionFile {

// Shows recording cards and the export delete question with made-up data. Each Card row is turned
// by Item into the JSON of a recording, which RecUtils::SetItemData unpacks into a model item.
// Grid collects the items in a model and joins it to a thumbnail view and its delegate, and
// CardsPage stacks two such grids, one plain and one with an expanded card. The bits in a card's
// labels field refer to the label types that Labels hands to the delegate.
struct Card
{
    // Also the camera id and the seed for start time, length, size and snapshot colours, so
    // distinct ids give visibly distinct cards.
    int id;
    const char *camera;
    bool snapshot;
    int reason;
    bool recording;
    bool locked;
    bool loading;
    int bookmarks;
    // Bit i selects entry i of Labels(), so 0x7f carries all seven.
    int labels;  // custom-label bits
};

// Paints a small scene and returns it as base64 text of a JPEG. The seed turns the hue: 8 gives
// 424 % 360 = 64 at the top and 94 at the bottom.
std::string Snapshot(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 80, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 53 + 30) % 360, 150, 90));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(30, 100, 120, 80), QColor(70, 70, 80));
    // The painter must let go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    // The buffer needs no open call: the image writer opens a closed device for writing itself.
    QBuffer buffer(&bytes);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// The returned item has no owner until Grid appends it to a model.
QStandardItem *Item(const Card &card)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = card.id;
    rec["cameraId"] = card.id;
    rec["camera_name"] = card.camera;
    rec["startTime"] = 1735714800 + card.id * 977;
    // The length is 65 + 60 * id seconds: 125 s for card 1, 545 s for card 8.
    rec["stopTime"] = 1735714800 + card.id * 977 + 65 + card.id * 60;
    rec["eventSize"] = 12.4 * card.id;
    rec["reason"] = card.reason;
    rec["video_type"] = 3;
    rec["archived"] = card.locked;
    rec["is_complete"] = !card.recording;
    rec["customLabel"] = card.labels;
    rec["bookmarkCount"] = card.bookmarks;
    Json::Value bookmarks(Json::arrayValue);
    for (int i = 0; i < card.bookmarks; ++i) {
        Json::Value bookmark(Json::objectValue);
        bookmark["id"] = 100 + i;
        // Bookmarks lie 7 s apart from the start; the ninth of card 8 is at 56 s, well inside its
        // 545 s.
        bookmark["timestamp"] = 1735714800 + card.id * 977 + i * 7;
        bookmark["name"] = QStringLiteral("Mark %1").arg(i + 1).toStdString();
        bookmark["comment"] = i % 2 ? "Van at the gate" : "Courier signed for two parcels";
        bookmarks.append(bookmark);
    }
    rec["bookmark"] = bookmarks;
    // Without a snapshot the key is left out altogether, not set to an empty string.
    if (card.snapshot) {
        rec["snapshot_medium"] = Snapshot(card.id);
    }
    auto *item = new QStandardItem;
    RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
    // Loading is a state of the view and not part of the recording's JSON, so it goes into its own
    // role.
    item->setData(card.loading, REC_ROLE_FLUSHING);
    return item;
}

QList<RecLabel> Labels()
{
    const char *texts[] = {"Delivery", "Suspicious person", "Checked by the night guard", "Insurance claim",
                           "Parking", "Follow up with the police", "Van"};
    const char *colours[] = {"#FFF7E8", "#F0E4E4", "#E0ECFF", "#F2FEFA", "#DFDFDF", "#FFF0E1", "#DCF4FF"};
    QList<RecLabel> labels;
    // The bound must match the length of both arrays above; each label takes one bit, from 1 to
    // 64.
    for (int i = 0; i < 7; ++i) {
        RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
        label.text = QString::fromLatin1(texts[i]);
        label.background = QColor(QString::fromLatin1(colours[i]));
        label.textColor = RecLabel::TextColorFor(label.background);
        labels.append(label);
    }
    return labels;
}

// A negative expandRow leaves all cards closed, and page is then ignored. The model belongs to
// parent, not to the view.
BorvThumbnailView *Grid(QWidget *parent, const QList<Card> &cards, int expandRow, int page, QSize size)
{
    auto *model = new QStandardItemModel(parent);
    for (const Card &card : cards) {
        model->appendRow(Item(card));
    }
    if (expandRow >= 0) {
        model->item(expandRow)->setData(true, BorvThumbnailView::kExpandedRole);
        model->item(expandRow)->setData(page, REC_ROLE_BKM_PAGE);
    }
    auto *view = new BorvThumbnailView(parent);
    view->SetModel(model);
    auto *delegate = new RecThumbnailDelegate(view);
    view->SetItemDelegate(delegate);
    delegate->SetThumbnailView(view);
    // Keeps the loading card still.
    delegate->EnableLoadingAnimation(false);
    delegate->SlotLabelChanged(Labels());
    // The same 12 + 112 is part of the expanded grid's height in CardsPage; change both together.
    view->SetExpListBaseHeight(12 + 112);
    view->setFixedSize(size);
    return view;
}

QWidget *CardsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Cards: snapshot, no snapshot, loading with bookmarks, still recording, "
                                              "locked, recording and locked, modes without icon"),
                               page),
                    0, 0);
    grid->addWidget(Grid(page,
                         {{1, "Front door", true, 1, false, false, false, 2, 0},
                          {2, "Lobby", false, 2, false, false, false, 0, 0},
                          {3, "Parking lot north entrance", true, 3, false, false, true, 3, 0},
                          {4, "Loading dock", true, 5, true, false, false, 0, 0},
                          {5, "Roof", true, 8, false, true, false, 1, 0},
                          {6, "Server room", true, 9, true, true, false, 0, 0},
                          {7, "Yard", true, 0, false, false, false, 0, 0}},
                         -1, 1, QSize(1300, 200)),
                    1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Expanded: wrapping labels, bookmarks page 2 of 9"), page), 2, 0);
    // The height adds up to 692 px, room for the 200 px card row and the expanded part with its
    // labels and bookmarks below it.
    grid->addWidget(Grid(page,
                         {{8, "Warehouse", true, 10, false, false, false, 9, 0x7f},
                          {9, "Office", true, 4, false, false, false, 0, 0}},
                         0, 2, QSize(1300, 200 + 12 + 112 + 4 * 28 + 7 * 32 + 28 + 4)),
                    3, 0);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *DeleteBoxPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *box = new RecExportDeleteMsgBox();
    // Closing the box must not delete it, since it stays a child of the page.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setParent(page);
    // Changing the flags hides the widget, so show has to follow.
    box->setWindowFlags(Qt::Widget);
    box->show();
    grid->addWidget(box, 0, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

}  // namespace RecordingCardsSectionFile

static const GallerySection kRecordingCards(QStringLiteral("Recording cards"), &RecordingCardsSectionFile::CardsPage);
static const GallerySection kExportDeleteBox(QStringLiteral("Export delete box"),
                                             &RecordingCardsSectionFile::DeleteBoxPage);
