#pragma once
// The modal window in which the user paints, on a snapshot of the camera, the region in which the
// recording server itself looks for motion, as cells of the 40 × 30 grid (MDAreaSelectMask in
// its edit style), and saves it to that server ("BORV.Vantory.Camera.Event" "MDParamSave").
//
// The motion page opens it with the server id, the camera id and its region text
// (MDRegionText), feeds it the snapshot it fetches (SlotSetSnapshotImg) and takes the saved
// region back through SigSave, which goes out only once the server has accepted the save, so the
// page never shows a region the server refused. Add and Delete choose whether a drag selects or
// clears; Select all and Clear all act at once; Reset returns to the region of the opening or of
// the last successful save. An empty region is never sent; closing with unsaved changes asks
// first. Masked with "Loading..." until the snapshot result, with "Saving..." during a save.
// Deletes itself when closed. GUI thread only.

#include <QImage>
#include <QString>

#include <array>

#include "apps/camera/detection/mdarea/MDRegionText.h"
#include "widget/window/BorvWindow.h"

namespace Json {
class Value;
}
class BorvIconButton;
class BorvMsgWidget;
class Destructible;
class MDAreaSelectMask;
class QLabel;
template <class T>
class QSharedPointer;

class MDAreaEditWindow : public BorvWindow
{
    Q_OBJECT
public:
    MDAreaEditWindow(int serverId, int cameraId, QString region);
    ~MDAreaEditWindow() override;

    int GetServerId() const { return m_serverId; }
    int GetCamId() const { return m_camId; }
    // The text last built from the working cells.
    const QString &GetRegion() const { return m_region; }
    bool HasSnapshot() const { return !m_snapshot.isNull(); }
    QImage GetSnapshot() const { return m_snapshot; }
    MDAreaSelectMask *GetMask() const { return m_mask; }
    QLabel *GetImageLabel() const { return m_imageLabel; }
    QWidget *GetImageArea() const { return m_imageArea; }
    BorvIconButton *GetAddBtn() const { return m_addBtn; }
    BorvIconButton *GetDeleteBtn() const { return m_deleteBtn; }
    BorvIconButton *GetSelectAllBtn() const { return m_selectAllBtn; }
    BorvIconButton *GetClearAllBtn() const { return m_clearAllBtn; }
    BorvMsgWidget *GetLostChangeBox() const { return m_lostChangeBox; }
    BorvMsgWidget *GetEmptyRegionBox() const { return m_emptyRegionBox; }
    int GetPendingSave() const { return m_pendingSave; }

    void SetMDSegment(const QString &region);
    void CommitChange();
    bool IsRegionDirty();
    bool IsRegionEmpty();
    void ResizeImg();

signals:
    void SigSave(QString region);

public slots:
    void SlotSetSnapshotImg(bool ok, QImage image);
    void SlotCloseClicked();
    void SlotLostChange();
    void SlotBackToEdit();
    void SlotAddClick();
    void SlotDeleteClick();
    void SlotSelectAll();
    void SlotDeleteAll();
    void SlotReset();
    void SlotSave();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void InitContentArea();
    virtual void InitContentBtnArea();

private:
    void SaveMDSegmentToCrv(const QString &region);
    void SaveMDSegmentToCrvDone(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void ReadMask();
    BorvIconButton *MakeButton(int normal, int hover, int pressed, const QString &tip, bool checkable);

    using Cells = std::array<bool, MDRegionText::kCells>;

    int m_serverId;
    int m_camId;
    Cells m_saved{};
    Cells m_working{};
    QString m_region;
    // The text sent with the save in flight; the page takes it on success.
    QString m_sentRegion;
    QImage m_snapshot;
    bool m_snapshotResult = false;
    int m_pendingSave = 0;
    QWidget *m_imageArea = nullptr;
    QLabel *m_imageLabel = nullptr;
    MDAreaSelectMask *m_mask = nullptr;
    QWidget *m_btnArea = nullptr;
    BorvIconButton *m_addBtn = nullptr;
    BorvIconButton *m_deleteBtn = nullptr;
    BorvIconButton *m_selectAllBtn = nullptr;
    BorvIconButton *m_clearAllBtn = nullptr;
    BorvMsgWidget *m_lostChangeBox = nullptr;
    BorvMsgWidget *m_emptyRegionBox = nullptr;
};
