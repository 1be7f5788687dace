#pragma once
// The preset list of one patrol: "All Presets" (the camera's presets) beside "Included Presets"
// (the patrol's presets in the order the camera visits them). Right copies the selected presets
// to the end of the patrol (the same preset may be included more than once), left and each row's
// delete icon remove included rows, up and down move the selected included rows as one block
// that keeps its order and stays selected. The widget sends nothing: the patrol page fills both
// lists and reads the included list back. With no selection allowed (no single patrol being
// edited) clicks select nothing and the buttons stay disabled. GUI thread only.

#include <QAbstractItemView>
#include <QList>
#include <QModelIndex>
#include <QWidget>

#include "store/PtzPresetInfo.h"

class BorvAddDelListView;
class BorvButton;
class BorvElideLabel;
class BorvFlatButton;
class PresetListViewDelegate;
class QStandardItem;
class QStandardItemModel;

class PatrolListEditWidget : public QWidget
{
    Q_OBJECT
public:
    // The data roles of a preset row.
    enum ROLE : int
    {
        ROLE_POSITION = Qt::UserRole,
        ROLE_NAME = Qt::UserRole + 1,
        ROLE_TYPE = Qt::UserRole + 2,
        ROLE_CRV_ID = Qt::UserRole + 3,
        ROLE_CAM_ID = Qt::UserRole + 4,
        ROLE_SPEED = Qt::UserRole + 5,
    };

    explicit PatrolListEditWidget(QWidget *parent = nullptr);
    ~PatrolListEditWidget() override;

    void RetranslateUi();
    void UpdateAllPresetList(const QList<PtzPresetInfo> &list);
    void UpdateIncludedPresetList(const QList<PtzPresetInfo> &list);
    QList<PtzPresetInfo> GetIncludedPresetList() const;
    int GetIncludedRowCnt() const;
    void ClearAllPreset();
    void ClearAllPresetSelection();
    void ClearIncludedPreset();
    void SetSelectionMode(QAbstractItemView::SelectionMode mode);

    // The indexes by row, ascending, one per row.
    static QList<QModelIndex> GetSortedSelectedList(QList<QModelIndex> indexes);
    static QStandardItem *GenItemFromInfo(const PtzPresetInfo &info);

    // For tests and galleries.
    BorvAddDelListView *GetAllList() const { return m_allList; }
    BorvAddDelListView *GetIncludedList() const { return m_includedList; }
    BorvButton *GetRightBtn() const { return m_rightBtn; }
    BorvButton *GetLeftBtn() const { return m_leftBtn; }
    BorvFlatButton *GetUpBtn() const { return m_upBtn; }
    BorvFlatButton *GetDownBtn() const { return m_downBtn; }
    PresetListViewDelegate *GetIncludedDelegate() const { return m_delegate; }

public slots:
    void SlotAllPresetClicked(const QModelIndex &ModelIdx);
    void SlotIncludedPresetClicked(const QModelIndex &ModelIdx);
    void SlotBtnRightClicked();
    void SlotBtnLeftClicked();
    void SlotBtnUpClicked();
    void SlotBtnDownClicked();
    void SlotRemovePreset(int RowIdx);
    void SlotUpdateBtnStatus();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    QWidget *InitAllPreset();
    QWidget *InitSwitchBtn();
    QWidget *InitIncludedPreset();
    void IncludedPresetItemClicked(QStandardItemModel *model, int row);
    void MoveSelectedBlock(bool up);
    void DisableIncludedButtons();

    QWidget *m_allPanel = nullptr;
    BorvElideLabel *m_allLabel = nullptr;
    BorvAddDelListView *m_allList = nullptr;
    QWidget *m_includedPanel = nullptr;
    BorvElideLabel *m_includedLabel = nullptr;
    BorvFlatButton *m_upBtn = nullptr;
    BorvFlatButton *m_downBtn = nullptr;
    BorvAddDelListView *m_includedList = nullptr;
    PresetListViewDelegate *m_delegate = nullptr;
    QWidget *m_btnColumn = nullptr;
    BorvButton *m_rightBtn = nullptr;
    BorvButton *m_leftBtn = nullptr;
};
