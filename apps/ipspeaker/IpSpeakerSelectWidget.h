#pragma once
// The group editor's two-list speaker picker: the source tree in IP-speaker mode on the left,
// the chosen speakers on the right, sorted by their server id (the first row, of the lowest
// server id, becomes the group's leading speaker). A chosen speaker is hidden in the tree; so is
// every speaker that belongs to another group (FilterGroupedSpeakers), for good: a speaker plays
// in one group only. A speaker of this group taken out of the chosen list comes back to the tree.
// GUI thread only.

#include <QList>

#include "apps/camera/CamGroupCamSelectWidget.h"
#include "store/BorvIpSpeakerInfo.h"

class IpSpeakerSelectWidget : public CamGroupCamSelectWidget
{
    Q_OBJECT
public:
    IpSpeakerSelectWidget(QWidget *parent, SRC_LIST_MODE mode);

    // The tree row's server id (column 2) as 8 decimal digits.
    QString GetSortValue(QTreeWidgetItem *item) override;
    void InsertSpeakerToSelectedList(const BorvIpSpeakerInfo &speaker);
    // The chosen list becomes these speakers; the tree's filter follows on the next event-loop turn.
    void UpdateSelectedList(const QList<BorvIpSpeakerInfo> &speakers);
    // Hides every speaker of a group (the source list's grouped speakers) that is not chosen here.
    void FilterGroupedSpeakers();
    // The chosen speakers in row order: id, id on the recording server, server id and name.
    QList<BorvIpSpeakerInfo> GetSelectedSpeakerList() const;
};
