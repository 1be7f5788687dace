// The apps gallery's speaker group rows: a group paired with a normal camera whose snapshot
// arrived, one whose snapshot has not come yet, one paired with a disconnected camera, one whose
// camera was removed, one without a camera and without a description, one with a long name and
// description; and the empty group list's hint with the add link and without it.

#include <QStandardItemModel>

#include <json/json.h>

#include "GallerySection.h"
#include "IpSpeakerGalleryRows.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvListView.h"

namespace IpSpeakerGroupSectionFile {

const char *kGroups = R"({"ipSpeakerGrps": [
  {"id": 1, "name": "Warehouse", "description": "Loading bays and the gate", "pairedCamId": 911},
  {"id": 2, "name": "Front desk", "description": "Snapshot on its way", "pairedCamId": 911},
  {"id": 3, "name": "Dock", "description": "Its camera is disconnected", "pairedCamId": 912},
  {"id": 4, "name": "Old yard", "description": "Its camera was removed", "pairedCamId": 999},
  {"id": 5, "name": "Halls", "description": "", "pairedCamId": 0},
  {"id": 6, "name": "A group with a name far longer than its row has room for, cut with an ellipsis",
   "description": "And a description that runs on well past the right-hand side of the row it sits in, cut too",
   "pairedCamId": 0}]})";

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    QList<BorvIpSpeakerGrpInfo> groups;
    IpSpeakerGrpRules::ReadGroups(IpSpeakerGalleryRows::Parse(kGroups), &groups);
    for (const BorvIpSpeakerGrpInfo &group : qAsConst(groups)) {
        auto *item = new QStandardItem;
        IpSpeakerGrpRules::FillItem(item, group);
        model->appendRow(item);
    }
    // The first row's snapshot arrived; the disconnected camera's too, but it is not shown.
    const QPixmap snapshot = IpSpeakerGalleryRows::Snapshot(QColor(60, 90, 130), QRect(15, 40, 70, 40),
                                                            QColor(210, 180, 90), QRect(100, 15, 45, 45),
                                                            QColor(90, 170, 110));
    model->setData(model->index(0, 0), snapshot, IPSPK_GRP_ROLE_SNAPSHOT);
    model->setData(model->index(2, 0), snapshot, IPSPK_GRP_ROLE_SNAPSHOT);
    return model;
}

QWidget *GroupPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // The paired cameras: 911 normal, 912 disconnected.
    IpSpeakerGalleryRows::SetCameras(911, "Warehouse camera", 912, "Dock camera");
    const IpSpeakerGalleryRows::Page page{
        QStringLiteral("Snapshot, snapshot to come, camera disconnected, camera removed, no camera, long texts"),
        6 * 64 + 8,
        IpSpeakerGrpRules::HintTextFor(true),
        QStringLiteral("No group, manager"),
        IpSpeakerGrpRules::HintTextFor(false),
        QStringLiteral("No group, not a manager")};
    return IpSpeakerGalleryRows::MakePage(parent, page, [](BorvListView *list) {
        auto *delegate = new IpSpeakerGrpListDelegate(list);
        delegate->SetIconBorderVisible(true);
        list->setModel(Rows(list));
        list->SetItemDelegate(delegate);
    });
}

}  // namespace IpSpeakerGroupSectionFile

static const GallerySection kIpSpeakerGroups(QStringLiteral("IP speaker groups"),
                                             &IpSpeakerGroupSectionFile::GroupPage);
