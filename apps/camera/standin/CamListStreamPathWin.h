#pragma once
// PLACEHOLDER: the stream path window of one camera row (the shared stream addresses, copied and
// given a validity). Replaced by the stream path window; until then an empty window titled
// "Share stream path" that keeps the camera id of the row it was made for. GUI thread only.

#include <QModelIndex>

#include "apps/camera/standin/CamPlaceholderWindow.h"

class CamListStreamPathWin : public CamPlaceholderWindow
{
    Q_OBJECT
public:
    explicit CamListStreamPathWin(const QModelIndex &index);
    int GetCamId() const { return m_camId; }

private:
    int m_camId = 0;
};
