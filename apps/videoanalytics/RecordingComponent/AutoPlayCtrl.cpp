/*
 * Goes through weakly held play lists in the order they were added and starts the first one with
 * rows, skipping a list deleted meanwhile.
 */
#include "apps/videoanalytics/RecordingComponent/AutoPlayCtrl.h"

#include <QStandardItemModel>

#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "widget/itemview/BorvListView.h"

AutoPlayCtrl::AutoPlayCtrl(QObject *parent) : QObject(parent)
{
}

void AutoPlayCtrl::AddPlayList(RecordingPlayList *playList)
{
    m_playLists.append(playList);
}

RecordingPlayList *AutoPlayCtrl::Execute()
{
    for (const QPointer<RecordingPlayList> &playList : m_playLists) {
        if (!playList || playList->GetBaseModel()->rowCount() == 0) {
            continue;
        }
        const QModelIndex first = playList->GetBaseModel()->index(0, 0);
        // Set before the signal, so a handler of SigPlay finds the list already on that row.
        playList->GetListView()->setCurrentIndex(first);
        emit playList->GetListView()->SigPlay(first);
        return playList;
    }
    return nullptr;
}
