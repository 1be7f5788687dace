#pragma once
// The stream path window of one camera of the camera list: the camera's shared stream addresses
// (HTTP for MJPEG and MXPEG cameras; RTSP, RTSP over HTTP and, with multicast, the multicast
// address for the others), each with a copy button, and how long such an address stays valid
// ("1 hour" or "forever"), which OK saves. The camera list opens it, modal over itself, only for
// a user with manager rights.
//
// Contract:
// - Construction reads the camera row (id, multicast, name, video format), fixes the size to one,
//   two or three address areas, masks the window and starts two loads: the addresses
//   ("GetStmUrlPath") and the camera's details (CamInfo). The page is filled when both have
//   reported, in either order; a failed address load leaves it empty ("The operation failed.").
// - OK with the validity unchanged closes; changed, it sends "Save" and, on success, closes. A
//   failed save shows the server's error text or, without one, the generic failure text, and
//   keeps the window and the user's choice.
// - Cancel and the header's close button ask first when the validity was changed.
// - The addresses carry access tokens: they are never written to the journal.
// - Deleted when closed; a pending address request is aborted, a pending save's reply dropped.
// GUI thread only.

#include <QModelIndex>
#include <QSharedPointer>
#include <QString>

#include <memory>

#include <json/forwards.h>

#include "widget/window/BorvWindow.h"

class BorvComboBox;
class CamInfo;
class Destructible;
class StreamPathPage;

class CamListStreamPathWin : public BorvWindow
{
    Q_OBJECT
public:
    // Items of the validity box, saved as "rtspPathTimeout".
    enum PATH_TIMEOUT : int
    {
        PATH_TIMEOUT_ONE_HOUR = 0,
        PATH_TIMEOUT_FOREVER = 1,
    };

    explicit CamListStreamPathWin(const QModelIndex &index);
    ~CamListStreamPathWin() override;

    int GetCamId() const { return m_camId; }
    StreamPathPage *GetPage() const { return m_page; }
    BorvComboBox *GetDurationBox() const { return m_duration; }

    void LoadStramPathDataBack(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void SaveDoneBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

public slots:
    void SlotSaveDuration();
    void SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg);
    void SlotConfirmClose();

private:
    void InitUi();
    void LoadStreamPath();
    void TryFillPage();
    void Unmask();

    int m_pathReqId = 0;
    int m_camId = 0;
    bool m_multicast = false;
    bool m_pathsLoaded = false;
    bool m_detailsLoaded = false;
    QString m_camName;
    QString m_videoFormat;
    CamInfo *m_camInfo = nullptr;
    StreamPathPage *m_page = nullptr;
    BorvComboBox *m_duration = nullptr;
    std::unique_ptr<Json::Value> m_pathData;
};
