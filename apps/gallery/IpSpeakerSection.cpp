// The apps gallery's IP speaker list rows: a row in every status a speaker shows (normal paired
// with a camera whose snapshot arrived, normal paired with a disconnected camera, normal without
// a camera, disabled, disconnected, others, 4, activating, 6, stopping, unrecognized, server
// disconnected, the second disconnected state), one per status flag (deleting, activating,
// disabling, configuring, starting), one with a long name, two expanded with their model and
// audio format; and the empty list's hint with the add link and without it.

#include <QStandardItemModel>

#include <json/json.h>

#include "GallerySection.h"
#include "IpSpeakerGalleryRows.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvListView.h"

namespace IpSpeakerSectionFile {

const char *kSpeakers = R"([
  {"id": 1, "name": "Lobby speaker", "status": 0, "enabled": true, "hostname": "127.0.0.41", "port": 80,
   "pairedCamEnabled": true, "pairedCamId": 901, "model": "SX-10", "audioType": 1},
  {"id": 2, "name": "Dock speaker", "status": 0, "enabled": true, "hostname": "127.0.0.42", "port": 80,
   "pairedCamEnabled": true, "pairedCamId": 902, "model": "SX-20", "audioType": 3},
  {"id": 3, "name": "Yard speaker", "status": 0, "enabled": true, "hostname": "127.0.0.43", "port": 8080,
   "model": "AC-2", "audioType": 2, "ownerCrvId": 5},
  {"id": 4, "name": "Hall speaker", "status": 1, "enabled": false, "hostname": "127.0.0.44", "port": 80},
  {"id": 5, "name": "Stair speaker", "status": 2, "enabled": true, "hostname": "127.0.0.45", "port": 80},
  {"id": 6, "name": "Roof speaker", "status": 3, "enabled": true, "hostname": "127.0.0.46", "port": 80},
  {"id": 7, "name": "Shed speaker", "status": 4, "enabled": true, "hostname": "127.0.0.47", "port": 80},
  {"id": 8, "name": "Gate speaker", "status": 5, "enabled": true, "hostname": "127.0.0.48", "port": 80},
  {"id": 9, "name": "Hall B speaker", "status": 6, "enabled": true, "hostname": "127.0.0.49", "port": 80},
  {"id": 10, "name": "Garage speaker", "status": 8, "enabled": true, "hostname": "127.0.0.50", "port": 80},
  {"id": 11, "name": "Canteen speaker", "status": 9, "enabled": true, "hostname": "127.0.0.51", "port": 80},
  {"id": 12, "name": "Warehouse speaker", "status": 10, "enabled": true, "hostname": "127.0.0.52", "port": 80,
   "ownerCrvId": 3},
  {"id": 13, "name": "Yard B speaker", "status": 11, "enabled": true, "hostname": "127.0.0.53", "port": 80},
  {"id": 14, "name": "Deleting speaker", "status": 0, "statusFlags": 16, "enabled": true, "hostname": "127.0.0.54",
   "port": 80},
  {"id": 15, "name": "Activating speaker", "status": 1, "statusFlags": 4, "hostname": "127.0.0.55", "port": 80},
  {"id": 16, "name": "Disabling speaker", "status": 0, "statusFlags": 2, "enabled": true, "hostname": "127.0.0.56",
   "port": 80},
  {"id": 17, "name": "Configuring speaker", "status": 0, "statusFlags": 32, "enabled": true,
   "hostname": "127.0.0.57", "port": 80},
  {"id": 18, "name": "Starting speaker", "status": 0, "statusFlags": 8, "enabled": true, "hostname": "127.0.0.58",
   "port": 80},
  {"id": 19, "name": "A speaker with a name far longer than its row has room for, cut with an ellipsis",
   "status": 2, "enabled": true, "hostname": "speaker-with-a-long-host-name.local", "port": 80}
])";

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (const Json::Value &record : IpSpeakerGalleryRows::Parse(kSpeakers)) {
        auto *item = new QStandardItem;
        IpSpeakerRules::FillItem(item, record);
        item->setData(QPixmap(), IPSPK_ROLE_SNAPSHOT);
        model->appendRow(item);
    }
    // A snapshot as the list keeps it: a picture of the row's icon size.
    const QPixmap snapshot = IpSpeakerGalleryRows::Snapshot(QColor(40, 110, 90), QRect(20, 50, 60, 30),
                                                            QColor(230, 200, 80), QRect(100, 20, 40, 40),
                                                            QColor(200, 70, 60));
    model->setData(model->index(0, 0), snapshot, IPSPK_ROLE_SNAPSHOT);
    // The second row's camera is disconnected: its snapshot is not shown.
    model->setData(model->index(1, 0), snapshot, IPSPK_ROLE_SNAPSHOT);
    model->setData(model->index(0, 0), true, IPSPK_ROLE_EXPANDED);
    model->setData(model->index(2, 0), true, IPSPK_ROLE_EXPANDED);
    return model;
}

QWidget *IpSpeakerPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // The paired cameras: 901 normal, 902 disconnected.
    IpSpeakerGalleryRows::SetCameras(901, "Lobby camera", 902, "Dock camera");
    const IpSpeakerGalleryRows::Page page{QStringLiteral("Every status and flag; rows 1 and 3 open"),
                                          19 * 64 + 2 * IpSpeakerListDelegate::kExpandedExtra + 8,
                                          IpSpeakerListWidget::HintTextFor(true),
                                          QStringLiteral("No speaker, may add"),
                                          IpSpeakerListWidget::HintTextFor(false),
                                          QStringLiteral("No speaker, may not add")};
    return IpSpeakerGalleryRows::MakePage(parent, page, [](BorvListView *list) {
        auto *delegate = new IpSpeakerListDelegate(list);
        delegate->SetIconBorderVisible(false);
        list->setModel(Rows(list));
        list->SetItemDelegate(delegate);
    });
}

}  // namespace IpSpeakerSectionFile

static const GallerySection kIpSpeakers(QStringLiteral("IP speakers"), &IpSpeakerSectionFile::IpSpeakerPage);
