/*
 * Adapts the camera group picker to speakers: records are converted to BorvDevInfo on their way
 * into the chosen list and converted back when it is read. Chosen rows get a sort value made from
 * the owning server's id. A note laid over the source tree follows the tree's support mask, which
 * is checked when the widget is shown, and follows the tree's size through an event filter.
 */
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"

#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QTreeWidgetItem>

#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/camera/picker/SelectedCamRoles.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "store/BorvDevInfo.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/srctree/BorvSrcListWidget.h"

IpSpeakerSelectWidget::IpSpeakerSelectWidget(QWidget *parent, SRC_LIST_MODE mode)
    : CamGroupCamSelectWidget(parent, mode)
{
    GetSelectedCamListWidget()->SetAutoSortEnable(true, SELECTED_CAM_ROLE_SORT_VALUE);
    BorvSrcTreeWidget *tree = GetCamSrcListWidget()->GetTree();
    m_serviceNote = new BorvListEmptyPanel(tree);
    // Mouse events pass through the note to the tree beneath it.
    m_serviceNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_serviceNote->SetText(StrTable::LoadStr(StrTable::camera_speaker_app_disabled));
    m_serviceNote->hide();
    // Installed once the note exists, because eventFilter uses m_serviceNote without a null check.
    tree->installEventFilter(this);
}

void IpSpeakerSelectWidget::UpdateServiceNote()
{
    BorvSrcTreeWidget *tree = GetCamSrcListWidget()->GetTree();
    // The tree drops speakers from what it supports while the service is off.
    const bool off = (tree->GetSupportMask() & BorvSrcTreeWidget::SUPPORT_SPEAKER) == 0;
    m_serviceNote->resize(tree->size());
    m_serviceNote->setVisible(off);
    if (off) {
        m_serviceNote->raise();
    }
}

void IpSpeakerSelectWidget::showEvent(QShowEvent *event)
{
    CamGroupCamSelectWidget::showEvent(event);
    UpdateServiceNote();
}

bool IpSpeakerSelectWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == GetCamSrcListWidget()->GetTree()) {
        // The note is a bare child of the tree, placed in no layout here, so its size is set by
        // hand. The event itself is not consumed but passed on to the base class.
        m_serviceNote->resize(GetCamSrcListWidget()->GetTree()->size());
    }
    return CamGroupCamSelectWidget::eventFilter(watched, event);
}

QString IpSpeakerSelectWidget::GetSortValue(QTreeWidgetItem *item)
{
    // The fixed width makes text order equal number order: server 2 gives 00000002 and sorts
    // before 00000010, whereas "10" would sort before "2". A null item gets the value of server 0.
    return IpSpeakerGrpRules::SortValue(item ? item->text(2).toInt() : 0);
}

void IpSpeakerSelectWidget::InsertSpeakerToSelectedList(const BorvIpSpeakerInfo &speaker)
{
    // Only these four fields cross over, so anything else in the speaker record is lost to the
    // chosen list.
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

// Works from the chosen list as it stands at the call, so that list has to be filled first;
// otherwise this group's own speakers would be hidden along with those of other groups. Server id
// and speaker id together form the key.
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
        // Fields other than the four set here keep their defaults; a caller that needs the paired
        // camera, for instance, cannot take it from this list.
        BorvIpSpeakerInfo speaker;
        speaker.id = device.id;
        speaker.idOnRec = device.idOnRec;
        speaker.ownerCrvId = device.crvId;
        speaker.name = device.name;
        speakers.append(speaker);
    }
    return speakers;
}
