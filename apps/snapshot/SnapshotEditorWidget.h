#pragma once
// The snapshot editor (app type 21): one snapshot stored on a recording server, shown with
// navigation to the previous and next snapshot of the list it was opened from, edited in the
// client (rotated by quarter turns, a dragged rectangle blurred or blacked out), stored over the
// snapshot or as a new one, downloaded and deleted. At most five editor windows, one per
// snapshot id: opening a snapshot whose editor is open raises that editor as it is.
//
// The class spreads over three sources: SnapshotEditorWidget.cpp (the window, its buttons and
// every server request), SnapshotEditorNavigate.cpp (the navigation buffer kept filled around
// the shown snapshot, and changes other windows announce) and SnapshotEditorImage.cpp (the
// picture area: display size, placement, zoom, panning, the selection, blur, mask, rotation,
// reset and the change flags).
//
// Contract: nothing is sent to the server until the user stores; a store sends the whole edited
// picture as a JPEG. A failed store keeps the snapshot, the base picture and the edits (still
// unsaved) and says so; nothing reloads. Navigating, downloading and closing ask first while
// there are changes (a merely zoomed picture counts for navigating and downloading). While a
// picture or store request runs the window is masked and ignores the mouse and the wheel. The
// server's replies are hostile: members of another type are missing values, the picture text is
// bounded (SnapshotRules::DecodePicture), a local snapshot file is read only by a plain file
// name from the server's own snapshot folder and only up to a bounded size. Other windows'
// deletes, locks and refreshes (AppSignaler::SigSnapshotChanged) keep the buffer and the shown
// snapshot current; SigReLoad tells the opener that something was stored (false) or deleted
// (true). Made by the window manager (AppFactory<SnapshotEditorWidget>). GUI thread only.

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotNavBuffer.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvAppWindow.h"

class BorvHintPanel;
class BorvIconButton;
class BorvMenuButton;
class BorvPlayerInfoBar;
class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPushButton;
class ScreenBaseIf;
class SnapshotImgWidget;

// The owner of a navigation request: its load method (1 before, 2 after, 3 both sides).
class SnapshotNavigate : public Destructible
{
public:
    explicit SnapshotNavigate(int method) : m_method(method) {}
    int GetMethod() const { return m_method; }

private:
    int m_method;
};

// The owner of a store request: whether the snapshot is downloaded once stored.
class SnapshotEditEvent : public Destructible
{
public:
    explicit SnapshotEditEvent(bool download) : m_download(download) {}
    bool IsDownload() const { return m_download; }

private:
    bool m_download;
};

class SnapshotEditorWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    // The messages of this window.
    enum SNAPSHOT_MSG_TYPE : int
    {
        SNAPSHOT_MSG_FAILED = 0,
        SNAPSHOT_MSG_NONE = 1,
        SNAPSHOT_MSG_LEAVE_PREVIOUS = 2,
        SNAPSHOT_MSG_LEAVE_NEXT = 3,
        SNAPSHOT_MSG_SAVE_BEFORE_DOWNLOAD = 4,
        SNAPSHOT_MSG_DELETE = 5,
    };
    enum EDIT_MODE : int
    {
        EDIT_MODE_NONE = 0,
        EDIT_MODE_BLUR = 3,
        EDIT_MODE_MASK = 4,
    };
    enum CHANGE_FLAG : unsigned int
    {
        CHANGE_ROTATED = 2,
        CHANGE_AREA = 4,
        CHANGE_ZOOM = 8,
    };
    static constexpr int kMaxZoom = 20;
    static constexpr int kBlurRadius = 30;
    static constexpr qint64 kMaxLocalFileBytes = 32LL * 1024 * 1024;

    SnapshotEditorWidget(int crvId, ScreenBaseIf *screen);
    ~SnapshotEditorWidget() override;

    static int GetMaxInstance() { return 5; }
    // Opens the editor of a snapshot, or raises the one already open for it (its snapshot,
    // filter and navigation stay as they are); null when no window could be made.
    static SnapshotEditorWidget *GetEditorForSnapshot(QWidget *parent, int snapshotId, int crvId,
                                                      const Json::Value &filterRule, bool noNavigate);
    // The same for a row of the snapshot list (its snapshot id role).
    static SnapshotEditorWidget *GetEditorForSnapshot(QWidget *parent, const QModelIndex &index, int crvId,
                                                      const Json::Value &filterRule, bool noNavigate);
    // Connects SigReLoad(bool) of every open editor to receiver's slot, once each.
    static void ConnectRefreshSignal(QObject *receiver, const char *slot);
    // The live editor opened for a snapshot id; null when none.
    static SnapshotEditorWidget *FindEditor(int snapshotId);
    // The folder of the server's own snapshot files, read when the client runs on the server.
    static void SetLocalSnapshotFolder(const QString &folder);
    static QString GetLocalSnapshotFolder();

    void SetSnapshotId(int id);
    void SetSnapshotInfo(const QModelIndex &index);
    void SetFilterRule(const Json::Value &rule) { m_filterRule = rule; }
    void SetNoNavigate(bool on) { m_noNavigate = on; }
    void Load();
    void Mask();
    void UnMask();
    void Relayout();

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override;
    void LaunchCustom(const Json::Value &launch) override;
    void RetranslateUi() override;
    bool IsDirty() override;
    void Abort() override;
    QString GetTaskabrIconTooltip() const;

    // The picture area.
    void SetContent(QImage *picture, QString title, QString time);
    void ResetSetting(bool full);
    void ResetState();
    void RotateDrawImage(int type);
    void ScaleOutputImage();
    void AdjustImagePosition();
    QPoint ComputeImagePosition(const QPointF &centre) const;
    QPointF ComputeViewportCenterPortion(const QPoint &position) const;
    void UpdateBoundary();
    virtual void RelayoutContent();
    void CheckBoundary(int &x, int &y) const;
    void MoveDrawWidget(int &dx, int &dy);
    void UpdateDrawWidget(QRect &rect);
    bool IsMouseInDrawWidget() const;
    // The display size of a picture in an area at a zoom level (0 fits the area).
    static QSize DisplaySize(const QSize &picture, const QSize &area, int zoom);

    // Reply handlers.
    void LoadNavigateCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveAndEditCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void DeleteCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    // State, for the tests and the gallery.
    int GetSnapshotId() const { return m_snapshotId; }
    int GetInitialSnapshotId() const { return m_initialId; }
    bool HasSnapshot() const { return m_hasSnapshot; }
    bool IsLocked() const { return m_locked; }
    bool IsMasked() const { return m_masked; }
    bool IsNoNavigate() const { return m_noNavigate; }
    QString GetFileName() const { return m_fileName; }
    QString GetCamName() const { return m_camName; }
    QString GetTimeText() const { return m_timeText; }
    int GetCreatedTime() const { return m_createdTm; }
    int GetVideoTime() const { return m_videoTm; }
    qint64 GetByteSize() const { return m_byteSize; }
    const Json::Value &GetFilterRule() const { return m_filterRule; }
    SnapshotNavBuffer &GetNavBuffer() { return m_nav; }
    int GetPendingNavigateReq() const { return m_pendingNavReq; }
    // The load method of the navigation request last sent (0 before any).
    int GetLastNavigateMethod() const { return m_lastNavMethod; }
    const QImage &GetBaseImage() const { return m_baseImage; }
    const QImage &GetEditedImage() const { return m_editedImage; }
    int GetEditMode() const { return m_editMode; }
    unsigned int GetChangeFlags() const { return m_changeFlags; }
    int GetRotationAngle() const { return m_rotation; }
    int GetZoomLevel() const { return m_zoom; }
    QPoint GetImagePosition() const { return m_picPos; }
    QPointF GetViewCentre() const { return m_centre; }
    QRect GetPictureBounds() const;
    QWidget *GetContentWidget() const { return m_content; }
    SnapshotImgWidget *GetDrawWidget() const { return m_draw; }
    QWidget *GetSelectionBand() const { return m_band; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvPlayerInfoBar *GetInfoBar() const { return m_infoBar; }
    QLabel *GetTimeLabel() const { return m_timeLabel; }
    // "previous", "next", "rotateLeft", "rotateRight", "blur", "mask", "saveMenu", "save",
    // "saveAs", "download", "delete", "reset".
    QPushButton *GetButton(const QString &name) const;

signals:
    void SigReLoad(bool blDelete);
    void SigCloseBtnClicked();

public slots:
    void SlotNavigate();
    void SlotPrevious();
    void SlotNext();
    void SlotDownload(bool blDirectDownload = false);
    void SlotRotateLeft();
    void SlotRotateRight();
    void SlotBlurImage();
    void SlotMaskImage();
    void SlotReset();
    void SlotSave();
    void SlotSaveAs();
    void SlotDelete();
    void SlotEditDownload();
    void SlotDirectDownload();
    void SlotConfirmDelete();
    void SlotUpdate(const SNAPSHOT_ACTION_TYPE &ActionType, const Json::Value &jsonParams);
    void SlotCloseEditor(int crvId, int snapshotId);
    void SlotUpdateColor();
    void SlotUpdateInfoBarText();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitWidget();
    void InitSignal();
    QPushButton *NewBarButton(const QString &icon, const char *slot);
    void Register(int snapshotId);
    void SetImage(int id);
    bool LoadLocalImage();
    void SendPictureRequest(int id);
    void UpdateNavigateList();
    void LoadNavigateList(int count, int method);
    void UpdateNavigateBtns(int id);
    void SetNextImage();
    void SendEditWebAPI(bool createCopy, bool downloadAfter);
    void UpdateButtons();
    void ShowEmptyPanel();
    void HideEmptyPanel();
    void ShowMsg(SNAPSHOT_MSG_TYPE type);
    void SetInfoBarText(const QString &title, const QString &time);
    void ReadRecord(const Json::Value &record);
    int DisplayTime() const;
    QString TimeTextOf(int displayTime) const;
    void SetEditModeStyle();
    void SetCursorType(int type);
    QPoint ContentOrigin() const;
    void StartDownload();

    static QHash<int, QPointer<SnapshotEditorWidget>> &Registry();

    // Snapshot shown.
    int m_snapshotId = -1;
    bool m_hasSnapshot = false;
    int m_initialId = -1;
    bool m_registered = false;
    QString m_fileName;
    QString m_camName;
    QString m_timeText;
    int m_createdTm = 0;
    int m_videoTm = 0;
    qint64 m_byteSize = 0;
    bool m_locked = false;
    Json::Value m_filterRule;
    bool m_noNavigate = false;
    bool m_masked = false;

    // Navigation.
    SnapshotNavBuffer m_nav;
    int m_anchorId = -1;
    int m_pendingNavReq = -1;
    int m_lastNavMethod = 0;

    // Picture area.
    QImage m_baseImage;
    QImage m_editedImage;
    int m_editMode = EDIT_MODE_NONE;
    unsigned int m_changeFlags = 0;
    int m_rotation = 0;
    int m_zoom = 0;
    int m_wheelRest = 0;
    QPoint m_picPos;
    QPointF m_centre{0.5, 0.5};
    QPoint m_pressPoint;
    int m_pressOffsetX = -1;
    int m_pressOffsetY = -1;
    bool m_panning = false;
    bool m_selecting = false;
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    QWidget *m_band = nullptr;

    // Widgets.
    BorvPlayerInfoBar *m_infoBar = nullptr;
    QLabel *m_timeLabel = nullptr;
    QWidget *m_content = nullptr;
    SnapshotImgWidget *m_draw = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QWidget *m_buttonBar = nullptr;
    BorvIconButton *m_resetBtn = nullptr;
    QPushButton *m_previousBtn = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QPushButton *m_rotateLeftBtn = nullptr;
    QPushButton *m_rotateRightBtn = nullptr;
    QPushButton *m_blurBtn = nullptr;
    QPushButton *m_maskBtn = nullptr;
    BorvMenuButton *m_saveMenu = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_saveAsBtn = nullptr;
    QPushButton *m_downloadBtn = nullptr;
    QPushButton *m_deleteBtn = nullptr;
};
