// Gallery sections of the live-view alert window's history and advanced pages. "Alert history":
// the history page with rows viewed, locked and still recording, its condition bar holding an
// applied filter, and beside it a history page with its filter panel open. "Alert advanced settings": the advanced
// page with an invalid recording-days field (kept longer than the logs), and the same page as
// the central-management window shows it, without the reminder group. Nothing is loaded from a
// server: the pages are filled as their replies would fill them.
#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertHistoryFilter.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/window/BorvBaseWindow.h"

namespace AlertHistorySectionFile {

std::string Snapshot(int hue)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 120, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(20, 40, 50, 40), QColor::fromHsv((hue + 180) % 360, 160, 120));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

RecordPtrList Records()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    struct Row
    {
        int id;
        const char *camera;
        int event;
        bool viewed;
        bool locked;
        bool recording;
    };
    const Row rows[] = {{109, "Lobby", 0, false, false, true}, {108, "Parking Lot", 1, true, false, false},
                        {107, "Loading Dock", 2, false, true, false}, {106, "Lobby", 14, true, true, false},
                        {105, "Parking Lot", 3, false, false, false}};
    RecordPtrList list;
    int i = 0;
    for (const Row &row : rows) {
        QSharedPointer<Record> record(new Record);
        Json::Value &rec = record->data;
        rec["id"] = row.id;
        rec["devType"] = 1;
        rec["crvId"] = 0;
        rec["cameraId"] = i + 1;
        rec["camera_name"] = row.camera;
        QString flags(80, QLatin1Char('0'));
        flags[row.event] = QLatin1Char('1');
        rec["event_type"] = flags.toStdString();
        rec["startTime"] = Json::Int64(now - 600 * (i + 1));
        rec["stopTime"] = Json::Int64(now - 600 * (i + 1) + 25 + 7 * i);
        rec["eventSize"] = 2.4 + i;
        rec["blViewed"] = row.viewed;
        rec["archived"] = row.locked;
        rec["recording"] = row.recording;
        rec["snapshot_medium"] = Snapshot(40 * i);
        list << record;
        ++i;
    }
    return list;
}

QWidget *Framed(QWidget *parent, const QString &title, QWidget *content, const QSize &size)
{
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    window->setParent(parent);
    window->SetTitle(title);
    window->setFixedSize(size);
    content->setParent(window->GetContent());
    window->AddContent(content);
    window->setVisible(true);
    return window;
}

QWidget *HistoryPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *history = new LiveviewAlertHistoryWidget(nullptr);
    history->SlotEventLoadDone(nullptr, Records());
    history->GetView()->setCurrentIndex(history->GetModel()->index(1, 0));
    LiveviewAlertHistoryFilter *filter = history->GetFilter();
    // The panel's OK applies the filter; the page would reload, which the gallery leaves out.
    QObject::disconnect(filter, nullptr, history, nullptr);
    filter->GetFilterCheckbox(filter->GetLockField())->setChecked(true);
    filter->GetLockField()->setCurrentIndex(1);
    filter->SlotProcFilter();
    history->GetConditionBar()->show();
    history->GetConditionBar()->SetResultNumber(5);
    QTimer::singleShot(0, history, [history, filter] { filter->SetConditionButtons(history->GetConditionBar()); });
    grid->addWidget(Framed(page, QStringLiteral("Alert Management - Alert desk"), history, QSize(720, 620)), 0, 0,
                    Qt::AlignTop);

    // The filter panel open, as its button drops it, on a second history page. The panel lies in
    // the top window of its button; here that is the gallery's, so it is put in the page's
    // window to be in the picture.
    auto *frame = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    frame->setParent(page);
    frame->SetTitle(QStringLiteral("Alert Management"));
    frame->setFixedSize(760, 620);
    auto *second = new LiveviewAlertHistoryWidget(frame->GetContent());
    frame->AddContent(second);
    second->SlotEventLoadDone(nullptr, Records());
    BorvSrcInfo host(QStringLiteral("Lobby NVR"));
    host.kind = BorvSrcInfo::KIND_HOST;
    host.id = 0;
    for (const char *name : {"Lobby", "Parking Lot", "Loading Dock"}) {
        BorvDevInfo camera{QString::fromLatin1(name)};
        camera.id = host.cameras.size() + 1;
        host.cameras << camera;
    }
    second->GetFilter()->SetSourceData({host});
    second->GetFilter()->Reset();
    frame->setVisible(true);
    grid->addWidget(frame, 0, 1, Qt::AlignTop);
    QTimer::singleShot(0, second, [second, frame] {
        second->GetFilter()->setParent(frame);
        second->GetButton(QStringLiteral("filter"))->setChecked(true);
        second->GetFilter()->AdjustPos();
    });
    return page;
}

LiveviewAlertAdvancedWidget *AdvancedPage(const char *reply)
{
    auto *page = new LiveviewAlertAdvancedWidget(nullptr);
    Json::Value data;
    VTRYJson::Parse(reply, data);
    // As a load reply fills it: through the page's own slots.
    QMetaObject::invokeMethod(page, "SlotUpdatePopupUi");
    page->GetCheckBox("emap")->setChecked(JsonIn(data, "enableEmapTraversing", false));
    page->GetCheckBox("beep")->setChecked(true);
    page->GetChoice("beepDuration")->setCurrentIndex(2);
    page->GetCheckBox("icon")->setChecked(true);
    page->GetCheckBox("frame")->setChecked(true);
    page->GetChoice("frameType")->setCurrentIndex(1);
    page->GetCheckBox("popup")->setChecked(true);
    page->GetChoice("popupCount")->setCurrentIndex(2);
    page->GetField("logDays")->setText(QString::number(JsonIn(data, "logRotDay", 30)));
    page->GetField("recDays")->setText(QString::number(JsonIn(data, "recRotDay", 14)));
    page->GetCheckBox("size")->setChecked(JsonIn(data, "blRecRotBySize", false));
    page->GetField("sizeLimit")->setText(QString::number(JsonIn(data, "recRotSize", 100)));
    page->CommitChange();
    return page;
}

QWidget *AdvancedSettingsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    LiveviewAlertAdvancedWidget *invalid = AdvancedPage(R"({"logRotDay":10,"recRotDay":30})");
    grid->addWidget(Framed(page, QStringLiteral("Alert Management - Advanced"), invalid, QSize(780, 640)), 0, 0,
                    Qt::AlignTop);
    emit invalid->GetField("recDays")->editingFinished();
    LiveviewAlertAdvancedWidget *managed =
        AdvancedPage(R"({"enableEmapTraversing":true,"logRotDay":90,"recRotDay":60,"blRecRotBySize":true,"recRotSize":250})");
    managed->HideAlertReminderFldSet();
    grid->addWidget(Framed(page, QStringLiteral("Lobby NVR - Live View Settings"), managed, QSize(750, 450)), 0, 1,
                    Qt::AlignTop);
    return page;
}

}  // namespace AlertHistorySectionFile

static const GallerySection kAlertHistory(QStringLiteral("Alert history"), &AlertHistorySectionFile::HistoryPage);
static const GallerySection kAlertAdvanced(QStringLiteral("Alert advanced settings"),
                                           &AlertHistorySectionFile::AdvancedSettingsPage);
