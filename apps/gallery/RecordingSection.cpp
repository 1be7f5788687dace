// Gallery pages of the recording rows and the recording filter: list rows locked, still
// recording (the closing badge animates), truncating, with wrapped labels, a bookmark link and a
// remark, one expanded to its bookmark table on its second page; playlist rows playing, viewed
// and flushing; the filter panel open with its four fields, labels and a camera table.

#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/RecFilter.h"
#include "apps/recording/RecListDelegate.h"
#include "apps/recording/RecModeSelectField.h"
#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/TimeInDaySelector.h"
#include "store/GlobalStore.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvListView.h"

namespace RecordingSectionFile {

// Builds two gallery pages from made-up recordings, with no server behind them. Recordings and
// bookmarks are written as JSON and passed through RecUtils::SetItemData, so the items carry roles
// filled by the application's own conversion; the page functions then set further roles on single
// items to force a state. The items go into models that the recording delegates draw. Both pages
// initialise the global store before they create widgets, and parts of them run later from timers,
// once the event loop turns. The two registrations at the end hand the page functions to the
// gallery.
constexpr qint64 kStart = 1704096000;

// Returns a small landscape as base64 text of a JPG, the form in which Item() puts it into the
// recording's JSON. The ground band starts at 50 and is 22 high, so it ends exactly at the image
// height of 72.
std::string Thumbnail(const QColor &sky, const QColor &ground)
{
    QImage image(128, 72, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 72);
    gradient.setColorAt(0, sky);
    gradient.setColorAt(1, sky.darker(160));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(0, 50, 128, 22), ground);
    // The painter has to let go of the image before it is encoded; ending it here ensures that all
    // drawing is done.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// Each label gets its own bit as its id: 1, 2, 4, 8, 16, 32 for the six entries. A recording can
// thus name its labels in one number, and 63 selects all of them. A new entry takes the next bit,
// so the order of the table matters.
QList<RecLabel> Labels()
{
    const QList<QPair<QString, QString>> defs{{"Incident", "#F0E4E4"}, {"Reviewed", "#DCF4FF"},
                                              {"Evidence", "#FFF7E8"}, {"Delivery", "#F2FEFA"},
                                              {"Follow-up", "#E0ECFF"}, {"Night shift", "#FFF0E1"}};
    QList<RecLabel> labels;
    for (int i = 0; i < defs.size(); ++i) {
        RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
        label.text = defs[i].first;
        label.background = QColor(defs[i].second);
        // Derived from the background, which therefore has to be set first.
        label.textColor = RecLabel::TextColorFor(label.background);
        labels.append(label);
    }
    return labels;
}

// Makes a recording that starts offset * 600 after kStart and lasts for duration: offset 1 with 95
// runs from kStart + 600 to kStart + 695. The caller owns the returned item until a model takes it
// with appendRow. Ids follow the offset, so they are unique within a model only while offsets
// differ.
QStandardItem *Item(const QString &name, int offset, int duration, double size, int mode, const std::string &thumb)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = 1500 + offset;
    rec["camera_name"] = name.toStdString();
    // The cast names the exact integer type for Json::Value; a bare qint64 can be ambiguous among
    // its constructors on platforms where the two 64-bit types differ.
    rec["startTime"] = Json::Int64(kStart + offset * 600);
    rec["stopTime"] = Json::Int64(kStart + offset * 600 + duration);
    rec["eventSize"] = size;
    rec["reason"] = mode;
    rec["snapshot_medium"] = thumb;
    auto *item = new QStandardItem();
    RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
    return item;
}

// Gets the bookmark list in the form the role holds by sending JSON through SetItemData on a
// temporary item and reading the role back. The list is returned by value, so it outlives the
// item. Markers lie 60 apart, and every third has a comment, beginning with the first: for a count
// of 4, markers 1 and 4.
QVariantList Bookmarks(int count)
{
    Json::Value array(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value bookmark(Json::objectValue);
        bookmark["id"] = i + 1;
        bookmark["timestamp"] = Json::Int64(kStart + 60 * i);
        bookmark["name"] = QStringLiteral("Marker %1").arg(i + 1).toStdString();
        bookmark["comment"] = i % 3 == 0 ? "Courier at the front desk" : "";
        array.append(bookmark);
    }
    Json::Value rec(Json::objectValue);
    rec["bookmark"] = array;
    QStandardItem carrier;
    RecUtils::SetItemData(&carrier, rec, false, false, REC_SRC_RECORDING, false);
    return carrier.data(REC_ROLE_BKM_LIST).toList();
}

QGroupBox *Box(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QWidget *RowsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    const std::string day = Thumbnail(QColor(0x6E, 0x8C, 0xA8), QColor(0x55, 0x62, 0x4D));
    const std::string dusk = Thumbnail(QColor(0xA8, 0x7E, 0x6E), QColor(0x4D, 0x4D, 0x55));

    auto *rows = new QStandardItemModel(page);
    // States are set after Item() returns, so they override whatever SetItemData stored for the
    // same role.
    QStandardItem *locked = Item(QStringLiteral("Lobby"), 0, 600, 512.4, 1, day);
    locked->setData(true, REC_ROLE_LOCKED);
    QStandardItem *recording = Item(QStringLiteral("Parking Lot"), 1, 95, 31, 2, dusk);
    recording->setData(true, REC_ROLE_RECORDING);
    recording->setData(-1, REC_ROLE_REC_MODE);
    QStandardItem *truncating = Item(QStringLiteral("Loading Dock"), 2, 3725, 1536, 10, day);
    truncating->setData(1, REC_ROLE_STATUS_FLAGS);
    QStandardItem *labelled =
        Item(QStringLiteral("Front entrance camera with a rather long name for its row"), 3, 1800, 2048.7, 5, dusk);
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, the ids of all six labels from Labels().
    labelled->setData(63, REC_ROLE_CUSTOM_LABEL);
    // Count and list are separate roles; keep both at the same number when changing one.
    labelled->setData(4, REC_ROLE_BKM_COUNT);
    labelled->setData(Bookmarks(4), REC_ROLE_BKM_LIST);
    // The tab, the double space and the length are deliberate input for the drawing of remarks.
    labelled->setData(QStringLiteral("Courier arrived\tat the desk,  signed for two parcels and left by the side door "
                                     "while the guard checked the visitor list"),
                      REC_ROLE_REMARK);
    QStandardItem *expanded = Item(QStringLiteral("Warehouse aisle 3"), 4, 600, 90, 8, QString().toStdString());
    expanded->setData(13, REC_ROLE_BKM_COUNT);
    expanded->setData(Bookmarks(13), REC_ROLE_BKM_LIST);
    // A second page needs more bookmarks than fit on the first, hence 13 here rather than the 4
    // above.
    expanded->setData(2, REC_ROLE_BKM_PAGE);
    expanded->setData(true, BorvListDelegate::kExpandedRole);
    expanded->setData(QStringLiteral("Page 2 of the bookmark table"), REC_ROLE_REMARK);
    for (QStandardItem *item : {locked, recording, truncating, labelled, expanded}) {
        rows->appendRow(item);
    }

    QGroupBox *listBox = Box(QStringLiteral("Recording list rows"), page);
    auto *listLayout = new QVBoxLayout(listBox);
    auto *list = new BorvListView(listBox);
    auto *delegate = new RecListDelegate(list, 73);
    // The label settings as the recording list's label button announces them.
    delegate->SlotLabelChanged(Labels());
    list->setModel(rows);
    list->SetItemDelegate(delegate);
    // Connected after the rows are filled, so only later changes to an item reach the delegate
    // through this signal.
    QObject::connect(rows, &QStandardItemModel::dataChanged, delegate, &RecListDelegate::SloForceUpdateRenderMap);
    list->setFixedSize(900, 740);
    listLayout->addWidget(list);
    // The closing badge turns like the recording list turns it.
    auto *timer = new QTimer(list);
    // The delegate only advances its image; the viewport must be told to repaint for the step to
    // show. With the list as parent and context, the timer ends with it.
    QObject::connect(timer, &QTimer::timeout, list, [delegate, list] {
        delegate->FlipLoadingImg();
        list->viewport()->update();
    });
    timer->start(120);
    layout->addWidget(listBox);

    auto *playlist = new QStandardItemModel(page);
    QStandardItem *playing = Item(QStringLiteral("Lobby"), 0, 245, 12, 1, day);
    playing->setData(true, REC_ROLE_PLAYING);
    QStandardItem *viewed = Item(QStringLiteral("Parking Lot"), 1, 3723, 200, 2, dusk);
    viewed->setData(true, REC_ROLE_VIEWED);
    QStandardItem *flushing = Item(QStringLiteral("Loading Dock"), 2, 43200, 4000, 9, day);
    flushing->setData(true, REC_ROLE_FLUSHING);
    flushing->setData(true, REC_ROLE_RECORDING);
    for (QStandardItem *item : {playing, viewed, flushing}) {
        playlist->appendRow(item);
    }
    QGroupBox *playBox = Box(QStringLiteral("Playlist rows: playing, viewed, flushing"), page);
    auto *playLayout = new QVBoxLayout(playBox);
    auto *playView = new BorvListView(playBox);
    playView->setModel(playlist);
    playView->SetItemDelegate(new RecPlaylistDelegate(playView));
    // The height is 68 * 3 + 4 = 208, where the 3 matches the three items above; another row needs
    // a larger factor.
    playView->setFixedSize(360, 68 * 3 + 4);
    playLayout->addWidget(playView);
    layout->addWidget(playBox);
    layout->addStretch(1);
    return page;
}

QWidget *FilterPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("RecFilterHolder"));
    page->setMinimumSize(760, 760);
    // The selector names the object, so the white background applies to this page and is not
    // passed on to the widgets inside it.
    page->setStyleSheet(QStringLiteral("QWidget#RecFilterHolder {background: #FFFFFF;}"));
    auto *button = new BorvFilterButton(page);
    button->setGeometry(680, 8, 60, 28);
    auto *filter = new RecFilter(page, button);
    BorvFilterWidget *panel = filter->GetPanel();
    panel->SetFollowAnchorWindow(false);
    // Makes the panel a child of the page instead of a window of its own. Qt hides a widget when
    // its parent changes, so it has to be shown again, which the timer below does.
    panel->setParent(page);
    filter->Reset();
    QStandardItemModel *cameras = filter->GetCamList()->GetItemModel();
    const QStringList names{"Front entrance", "Loading Dock", "Lobby", "Parking Lot", "Warehouse aisle 3"};
    for (int i = 0; i < names.size(); ++i) {
        auto *check = new QStandardItem();
        // A row has two columns: the check state as a bool in the display role, with the camera's
        // key beside it, then the name. Keys run from 1 to 5, and only index 1, "Loading Dock", is
        // unchecked.
        check->setData(i != 1, Qt::DisplayRole);
        check->setData(i + 1, FILTER_CAM_ROLE_FIRST_KEY);
        auto *name = new QStandardItem(names[i]);
        name->setData(names[i], Qt::ToolTipRole);
        cameras->appendRow({check, name});
    }
    filter->SlotUpdateLabelOption(Labels().mid(0, 4));
    // Runs when control is back in the event loop, after this function has returned the page; with
    // the panel as context, nothing runs if it is destroyed before.
    QTimer::singleShot(0, panel, [panel, filter] {
        panel->SlotShowHide();
        panel->SetCompCheckBoxCheck(filter->GetModeField(), true);
        filter->GetModeField()->SetMode(QStringLiteral("10,2"));
        panel->SetCompCheckBoxCheck(filter->GetTimeField(), true);
        panel->SetCompCheckBoxCheck(filter->GetCamList(), true);
        panel->SetCompCheckBoxCheck(filter->GetLabelField(), true);
        // Comes last so that this position holds even if showing the panel placed it elsewhere.
        // The button ends at 8 + 28 = 36, so 40 leaves a gap of 4 below it.
        panel->move(8, 40);
    });
    return page;
}

}  // namespace RecordingSectionFile

// Constructed during static initialisation, when no QApplication exists yet and widgets cannot be
// created; hence the page function is passed, not a page.
static const GallerySection kRecordingRows(QStringLiteral("Recording rows"), &RecordingSectionFile::RowsPage);
static const GallerySection kRecordingFilter(QStringLiteral("Recording filter"), &RecordingSectionFile::FilterPage);
