#pragma once
// The editing form inside every layout editor window (live view, timeline and decoder device,
// told by the app type given at construction): the layout's name, the "default" and "fixed
// aspect ratio" boxes, the e-map linked to a live-view layout, a row of layout-type buttons, the
// device source tree from which sources are dragged into the layout, the display that shows the
// layout's cells, the sequence interval, a preview switch and the window in which a customised
// cell arrangement is edited.
//
// Contract. The form edits one layout at a time. For an existing layout the editor calls
// LayoutSelected, then UpdateLayoutChannelStatus and UpdateUi(layout, true); for a new one
// NewLayout; ResetStatus when the editor resets or closes. UpdateUi keeps a copy of the layout
// it is given (the saved layout), against which IsDirty compares the fields, and decides what
// the user may edit: in the live-view and timeline editors the layout at position 0 of the list
// is the automatic layout, shown under a hint and never editable; a layout the signed-in user
// may not edit (HasLayoutEditPriv) shows the no-permission hint; a layout type the editor does
// not support shows the not-supported panel and leaves everything as it was. A type button
// empties the cells. GetJsonData writes the layout into the parameters of the save call. An
// interval the form does not offer is offered as one more choice, so that such a layout opens
// unchanged and is saved with its own interval. The source tree keeps every camera and device
// of a plain layout available however often it is placed (one source may fill several cells);
// a sequence's layouts and a camera-group layout's group are marked unavailable (FilterSrcList).
// Drags between the form's widgets carry the form's own scope id.
//
// Previews. While the preview is on the displays show, instead of texts, a snapshot of the
// camera behind each cell (fetched once per camera and kept until ResetStatus), the picture of
// an e-map cell (asked again at every refresh) and the pictures of a camera group's members.
// The snapshot query is built as a query (the inner call one encoded value); ResetStatus and the
// form's end abort the requests still on their way, so a late answer never fills the cache of
// another layout. An e-map picture is read from its Base64 text, at most "filesize" bytes used,
// and scaled into the skin's square. GUI thread only; answers arrive on it.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QPair>
#include <QRect>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "store/sMediaInfo.h"
#include "storeutil/LayoutInfo.h"
#include "storeutil/LayoutType.h"

class BaseLayoutEditor;
class BorvBaseWindow;
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvHintPanel;
class BorvLineEdit;
class BorvSrcListWidget;
class CustomizeLayoutDisplayWidget;
class Destructible;
class DragDropLayoutDisplayWidget;
class LayoutDisplayBaseWidget;
class QFrame;
class QRadioButton;
class QResizeEvent;

namespace Json {
class Value;
}

// Whether the signed-in user may edit the layout: a manager by the layout-editing operation, any
// other user by the edit bit of the layout's privilege.
bool HasLayoutEditPriv(const LayoutInfo &layout);

class LayoutForm : public QWidget
{
    Q_OBJECT
public:
    LayoutForm(QWidget *parent, LAYOUT_APP_TYPE app);
    ~LayoutForm() override;

    // The type buttons in the order of the bar.
    static QList<LAYOUT_TYPE> GetLayoutTypeOrder();
    // The interval choices of a layout type, in seconds.
    static QList<int> GetIntervalChoices(LAYOUT_TYPE type);

    // Set-up.
    void SetLayoutEditorPtr(BaseLayoutEditor *editor);
    BaseLayoutEditor *GetLayoutEditorPtr() const;
    void SetAppFixedRatio(bool fixed);
    bool GetAppFixedRatio() const;
    void SetArchMode(int archId);
    int GetArchId() const;
    void RetranslateUi();

    // Loading and showing a layout.
    void LayoutSelected(int index, const LayoutInfo &layout);
    void UpdateUi(const LayoutInfo &layout, bool updateName);
    void NewLayout();
    void ResetStatus();
    void ForceSetDefaultLayout();
    // Offers only these layout types (a decoder device's model), from now on.
    void UpdateLayoutBtnList(const QList<LAYOUT_TYPE> &types);
    // The types whose buttons the form shows.
    QList<LAYOUT_TYPE> GetShownLayoutTypes() const;
    void LoadSrcList();
    void UpdateUniqueNameList(const QStringList &names);
    void UpdateDisplayWidget();
    void FilterSrcList();
    // The e-map choice: "[None]" and every e-map of the source store by id; keepSelection keeps
    // the e-map chosen before (nothing chosen when it is gone, which makes the form illegal).
    void UpdateEmapList(bool keepSelection);
    // Each channel's status (and each camera-group member's) as the source tree shows it.
    void UpdateLayoutChannelStatus();

    // Previews.
    bool IsPreviewMode() const;
    void ResetPreviewBtn();
    void ShowPreview();
    void GetAllPreviewOnCurLayout();
    // Asks for the preview of one channel when it is missing (an e-map's every time).
    void GetElementPreview(const LayoutInfo::ChannelElement &channel);
    void GetCamPreview(int crvId, int cameraId, const LayoutInfo::ChannelElement &channel);
    void GetEmapPreview(int crvId, int emapId);
    // Images by server id and camera id, and by server id and e-map id; a missing or null image
    // is no image yet.
    const QMap<int, QMap<int, QImage>> &GetCamPreviewMap() const;
    const QMap<int, QMap<int, QImage>> &GetEmapPreviewMap() const;
    // Snapshot requests on their way.
    int GetPendingSnapshotCount() const;
    // Puts an image into the caches as an answer would (the gallery and tests without a server).
    void SetCamPreviewImage(int crvId, int camId, const QImage &image);
    void SetEmapPreviewImage(int crvId, int emapId, const QImage &image);
    // The e-map picture of a "Load" answer: at most "filesize" bytes of the Base64 text read,
    // the image scaled to fit a square of side (null when there is no picture).
    static QImage DecodeEmapPreview(const Json::Value &data, int side);

    // Queries.
    bool IsLegal() const;
    bool IsDirty() const;
    bool IsNewLayoutDirty() const;
    static bool IsLayoutDirty(const QList<LayoutInfo::ChannelElement> &a, const QList<LayoutInfo::ChannelElement> &b,
                              const QList<QRect> &ra, const QList<QRect> &rb);
    void GetJsonData(Json::Value &json, bool layoutNameMode) const;
    QString GetName() const;
    LAYOUT_TYPE GetLayoutType() const;
    int GetCamGrpId() const;
    LAYOUT_APP_TYPE GetAppType() const;
    bool IsLmxApp() const;
    LAYOUT_TYPE GetDefaultLayoutType() const;
    bool IsEditorSupportEmapAndInterval() const;
    bool IsDefault() const;
    bool IsFixedRatio() const;
    int GetEmapId() const;
    int GetInterval() const;
    int GetSelectedIndex() const;
    QList<LayoutInfo::ChannelElement> GetChannelList() const;
    QList<QRect> GetCustomPosList() const;
    QString GetCustomPosListStr() const;
    QString GetDoorName(int crvId, int id) const;
    QByteArray GetDragScopeId() const;
    LayoutInfo GetSavedLayout() const;

    // Editing by the displays (and tests standing in for them).
    void SetChannelList(const QList<LayoutInfo::ChannelElement> &channels);
    void SetCustomPosList(const QList<QRect> &rects);
    void SetCamGrpId(int camGrpId);
    // The lists themselves, which the grid displays change in place.
    QList<LayoutInfo::ChannelElement> &ChannelListRef();
    const QList<LayoutInfo::ChannelElement> &ChannelListRef() const;
    QList<QRect> &CustomPosListRef();

    // Widgets.
    BorvSrcListWidget *GetSrcListWidget() const;
    LayoutDisplayBaseWidget *GetLayoutDisplay() const;
    // The displays by index, null for a kind not shown yet.
    QList<LayoutDisplayBaseWidget *> GetLayoutDisplayList() const;
    // The display for a type, made when first asked for.
    LayoutDisplayBaseWidget *GetLayoutDisplayByType(LAYOUT_TYPE type) const;
    DragDropLayoutDisplayWidget *GetGridDisplay() const;
    QRadioButton *GetLayoutTypeBtn(LAYOUT_TYPE type) const;
    BorvLineEdit *GetNameEdit() const;
    BorvCheckBox *GetDefaultCheckBox() const;
    BorvCheckBox *GetFixRatioCheckBox() const;
    BorvComboBox *GetEmapCmb() const;
    BorvComboBox *GetIntervalCmb() const;
    BorvElideLabel *GetIntervalLabel() const;
    BorvButton *GetPreviewBtn() const;
    BorvButton *GetCustomizeBtn() const;
    QFrame *GetEditZone() const;
    // The edit mask's hint and the not-supported panel, null until first shown.
    QWidget *GetEditMask() const;
    BorvHintPanel *GetEditMaskHint() const;
    BorvHintPanel *GetNotSupportPanel() const;
    // The customise window, made at each Customize click: null before the first.
    BorvBaseWindow *GetCustomLayoutWindow() const;
    // The grid of the customise window, null while the window is not open.
    CustomizeLayoutDisplayWidget *GetCustomLayoutDisplay() const;

signals:
    void SigListLoadDone();
    void SigAddLayout();

public slots:
    void SlotLayoutTypeChanged();
    void SlotFilterSrcList();
    void SlotUpdateBtnVisibility();
    void SlotShowCustomLayout();
    void SlotHideCustomLayout();
    void SlotConfirmHideCustomLayout();
    void SlotResizeCustomWin();
    void SlotFixAspectRatioModeChanged();
    void SlotPreviewOnOff();
    void SlotGetCamPreviewSnapshotDone(QByteArray body, QNetworkReply::NetworkError error,
                                       QList<QPair<QByteArray, QByteArray>> cookies, QSharedPointer<Destructible> owner);
    void EmapPreviewCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;

    void InitNamePanel();
    void InitEditZone();
    QRadioButton *GenLayoutTypeBtn(LAYOUT_TYPE type);
    void InitCustomLayoutWindow();
    void UpdateCmbInterval();
    void ShowDisableEditMask(bool canEdit, bool isAuto);
    void ShowNotSupportLayoutPanel(bool show);
    void FitOverlays();
    // The type buttons keep their spacing of 15 while the bar has room for it and come closer
    // together, down to 2, on a narrower window; the bar asks no more than that least spacing.
    void FitTypeBar();
    // The name panel keeps its columns where the form has room for them; on a narrower window the
    // second column yields down to its check box's own width, then the name field and the e-map box
    // grow narrower, down to kFieldLeastWidth.
    void FitNamePanel();
    void AbortPendingPreviews();

    std::unique_ptr<Private> d;
};
