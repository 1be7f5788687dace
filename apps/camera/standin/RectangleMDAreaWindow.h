#pragma once
// Stand-in: the least editor of a camera's own rectangular motion detection areas, until that
// editor replaces it with these names. It keeps the camera and the MDParam record and shows the
// snapshot it is given; it saves nothing. GUI thread.

#include <json/json.h>

#include <QImage>

#include "widget/BorvBaseWindow.h"

class QLabel;

class RectangleMDAreaWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    RectangleMDAreaWindow(const int &camId, const Json::Value &mdParam);

    int GetCamId() const { return m_camId; }
    const Json::Value &GetParam() const { return m_param; }
    bool HasSnapshot() const { return m_snapshotOk; }

public slots:
    void SlotSetSnapshotImg(bool blSuccess, const QImage &image);

private:
    int m_camId;
    Json::Value m_param;
    bool m_snapshotOk = false;
    QLabel *m_picture = nullptr;
};
