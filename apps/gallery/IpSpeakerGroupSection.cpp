// The apps gallery's speaker group rows: a group paired with a normal camera whose snapshot
// arrived, one whose snapshot has not come yet, one paired with a disconnected camera, one whose
// camera was removed, one without a camera and without a description, one with a long name and
// description; and the empty group list's hint with the add link and without it.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"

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

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The paired cameras: 911 normal, 912 disconnected.
void SetCameras()
{
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras": [
        {"id": 911, "name": "Warehouse camera", "camStatus": 1, "isStatusUnrecognized": false},
        {"id": 912, "name": "Dock camera", "camStatus": 3, "isStatusUnrecognized": false}]})"),
                                             false);
}

QPixmap Snapshot()
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor(60, 90, 130));
    QPainter painter(&image);
    painter.fillRect(QRect(15, 40, 70, 40), QColor(210, 180, 90));
    painter.fillRect(QRect(100, 15, 45, 45), QColor(90, 170, 110));
    return QPixmap::fromImage(image);
}

QStandardItemModel *Rows(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    QList<BorvIpSpeakerGrpInfo> groups;
    IpSpeakerGrpRules::ReadGroups(Parse(kGroups), &groups);
    for (const BorvIpSpeakerGrpInfo &group : qAsConst(groups)) {
        auto *item = new QStandardItem;
        IpSpeakerGrpRules::FillItem(item, group);
        model->appendRow(item);
    }
    // The first row's snapshot arrived; the disconnected camera's too, but it is not shown.
    model->setData(model->index(0, 0), Snapshot(), IPSPK_GRP_ROLE_SNAPSHOT);
    model->setData(model->index(2, 0), Snapshot(), IPSPK_GRP_ROLE_SNAPSHOT);
    return model;
}

QWidget *Hint(QWidget *parent, bool manager)
{
    auto *hint = new BorvHintPanel(parent);
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    hint->SetText(IpSpeakerGrpRules::HintTextFor(manager));
    hint->setFixedSize(600, 200);
    return hint;
}

QWidget *GroupPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetCameras();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Snapshot, snapshot to come, camera disconnected, camera removed, "
                                                "no camera, long texts"),
                                 page));
    auto *list = new BorvListView(page);
    auto *delegate = new IpSpeakerGrpListDelegate(list);
    delegate->SetIconBorderVisible(true);
    list->setModel(Rows(list));
    list->SetItemDelegate(delegate);
    list->setFixedSize(900, 6 * 64 + 8);
    column->addWidget(list);
    column->addWidget(new QLabel(QStringLiteral("No group, manager"), page));
    column->addWidget(Hint(page, true));
    column->addWidget(new QLabel(QStringLiteral("No group, not a manager"), page));
    column->addWidget(Hint(page, false));
    column->addStretch(1);
    return page;
}

}  // namespace IpSpeakerGroupSectionFile

static const GallerySection kIpSpeakerGroups(QStringLiteral("IP speaker groups"),
                                             &IpSpeakerGroupSectionFile::GroupPage);
