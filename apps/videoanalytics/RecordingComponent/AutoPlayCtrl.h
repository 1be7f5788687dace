#pragma once
// Starts the first recording of the first play list that has any, in the order the lists were
// added: its row 0 becomes the current row and is played as its play button would. GUI thread
// only.

#include <QList>
#include <QObject>
#include <QPointer>

class RecordingPlayList;

class AutoPlayCtrl : public QObject
{
    Q_OBJECT
public:
    explicit AutoPlayCtrl(QObject *parent);

    void AddPlayList(RecordingPlayList *playList);
    // The list started, or null when every list is empty.
    RecordingPlayList *Execute();

private:
    QList<QPointer<RecordingPlayList>> m_playLists;
};
