#pragma once
// Stand-in: the least editor of the server-side motion detection grid, until the grid editor
// replaces it with these names. It shows the snapshot it is given behind the grid of the region
// and changes nothing (it never saves, so SigSave is not emitted). GUI thread.

#include <QImage>
#include <QString>

#include "widget/BorvBaseWindow.h"

class MDAreaSelectMask;
class QLabel;

class MDAreaEditWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    MDAreaEditWindow(int serverId, int camId, const QString &region);

    int GetServerId() const { return m_serverId; }
    int GetCamId() const { return m_camId; }
    const QString &GetRegion() const { return m_region; }
    bool HasSnapshot() const { return m_snapshotOk; }
    QImage GetSnapshot() const { return m_snapshot; }

signals:
    void SigSave(QString strRegion);

public slots:
    void SlotSetSnapshotImg(bool blSuccess, const QImage &image);

private:
    int m_serverId;
    int m_camId;
    QString m_region;
    bool m_snapshotOk = false;
    QImage m_snapshot;
    QLabel *m_picture = nullptr;
    MDAreaSelectMask *m_mask = nullptr;
};
