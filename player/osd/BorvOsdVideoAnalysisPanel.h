#pragma once
// The layer of a player's on-screen display that draws an analytics task over the video. Every
// OSD panel creates one; it owns five elements (people counting, regions, intrusion fence,
// object size, bounding boxes), kept in that order for painting, input, import, export and mode
// changes, and a queue of result frames that a 33 ms timer matches to the video.
//
// Modes: Import (or UpdateVAElementVisibility) picks the mode from the task's analyze type and
// whether it is edited: people counting 1/5, intrusion 2/6, the others 0/4. In an editing mode
// the panel takes the mouse and hands it to its visible elements (the first that takes a press
// gets the moves and the release alone) and live results stop; otherwise mouse events pass
// through to the widgets below.
//
// Results: live, StartWebSocket registers the panel for its (server, camera) with the analytics
// push channel; frames of its task that arrive while the player plays are queued in frame-id
// order (a frame older than the last queued one empties the queue; one older than what the video
// already reached is shown at once). Recorded, ImportResult hands the stored list, kept sorted
// and replayed on seeks. Each extraction takes the frame id of the video's presentation time
// (VAUtils::GetFrameId) and shows every result up to it; a jump back, or ahead by more than
// 2000 ms, skips what lies more than 2000 ms before it. Live results are dropped once shown.
// A live box is never left over a picture it no longer belongs to: kStaleMs without a frame of
// the task (on VAClock) clears the boxes and lights, and while the result stream is lost (its
// reopening pending) the boxes go at once and the panel says "Analytics results are
// reconnecting…" until the stream is back.
//
// Time and status come from the OSD panel's player, or from a clock a test installs. GUI thread.

#include <QList>
#include <QPair>
#include <QVector>
#include <QWidget>

#include <json/json.h>

#include "player/osd/BorvOsdFeatureBase.h"
#include "player/osd/VAElementPeopleCount.h"
#include "player/osd/VAResult.h"
#include "skin/CursorMgr.h"
#include "widget/category/VAPanelMode.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvOsdPanel;
class QTimer;
class VAElementBase;
class VAElementBoundingBox;
class VAElementIntrusionDetection;
class VAElementMuitiRegion;
class VAElementObjSize;
class VASettingForm;

typedef int IVA_ANALYZE_TYPE;

class BorvOsdVideoAnalysisPanel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    static constexpr int kExtractIntervalMs = 33;
    static constexpr int kMaxJumpMs = 2000;
    // The gap without results after which live boxes are taken off the picture.
    static constexpr int kStaleMs = 1500;

    // What the panel reads of its player.
    class VideoClock
    {
    public:
        virtual ~VideoClock() = default;
        // Time of the last shown video frame, negative while nothing is shown.
        virtual qint64 GetLastVideoOutPts() const = 0;
        virtual qint64 GetPlayerCurrentTime(qint64 nowMs) const = 0;
        // 1 while playing.
        virtual int GetPlayerStatus() const = 0;
    };

    // osd may be null (a panel without player: a test or a still picture).
    explicit BorvOsdVideoAnalysisPanel(BorvOsdPanel *osd);
    ~BorvOsdVideoAnalysisPanel() override;

    // Not owned; null goes back to the OSD panel's player.
    void SetVideoClock(VideoClock *clock) { m_clock = clock; }

    void SetPanelMode(VA_PANEL_MODE mode);
    VA_PANEL_MODE GetPanelMode() const { return m_mode; }
    void ShowObjectSizeEdit();
    void UpdateVAElementVisibility(IVA_ANALYZE_TYPE type, bool edit);
    // displayInfo -1: the task's "people_display_info".
    void Import(const Json::Value &task, bool edit, int displayInfo);
    // The elements' objects merged in list order, the first element's key winning.
    Json::Value Export();
    void SetCrvId(int crvId) { m_crvId = crvId; }
    QPair<int, int> GetCrvCameraIdPair() const { return qMakePair(m_crvId, m_cameraId); }
    int GetTaskId() const { return m_taskId; }
    void BindSettingForm(VASettingForm *form);

    void SetDisplayInfo(int bits);
    void SetRegionType(int type);
    void SetRegionCount(int count);
    void SetPeopleMode(int mode);
    void SetFenceDirection(int direction);
    void SetPeopleGrpPos(int position);
    void PPLShowCountUi();
    void ResetMultiRegion();
    void EmitPeopleCoutingPanelStatus();

    void StartWebSocket();
    bool IsLive() const { return m_live; }
    void ClearResult();
    int GetLastFrameId() const;
    int GetReachedFrameId() const { return m_lastFrameId; }
    int GetQueueSize() const { return m_FrameReulstList.size(); }
    const QList<VAResult> &GetQueue() const { return m_FrameReulstList; }
    bool IsResultTimerActive() const;
    // Live results stopped: no frame for kStaleMs, or the stream lost.
    bool IsResultStale() const { return m_stale; }
    // The stream is lost and being opened again; the note is painted over the video.
    bool IsReconnecting() const { return m_reconnecting; }
    static QString ReconnectingText();

    // Why the task's zones cannot be saved (a zone of a region task that crosses itself), or
    // empty when they can.
    QString ZonesRefusal() const;

    void UpdateVibilityByZoom(bool visible);
    void UpdateVibilityByShow(bool visible);
    bool IsShownByView() const { return m_showVisible; }
    void RetranslateUi();
    // The editable state of the overlay's shapes; Reset() returns them to the task's.
    BorvRevertableGroup &GetRevertableGroup() { return m_revertables; }

    void UpdateOsdInfo(const VAResult &result);
    void UpdatePeopleCouting(const Json::Value &item, int frameId);
    void UpdateBoundingBox(const Json::Value &item);
    void AddReulstFromWebSocket(const Json::Value &message);
    void AddResultFromRec(const Json::Value &item);
    qint64 GetPtsMs() const;

    VAElementPeopleCount *GetPeopleCountElement() const { return m_peopleCount; }
    VAElementMuitiRegion *GetMultiRegionElement() const { return m_multiRegion; }
    VAElementIntrusionDetection *GetIntrusionElement() const { return m_intrusion; }
    VAElementObjSize *GetObjSizeElement() const { return m_objSize; }
    VAElementBoundingBox *GetBoundingBoxElement() const { return m_boundingBox; }
    const QVector<VAElementBase *> &GetElements() const { return m_elements; }
    CURSOR_TYPE GetCursorType() const { return m_cursorType; }

signals:
    void SigObjectSizeChanged(double percent);
    void SigGrpPanelVisibleUpdated(bool blShow, const VARect &PanelRect);

public slots:
    void SlotStopWebSocket();
    void SlotSetObjectSize(double percent);
    void SlotWebSocketUpdate(const Json::Value &message);
    void ImportResult(const Json::Value &jsonResultList, int StartFrameId);
    void CreatePeopleCountingResultBeforeFirst(bool &blFirstPCResultFound);
    void SlotExtractLastResult();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void ApplyPanelMode(VA_PANEL_MODE mode);
    bool NothingShows() const;
    // Tells the OSD panel's paint gate that this panel left painting or came back.
    void CheckOsdPainting();
    bool HasValidIds() const { return m_crvId != -2 && m_taskId != 0 && m_cameraId != 0; }
    void LogInvalidIds() const;
    QPointF ClampedPos(const QPoint &pos) const;
    void ApplyCursor(CURSOR_TYPE type);
    void SyntheticMove();
    void LogResultCycle(const VAResult &result) const;
    // (Re)starts the gap's count after a frame of the task.
    void ArmStaleCheck();
    void CancelStaleCheck();
    void ClearStale();
    void SlotStreamConnectionChanged(bool connected);
    void SetReconnecting(bool reconnecting);

    VAElementPeopleCount *m_peopleCount;
    VAElementMuitiRegion *m_multiRegion;
    VAElementIntrusionDetection *m_intrusion;
    VAElementObjSize *m_objSize;
    VAElementBoundingBox *m_boundingBox;
    QVector<VAElementBase *> m_elements;
    VAElementBase *m_dragged = nullptr;
    BorvOsdPanel *m_osd;
    VideoClock *m_clock = nullptr;
    QTimer *m_resultTimer = nullptr;
    QList<VAResult> m_FrameReulstList;
    BorvRevertableGroup m_revertables;
    CURSOR_TYPE m_cursorType = CURSOR_ARROW;
    VA_PANEL_MODE m_mode = VA_PANEL_MODE_NONE;
    bool m_peopleCountingTask = false;
    int m_crvId = -2;
    int m_cameraId = 0;
    int m_taskId = 0;
    int m_startFrameId = 0;
    int m_lastFrameId = 0;
    bool m_live = false;
    bool m_stale = false;
    bool m_reconnecting = false;
    int m_staleCheckId = 0;
    bool m_zoomVisible = true;
    bool m_showVisible = true;
};
