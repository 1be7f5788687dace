#pragma once
// The camera choice of the smart-search window: a tree combo box whose pop-up lists group rows
// (the folder of a set of mounted recordings) with their cameras under them, and fisheye cameras
// with their dewarped regions under them. Group rows and fisheye cameras with regions collapse
// and expand by a click on their arrow (a click on the rest of a fisheye camera's row chooses
// the camera); every row shows an icon for its camera kind and connection status
// (CamTreeComboBoxDelgate). The window decides which cameras it adds, in which order and under
// which group rows; the box adds a fisheye camera's regions itself, from the camera extra
// configuration store.
//
// Every row's key (role 256) is the camera record (a region row carries its camera's record);
// a row is found for a record by server, camera id on its recording server, mount and fisheye
// region. Roles of a row: 257 collapsed, 259 fisheye camera with regions, 260 group row, 261
// child row (a region, or a row under a group or a fisheye camera), 262 hovered as the pop-up
// opens, 263 the region id, 264 the region type (-1 on the fisheye camera itself). Rows are
// indented with blanks (five, seven or nine before the name) so that the icons fit beside them.
//
// The selection stored when the pop-up opens comes back when it closes without a choice.
// Adding a row costs no walk over the rows above it, so a long camera list fills in time linear
// in its length. The pop-up list is made when first opened or asked for, as the base's: rows are
// added, folded, unfolded and found before it exists, and the list gets the row delegate when it
// is made. GUI thread only.

#include "store/BorvDevInfo.h"
#include "store/FisheyeRegionInfo.h"
#include "widget/selector/BorvTreeComboBox.h"

class CamTreeComboBox : public BorvTreeComboBox
{
    Q_OBJECT
public:
    enum ROLE : int
    {
        ROLE_KEY = Qt::UserRole,                // 256 BorvDevInfo
        ROLE_COLLAPSED = Qt::UserRole + 1,      // 257 bool
        ROLE_UNDER_HEADER = Qt::UserRole + 2,   // 258 bool, the base's mark
        ROLE_FISHEYE_PARENT = Qt::UserRole + 3, // 259 bool
        ROLE_GROUP = Qt::UserRole + 4,          // 260 bool
        ROLE_CHILD = Qt::UserRole + 5,          // 261 bool
        ROLE_HOVER_MARK = Qt::UserRole + 6,     // 262 bool
        ROLE_REGION_ID = Qt::UserRole + 7,      // 263 int
        ROLE_REGION_TYPE = Qt::UserRole + 8,    // 264 int
    };
    // The width of the arrow of an expandable fisheye camera row: a click right of it chooses.
    static constexpr int kArrowWidth = 23;

    explicit CamTreeComboBox(QWidget *parent = nullptr);
    ~CamTreeComboBox() override;

    // Adds the camera's row and, for a fisheye stream, its region rows; leaf false makes a group
    // row, enabled false rows that cannot be chosen (grey).
    void AddCamItem(const BorvDevInfo &cam, bool leaf, bool enabled);
    // Collapses the row found for the record.
    void SetItemCollapse(const BorvDevInfo &cam);
    // Every row removed, folded ones included; the next leaf row added becomes the default.
    void ClearItem();

    // The first row of the record's server, camera id on its recording server and mount whose
    // region id equals the record's fisheye region id; -1 when none.
    int GetItemIdxByKey(QVariant key) override;
    void ExpandParent(const QVariant &key) override;
    void StoreSelection() override;
    void RevertSelection() override;
    const BorvDevInfo &GetStoredSelection() const { return m_stored; }

    void ExpandItem(QListWidgetItem *item);
    void CollapseItem(QListWidgetItem *item);
    // The current row's name, without its indentation.
    QString GetEntryName() const;
    // The region the current row stands for (the camera itself on a camera row).
    FisheyeRegionInfo GetCurRegionInfo() const;
    void SortListWidget(Qt::SortOrder order);

    // The record of a row (an empty record for a row that does not exist).
    BorvDevInfo GetItemCam(int row) const;

public slots:
    void SlotUnBlockListWidgetSignal();

protected:
    void UpdateTreeStyle(int row, const QString &text, bool leaf) override;
    QListWidgetItem *GetParentNode(const QListWidgetItem *item) override;
    void ToggleCollapse(QPoint posInMainDialog) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnListMade() override;

private:
    QListWidgetItem *NewRow(const QString &name, const QString &tooltip, const BorvDevInfo &cam);
    // The nearest group row and the nearest group or expandable fisheye row above the end of
    // the list, walked for again only when the rows changed other than by AddCamItem.
    void EnsureMarks();
    // GetParentNode's answer, from the marks for the row being appended.
    QListWidgetItem *FindParent(const QListWidgetItem *item);
    void NoteAppended(QListWidgetItem *item);
    void RefreshLayoutAfterAdd();

    BorvDevInfo m_stored;
    QListWidgetItem *m_lastGroup = nullptr;
    QListWidgetItem *m_lastParent = nullptr;
    // The marks hold for the count of row changes (RowsVersion) they were taken at.
    quint64 m_marksVersion = ~quint64(0);
    bool m_defaultSet = false;
    const QListWidgetItem *m_appending = nullptr;
    // The camera (or folder) row the last AddCamItem made, and the row count it was made at.
    QListWidgetItem *m_lastAdded = nullptr;
    quint64 m_lastAddedVersion = 0;
};
