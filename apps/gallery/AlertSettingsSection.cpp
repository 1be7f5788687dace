// The apps gallery's per-device alert settings and alert card list. Settings: the page in its
// window in edit mode (all alerts, a device with its connection status, a disabled event, the
// pointer on a check box, the hover bar beside a category), in preview mode, and with the empty
// hint; the analytics type is hidden (no analytics server model), the other types show their
// counts. Cards: hovered with the play button, selected, highlighted, recording, locked, one
// that cannot be played, and I/O-module and point-of-sale cards without a thumbnail.

#include <QBuffer>
#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/alert/AlertListDelegate.h"
#include "apps/alert/AlertListView.h"
#include "apps/alert/CategoryButton.h"
#include "apps/alert/LiveviewAlertSettingsCategory.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/window/BorvBaseWindow.h"

namespace AlertSettingsSectionFile {

// Builds two gallery pages by feeding alert widgets fixed data and then putting them into states
// that normally need a user. For the settings, JSON text goes through Parse into CallbackLoad of
// three separate pages; for the cards, Card packs values into the item roles of two models shown
// through AlertListDelegate. Hover needs laid-out geometry, so both builders leave it to
// zero-delay timers that run once control is back in the event loop. SettingsPage also writes to
// GlobalStore, which is shared state, before it creates its pages.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// camIdOnHost does not name a device by itself: id 1 is the camera "Lobby" in the first five
// entries and, with devType 1024, "Door count" in the last. The edit and preview pages both load
// this text, so a change here shows in both.
const char kEntries[] = R"([
  {"camIdOnHost":1,"eventId":0,"checked":true,"camName":"Lobby","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":1,"eventId":1,"checked":false,"camName":"Lobby","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":1,"eventId":2,"checked":false,"isDisabled":true,"camName":"Lobby","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":1,"eventId":3,"index":0,"diName":"Door contact","checked":true,"camName":"Lobby","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":1,"eventId":66,"event_name":"Crowd count","checked":false,"camName":"Lobby","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":3,"eventId":0,"checked":true,"camName":"Loading Dock with a long name that does not fit","camStatus":3,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":3,"eventId":14,"checked":false,"camName":"Loading Dock with a long name that does not fit","camStatus":3,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":21,"devType":16,"eventId":3,"index":0,"diName":"Gate sensor","checked":false,"camName":"Lobby IO","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":31,"devType":256,"eventId":18,"checked":true,"camName":"Till 1","camStatus":1,"crvId":0,"deleted":false,"enabled":true},
  {"camIdOnHost":1,"devType":1024,"id":71,"eventId":20,"alertTriggerType":8,"checked":true,"camName":"Door count","camStatus":1,"crvId":0,"deleted":false,"enabled":true}
])";

// The page in a window of its own (the category bars' highlighters live in a window's body).
LiveviewAlertSettingsWidget *SettingsWindow(QWidget *parent, QGridLayout *grid, int row, const QString &label,
                                            const char *entries, int category)
{
    grid->addWidget(new QLabel(label, parent), row, 0, Qt::AlignTop);
    // Made without a parent and then adopted: setParent resets the window flags, so the window
    // sits inside the page instead of opening on the desktop, and the page owns it from then on.
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Alert Management"));
    window->setFixedSize(820, 420);
    auto *page = new LiveviewAlertSettingsWidget(window->GetContent());
    // As the alert window lays its pages out: the highlight bars sit in the left margin.
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    window->GetContentLayout()->setContentsMargins(side, 0, side, 0);
    window->AddContent(page);
    page->UpdateCategoryBtn();
    page->CallbackLoad(true, Parse(entries), Json::Value(), nullptr);
    page->SelectCategory(category);
    grid->addWidget(window, row, 1);
    // Changing the parent hides a widget in Qt, so it has to be shown again explicitly.
    window->setVisible(true);
    return page;
}

QWidget *SettingsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // The store is not private to this page. It is filled ahead of the three windows so that they
    // find both services on while they build their categories.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("CRV-920"));
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    LiveviewAlertSettingsWidget *edit =
        SettingsWindow(page, grid, 0, QStringLiteral("Edit mode, all alerts,\nanalytics type hidden,\n"
                                                     "a box and a category\nunder the pointer"),
                       kEntries, LiveviewAlertSettingsWidget::kCategAll);
    // Row 2 is counted in the source model here, but in the filter model in the timer below, so
    // the two indexes need not mean the same entry.
    edit->GetModel()->setData(edit->GetModel()->index(2, 1), true);
    LiveviewAlertSettingsWidget *preview =
        SettingsWindow(page, grid, 1, QStringLiteral("Preview"), kEntries, LiveviewAlertSettingsWidget::kCategAll);
    preview->GetPreviewButton()->setChecked(true);
    // The single entry is unchecked while the category asks for enabled alerts, so no row is left
    // to list.
    SettingsWindow(page, grid, 2, QStringLiteral("Empty: nothing switched on"),
                   R"([{"camIdOnHost":2,"eventId":0,"checked":false,"camName":"Parking Lot","camStatus":1,"crvId":0,"deleted":false,"enabled":true}])",
                   LiveviewAlertSettingsWidget::kCategEnabled);
    // The pointer on Audio Detection's box and over the "I/O module" entry, once laid out.
    QTimer::singleShot(0, edit, [edit] {
        // edit is also the timer's context object: if it is destroyed first, Qt drops the call and
        // the captured pointer is not used.
        BorvTable *table = edit->GetTable();
        const QModelIndex audio = edit->GetFilterModel()->index(2, 1);
        const QPoint box = table->visualRect(audio).center();
        // visualRect answers in viewport coordinates, hence the viewport as receiver. With no
        // button held the move is a hover and not a drag, and sendEvent delivers it before
        // returning, so the event can live on the stack.
        QMouseEvent move(QEvent::MouseMove, box, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &move);
        CategoryButton *io = edit->GetCategoryBar()->GetButton(16);
        // The attribute makes underMouse() true without a real pointer, but no enter event comes
        // with it, hence the explicit repaint. The 16 equals the devType of "Lobby IO" in
        // kEntries.
        io->setAttribute(Qt::WA_UnderMouse);
        edit->GetCategoryBar()->update();
        table->viewport()->update();
    });
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// The colours depend on the seed alone: seed 1 gives hue 53 at the top and 83 at the bottom, seed
// 5 gives 265 and 295. The remainder keeps larger seeds in the hue range, so 371 for seed 7
// becomes 11.
QPixmap Snapshot(int seed)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 80, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 53 + 30) % 360, 150, 90));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(20, 70, 60, 50), QColor(70, 70, 80));
    painter.fillRect(QRect(100, 50, 50, 70), QColor(100, 85, 70));
    painter.end();
    return QPixmap::fromImage(image);
}

// The seed picks the thumbnail and also ends the time: seed 3 reads "Today 10:43", while seed 0
// reads "Today 10:40" and sets no thumbnail. Keep it to one digit, or the text stops looking like
// a time.
QStandardItem *Card(const QString &name, int devType, int seed, bool recording, bool locked, bool playable)
{
    auto *item = new QStandardItem;
    if (seed > 0) {
        item->setData(Snapshot(seed), Qt::DecorationRole);
    }
    item->setData(devType, 257);
    item->setData(name, 269);
    item->setData(locked, 283);
    item->setData(recording, 284);
    item->setData(playable, 288);
    item->setData(QStringLiteral("Today 10:4%1").arg(seed), 289);
    item->setData(devType == 16 ? QStringLiteral("External Digital Input")
                                : devType == 256 ? QStringLiteral("New transaction received")
                                                 : QStringLiteral("Motion Detection\nAudio Detection"),
                  298);
    return item;
}

QWidget *CardsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *model = new QStandardItemModel(page);
    model->appendRow(Card(QStringLiteral("Lobby (hovered)"), 1, 1, false, false, true));
    model->appendRow(Card(QStringLiteral("Parking Lot (selected)"), 1, 2, false, false, true));
    model->appendRow(Card(QStringLiteral("Vault (highlighted)"), 1, 3, false, false, true));
    model->appendRow(Card(QStringLiteral("Hall (recording)"), 1, 4, true, true, true));
    auto *model2 = new QStandardItemModel(page);
    model2->appendRow(Card(QStringLiteral("Yard (locked)"), 1, 5, false, true, true));
    model2->appendRow(Card(QStringLiteral("Gate (nothing to play)"), 1, 0, false, false, false));
    model2->appendRow(Card(QStringLiteral("Lobby IO"), 16, 0, false, false, false));
    model2->appendRow(Card(QStringLiteral("Till 1"), 256, 0, false, false, false));
    int column = 0;
    for (QStandardItemModel *rows : {model, model2}) {
        auto *view = new AlertListView(page);
        auto *delegate = new AlertListDelegate(view);
        view->setItemDelegate(delegate);
        view->setModel(rows);
        view->setFixedSize(200, 4 * 180 + 2);
        QObject::connect(delegate, &AlertListDelegate::SigCursorStyle, view, &AlertListView::SlotCursorStyle);
        if (rows == model) {
            // The selection model comes with setModel, so this cannot move above that call.
            // Selection, highlight and hover go to rows 1, 2 and 0 to keep the three looks apart.
            view->selectionModel()->select(rows->index(1, 0), QItemSelectionModel::Select);
            delegate->SetHighlightIndex(rows->index(2, 0));
            QTimer::singleShot(0, view, [view] {
                // The button's place is derived from the card through the delegate's own static
                // functions, so the hover follows a change of the card layout.
                const QRect card = view->visualRect(view->model()->index(0, 0));
                const QPoint play =
                    AlertListDelegate::GetPlayBtnRectToThumbnail(AlertListDelegate::GetThumbnailRect(card).topLeft())
                        .center();
                QMouseEvent move(QEvent::MouseMove, play, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(view->viewport(), &move);
            });
        }
        grid->addWidget(view, 0, column++, Qt::AlignTop);
    }
    // column is 2 by now, an empty column that takes the spare width and keeps both lists to the
    // left.
    grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// Namespace-scope objects are constructed before the application object exists, when no widget may
// be created, so they take the builder's address instead of a finished page.
const GallerySection kSettings(QStringLiteral("Alert settings"), &SettingsPage);
const GallerySection kCards(QStringLiteral("Alert list"), &CardsPage);

}  // namespace AlertSettingsSectionFile
