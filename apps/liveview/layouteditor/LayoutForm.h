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
// unchanged and is saved with its own interval. The source tree marks every source already
// used as unavailable (FilterSrcList). Drags between the form's widgets carry the form's own
// scope id. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QRect>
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
    void UpdateLayoutBtnList(const QList<LAYOUT_TYPE> &types);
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

    // Widgets.
    BorvSrcListWidget *GetSrcListWidget() const;
    LayoutDisplayBaseWidget *GetLayoutDisplay() const;
    QList<LayoutDisplayBaseWidget *> GetLayoutDisplayList() const;
    LayoutDisplayBaseWidget *GetLayoutDisplayByType(LAYOUT_TYPE type) const;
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
    BorvBaseWindow *GetCustomLayoutWindow() const;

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

    std::unique_ptr<Private> d;
};
