#include "apps/ipspeaker/IpSpeakerSelectWidget.h"

#include <QSet>
#include <QTimer>
#include <QTreeWidgetItem>

#include "apps/camera/SelectedCamListWidget.h"
#include "apps/camera/SelectedCamRoles.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "store/BorvDevInfo.h"
#include "storeutil/SpeakerUtils.h"

IpSpeakerSelectWidget::IpSpeakerSelectWidget(QWidget *parent, SRC_LIST_MODE mode)
    : CamGroupCamSelectWidget(parent, mode)
{
    GetSelectedCamListWidget()->SetAutoSortEnable(true, SELECTED_CAM_ROLE_SORT_VALUE);
}

QString IpSpeakerSelectWidget::GetSortValue(QTreeWidgetItem *item)
{
    return IpSpeakerGrpRules::SortValue(item ? item->text(2).toInt() : 0);
}

void IpSpeakerSelectWidget::InsertSpeakerToSelectedList(const BorvIpSpeakerInfo &speaker)
{
    BorvDevInfo device;
    device.id = speaker.id;
    device.idOnRec = speaker.idOnRec;
    device.crvId = speaker.ownerCrvId;
    device.name = speaker.name;
    InsertToSelectedCamList(device, IpSpeakerGrpRules::SortValue(speaker.ownerCrvId));
}

void IpSpeakerSelectWidget::UpdateSelectedList(const QList<BorvIpSpeakerInfo> &speakers)
{
    ClearSelectedCamList();
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        InsertSpeakerToSelectedList(speaker);
    }
    QTimer::singleShot(0, this, &CamGroupCamSelectWidget::SlotSetCamSrcListFilter);
}

void IpSpeakerSelectWidget::FilterGroupedSpeakers()
{
    QSet<QString> chosen;
    for (const BorvIpSpeakerInfo &speaker : GetSelectedSpeakerList()) {
        chosen.insert(BorvDevInfo::GetUniqueIdString(speaker.ownerCrvId, speaker.id));
    }
    for (const BorvIpSpeakerInfo &speaker : SpeakerUtils::GetGroupedInfoList()) {
        if (!chosen.contains(BorvDevInfo::GetUniqueIdString(speaker.ownerCrvId, speaker.id))) {
            HideDevice(speaker.ownerCrvId, speaker.id);
        }
    }
}

QList<BorvIpSpeakerInfo> IpSpeakerSelectWidget::GetSelectedSpeakerList() const
{
    QList<BorvIpSpeakerInfo> speakers;
    for (const BorvDevInfo &device : GetSelectedCamList()) {
        BorvIpSpeakerInfo speaker;
        speaker.id = device.id;
        speaker.idOnRec = device.idOnRec;
        speaker.ownerCrvId = device.crvId;
        speaker.name = device.name;
        speakers.append(speaker);
    }
    return speakers;
}
