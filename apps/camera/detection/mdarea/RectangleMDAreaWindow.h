#pragma once
// The modal window in which the user manages the rectangular motion-detection regions of interest
// (ROIs) of a camera that detects motion itself: the camera's ROIs in a list, a snapshot with the
// selected ROIs drawn as rectangles (movable and resizable while one ROI is selected), and the
// selected ROI's name, type (include or exclude) and the detection parameters the camera has.
// Every add, delete and save goes to the connected host at once ("BORV.Vantory.Camera.Event"
// "RoiListPoll", "RoiAdd", "RoiDel", "RoiListSave"), one request at a time.
//
// Rectangles are stored in ratio units: 0 at the left or top edge of the picture to 9999 at the
// right or bottom edge. Conversions need a picture of more than one pixel on each side: before
// one is shown nothing is placed or converted, and a save sends the stored rectangle. When the
// picture changes size the shown rectangles are placed again. Drag regions are kept in a pool and
// reused; leaving a changed ROI (another selection, add, close) asks first.
//
// The motion parameters (the page's "MDParam" record) are copied at construction. GUI thread
// only; deletes itself when closed.

#include <json/json.h>

#include <QImage>
#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QRect>

#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/window/BorvBaseWindow.h"

class BorvBottomBar;
class BorvComboBox;
class BorvDragRegion;
class BorvElideLabel;
class BorvLineEdit;
class BorvMsgWidget;
class Destructible;
class QStandardItem;
class SnapshotWidget;
template <class T>
class QSharedPointer;

class RectangleMDAreaWindow : public BorvBaseWindow, public BorvRevertable
{
    Q_OBJECT
public:
    enum WINDOW_TYPE : int
    {
        WINDOW_TYPE_INCLUDE = 0,
        WINDOW_TYPE_EXCLUDE = 1,
    };
    // Item roles of the list rows.
    enum ROI_ROLE : int
    {
        ROLE_IDX = 256,
        ROLE_WINDOW_TYPE = 258,
        ROLE_SENSITIVITY = 259,
        ROLE_THRESHOLD = 260,
        ROLE_HISTORY = 261,
        ROLE_OBJECT_SIZE = 262,
        ROLE_PERCENTAGE = 263,
        ROLE_RECT = 264,
    };
    static constexpr int kParamCount = 5;
    static constexpr int kRatioMax = 9999;

    RectangleMDAreaWindow(const int &cameraIdOnHost, const Json::Value &motionParams);
    ~RectangleMDAreaWindow() override;

    static BorvAddDelGridPanel::SortMenuConfig GetSortMenuConfig();
    static const char *ParamKey(int param);
    // Ratio rectangle of a pixel rectangle on a picture of the given size, and back; both need
    // a picture of more than one pixel on each side (else the rectangle comes back unchanged).
    static QRect GetRatioAreaFromMDArea(const QRect &pixels, const QSize &picture);
    static QRect GetMDAreaFromRatioArea(const QRect &ratio, const QSize &picture);
    // The ratio rectangle to store for the region now at pixels, which was placed from stored:
    // an edge the user left where stored put it keeps its stored value (a round trip through
    // the picture's pixels would move it, 3000 to 3003), a moved edge takes its new place.
    static QRect KeptRatioArea(const QRect &stored, const QRect &pixels, const QSize &picture);
    static bool CanConvert(const QSize &picture);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    BorvAddDelGridPanel *GetPanel() const { return m_panel; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetTypeCombo() const { return m_typeCombo; }
    BorvLineEdit *GetParamEdit(int param) const { return m_paramEdits[param]; }
    BorvElideLabel *GetParamLabel(int param) const { return m_paramLabels[param]; }
    SnapshotWidget *GetSnapshotWidget() const { return m_snapshot; }
    QWidget *GetSnapshotContainer() const { return m_snapshotContainer; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvDragRegion *FindRegion(int idx) const { return m_regions.value(idx, nullptr); }
    int GetPoolSize() const { return m_pool.size(); }
    int GetRequestId() const { return m_reqId; }
    bool IsSnapshotOk() const { return m_snapshotOk; }
    BorvMsgWidget *GetMsgBox() const { return m_msgBox; }
    // The list items in view order.
    QList<QStandardItem *> GetItemsInViewOrder() const;

    // Shows the selection: the fields of one selected ROI, the rectangles of the selected ones.
    void UpdateControlWidget();

    // Reply handlers of "RoiListPoll", "RoiAdd", "RoiDel" and "RoiListSave" (the value is the
    // reply's "data", or the reply with its "error" on failure).
    void LoadDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void AddDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void DelDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);

public slots:
    void SlotSetSnapshotImg(bool ok, QImage image);
    void SlotClearStatus();
    void SlotAfterSelectionEvent(const QItemSelection &selected, const QItemSelection &deselected);
    void SlotConfirmSelectionChanged();
    void SlotSaveRoi();
    void SlotAddRoi();
    void SlotConfirmAddRoi();
    void SlotDelRoi();
    void SlotConfirmDelRoi();
    void SlotWinTypeChanged();
    void SlotMDAreaSelected();
    void SlotClose();
    void SlotDesktopBgColorChange(int colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    void Load();
    void LoadMDParam();
    void LoadRoi();
    void SetControlWidgetEnabled(bool enabled);
    void CommitControlWidgetChange();
    BorvDragRegion *GetDragRegion(int idx);
    void PlaceRegion(BorvDragRegion *region, const QStandardItem *item);
    void AppendRoiToAddDelPanel(const Json::Value &roi);
    void RemoveRoiFromAddDelPanel();
    void UpdateSnapshotBgColor(int colour);
    void ShowPicture(const QImage &image, bool fit);
    QRect RegionPixelRect(const BorvDragRegion *region) const;
    QStandardItem *SelectedItem() const;
    BorvMsgWidget *PrepareBox(const QString &text, bool question);
    int SendRoiRequest(const char *method, const Json::Value &params,
                       void (RectangleMDAreaWindow::*handler)(bool, const Json::Value &, const Json::Value &,
                                                              QSharedPointer<Destructible>));

    int m_camId;
    Json::Value m_params;
    int m_reqId = 0;
    bool m_snapshotOk = true;
    bool m_showingSnapshot = false;
    QSize m_placedSize;
    QMap<int, BorvDragRegion *> m_regions;
    QList<BorvDragRegion *> m_pool;
    QItemSelection m_pendingSelected;
    QItemSelection m_pendingDeselected;
    BorvAddDelGridPanel *m_panel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_typeCombo = nullptr;
    BorvLineEdit *m_paramEdits[kParamCount] = {};
    BorvElideLabel *m_nameLabel = nullptr;
    BorvElideLabel *m_typeLabel = nullptr;
    BorvElideLabel *m_paramLabels[kParamCount] = {};
    QWidget *m_snapshotContainer = nullptr;
    SnapshotWidget *m_snapshot = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvMsgWidget *m_msgBox = nullptr;
};
