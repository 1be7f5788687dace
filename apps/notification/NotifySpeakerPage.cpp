/*
 * Turns the speaker list held in GlobalStore into grid rows when the page is first entered, with
 * no request to wait for. InitializePage makes one record per speaker, and the icon, tooltip and
 * text overrides later work from a record's type and status alone.
 */
#include "apps/notification/NotifySpeakerPage.h"

#include <QPixmap>

#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifyUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"

NotifySpeakerPage::NotifySpeakerPage(int serverId, QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_speakers, StrTable::ip_speaker_ip_speaker, 17, {15},
                            parent),
      m_serverId(serverId)
{
}

void NotifySpeakerPage::InitializePage()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const QList<BorvIpSpeakerInfo> speakers =
        m_serverId != 0 ? sources->GetServSrcInfo(m_serverId).speakers : sources->GetAllIpSpeakerInfo();
    // Keyed by grouping id, so map.values() returns the records group by group in ascending id
    // order.
    QMultiMap<int, NotifyBatchEditInfo> map;
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        NotifyBatchEditInfo record;
        record.type = 15;
        // With server id 3, a speaker with idOnRec 7, id 52 and owner 3 becomes id 7 in group 0;
        // with server id 0 it becomes id 52 in group 3.
        record.id = m_serverId != 0 ? speaker.idOnRec : speaker.id;
        record.groupingId = m_serverId != 0 ? 0 : speaker.ownerCrvId;
        record.name = speaker.name;
        record.status = speaker.status;
        map.insert(record.groupingId, record);
    }
    // Has to come before SetRecords, which takes the map's values as they are at that moment.
    AddAllRows(map, 17, StrTable::LoadStr(StrTable::privilege_all_speakers));
    SetRecords(map.values());
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifySpeakerPage::ValidatePage()
{
    return ValidateSelection(!GetSelectedSpeakerIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_INVALID);
}

QPixmap NotifySpeakerPage::Icon(const NotifyBatchEditInfo &record) const
{
    if (record.type == 17) {
        return QPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM));
    }
    return QPixmap(SpeakerUtils::GetSpeakerTreeIconPath(record.status));
}

QString NotifySpeakerPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    // The tooltip helper is given a device status, so the speaker status is converted first;
    // StatusText passes it on unconverted.
    return NotifyUtils::GetIconToolTip(record.type, SpeakerUtils::SpeakerStatus2DeviceStatus(record.status), 1);
}

QString NotifySpeakerPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::SpeakerStatusToString(record.status);
}
