#pragma once
// The group editor's two-list speaker picker: the source tree in IP-speaker mode on the left,
// the chosen speakers on the right, sorted by their server id (the first row, of the lowest
// server id, becomes the group's leading speaker). A chosen speaker is hidden in the tree; so is
// every speaker that belongs to another group (FilterGroupedSpeakers), for good: a speaker plays
// in one group only. A speaker of this group taken out of the chosen list comes back to the tree.
// While the IP speaker service is off the tree offers no speaker, and says why over it. GUI
// thread only.

#include <QList>

#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "store/BorvIpSpeakerInfo.h"

class BorvListEmptyPanel;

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
    // The words over the tree while the speaker service is off.
    BorvListEmptyPanel *GetServiceNote() const { return m_serviceNote; }
    // Shows the words while the tree offers no speaker for the service being off.
    void UpdateServiceNote();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BorvListEmptyPanel *m_serviceNote = nullptr;
};
