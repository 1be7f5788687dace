#pragma once
// The drop-down selector of the kit for lists whose rows carry keys and may be grouped. The
// closed box (ExcludePopupViewComboBox) shows the current row's text and icon; pressing it
// toggles a floating pop-up list (TreeComboBoxListWidget, a child of the main dialog) under it.
// In tree mode rows added as not selectable become bold group headers, the choosable rows after
// a header are its members, and with collapsible groups a press on a header folds its members
// away (the selector keeps the folded rows). Every row has a key; callers fill the selector row
// by row (AddItemList in bulk, without a refresh per row) and select and read by row or key.
//
// The selector is a revertable field (committed row, default row) and a filter condition whose
// value is the shown text. While shown it registers with the main dialog, which hands it every
// mouse press of the program (HandleEvent): a press outside the box and the pop-up closes the
// pop-up and reverts a selection in progress; HandleEvent stays a few cheap tests for presses
// that do not concern it.
//
// Row numbers are rows of the pop-up list as it stands: folded rows are not counted, rows hidden
// by the editable variant's filter are. The pop-up list (a scroll view, its model and delegate)
// is made when it is first opened or asked for (GetListWidget, List): until then the selector
// keeps its rows, current row, icon size and width itself and hands them to the list when it is
// made; its style sheet and shadow come when it is first shown. A subclass fills and folds
// rows through the row accessors (RowCount, RowItem, AppendRow, TakeRow, InsertRow) without
// making the list, and adds its own parts to the list when it is made (OnListMade). GUI thread
// only.

#include <QIcon>
#include <QList>
#include <QMap>
#include <QSize>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/selector/TreeCmbItem.h"

class BorvTreePopupViewDelegate;
class ExcludePopupViewComboBox;
class QListWidgetItem;
class TreeComboBoxListWidget;

class BorvTreeComboBox : public QWidget, public BorvRevertable, public BorvVarNameConditionData
{
    Q_OBJECT
    Q_PROPERTY(int Style READ GetStyle WRITE SetStyle)
public:
    explicit BorvTreeComboBox(QWidget *parent = nullptr);
    ~BorvTreeComboBox() override;

    // ---- Filling and changing rows ------------------------------------------------------
    // The first selectable row added here becomes the committed row while there is none.
    void AddItem(const QString &text, QVariant key, bool selectable = true, bool enabled = true);
    // Appends a ready item (the list takes it over); no tree styling, committed row untouched.
    void AddItem(QListWidgetItem *item, QVariant key, bool enabled = true);
    // Nothing when row is beyond the row count.
    void InsertItem(int row, const QString &text, QVariant key, bool selectable = true);
    // Appends every record, refreshing the shown text and the pop-up geometry once at the end.
    void AddItemList(const QList<TreeCmbItem> &items);
    void AddSeparator();
    void SetItem(int row, const QString &text, QVariant key, bool selectable, bool enabled, bool noRefresh);
    void SetItemText(int row, const QString &text);
    void SetItemToolTip(int row, const QString &tip);
    void UpdateItem(int row, bool enabled);
    void RemoveItem(int row);
    // Removes every row (folded ones included); the committed row is kept.
    void ClearItem();
    void BlockItemChangeSignal(bool block);

    // ---- Reading ------------------------------------------------------------------------
    int GetCount() const;
    int GetCurrentIndex() const;
    QString GetCurrentText() const;
    QVariant GetCurrentKey() const;
    // QVariant(-1) for a row that does not exist.
    QVariant GetItemKeyByIdx(int row) const;
    QString GetItemTextByIdx(int row) const;
    // The first row whose key matches (sources by kind and ids), -1 when none.
    virtual int GetItemIdxByKey(QVariant key);
    // The custom default row, else the first row with flags, else the row count.
    int GetDefaultIndex() const;
    QStringList GetConditionValue() const override;
    bool IsUnderMouse() const;
    int GetStyle() const { return m_style; }
    // Makes the pop-up list when there is none yet.
    TreeComboBoxListWidget *GetListWidget() const;
    ExcludePopupViewComboBox *GetComboBox() const { return m_box; }

    // ---- Selecting ----------------------------------------------------------------------
    // -1 selects the default row. Emits nothing.
    void SetListWidgetIndex(int row);
    void SetCurrentIndex(int row, bool blockSignals = false);
    // An unknown key selects the default row.
    void SetCurIdxByKey(QVariant key, bool blockSignals = false);
    void SetNext();
    void SetPrevious();
    void ShowDefaultText();
    void SetCurItemSelected(bool selected);

    // ---- Configuration and pop-up -------------------------------------------------------
    void SetDisplayUnit(int rows);
    void SetUsedTree(bool treeMode, bool collapsible);
    void SetIconSize(const QSize &size);
    void SetDefaultText(const QString &text);
    void SetNoDefault(bool noDefault);
    void SetCustmDefIdx(int row);
    void ForceBtnOverStyle(bool on);
    void SetStyle(int style);
    void SetGeometry(const QRect &rect);
    void setToolTip(const QString &tip);
    void HideListWidget();
    // The main dialog's hand-off of every mouse press in the program.
    void HandleEvent(QObject *obj, QEvent *event);

    // ---- Revertable ---------------------------------------------------------------------
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    virtual void RetranslateUi();
    // Hooks for subclasses: before a selection by key, after the pop-up opened, when it closed
    // without a choice.
    virtual void ExpandParent(const QVariant &key);
    virtual void StoreSelection();
    virtual void RevertSelection();

signals:
    void SigActive(int row);
    void SigPressed();

public slots:
    virtual void SlotPressed();
    void OnActivated(QModelIndex ModelIndex, bool blForceRefresh = true);
    void SlotUpdateTextPanel(QListWidgetItem *pItem);

protected:
    virtual void UpdateLayout();
    virtual void UpdateTreeStyle(int row, const QString &text, bool selectable);
    virtual QListWidgetItem *GetParentNode(const QListWidgetItem *item);
    virtual void ToggleCollapse(QPoint posInMainDialog);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Places the opened pop-up inside the desktop of the screen under the cursor, upwards when
    // it does not fit below the box.
    void MoveListWidget();
    // Moves the pop-up under the box (in its parent's coordinates) when it is elsewhere.
    void PlaceListWidget();
    // The pop-up's frame around its rows: 2 x (border + padding).
    static int ListFrameHeight();
    static int SkinInt(int key);
    int SeparatorCount() const { return m_separators.size(); }
    void ApplyFullStyleSheet();
    // Gives the list its style sheet and shadow, once, before it is first shown.
    void StyleListWidget();
    void SetRestyleOnEnter(bool on) { m_restyleOnEnter = on; }
    bool IsTreeMode() const { return m_treeMode; }
    bool IsCollapsible() const { return m_collapsible; }
    int GetCustmDefIdx() const { return m_customDefaultRow; }
    // The rows a collapsed header keeps out of the list, by header; the selector deletes them
    // with the header, at ClearItem and at its destruction.
    QMap<QListWidgetItem *, QList<QListWidgetItem *>> &CollapsedChildren() { return m_collapsedChildren; }

    // The pop-up list, made here when there is none yet (with the rows and choices given so far).
    TreeComboBoxListWidget *List();
    bool HasList() const { return m_list != nullptr; }
    // Called once the list is made and holds the rows kept so far: a subclass gives it what it
    // adds to the list (its own delegate).
    virtual void OnListMade() {}
    // The current row's item, of the list or of the rows kept while there is no list.
    QListWidgetItem *CurrentRowItem() const;
    // Rows of the list, or of the selector while there is no list; subclasses fill and fold
    // through these so that the list is not made for them. A row taken or inserted moves the
    // current row as the list would; taking the current row itself makes the list, whose
    // rules pick the next current row.
    int RowCount() const;
    QListWidgetItem *RowItem(int row) const;
    int RowOf(const QListWidgetItem *item) const;
    void AppendRow(QListWidgetItem *item);
    QListWidgetItem *TakeRow(int row);
    void InsertRow(int row, QListWidgetItem *item);
    // Sets the row in the list's font, bold (once the list is made, for a row kept until then).
    void EmboldenRow(QListWidgetItem *item);
    // Counts every change of the rows (added, taken, inserted, moved, sorted, cleared), with a
    // list or without.
    quint64 RowsVersion() const { return m_rowsVersion; }

    ExcludePopupViewComboBox *m_box = nullptr;
    int m_displayUnit = 10;

private:
    void MakeList();
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // What the list's itemChanged hand-off does for a row changed while there is no list.
    void RowChanged(QListWidgetItem *item);
    void UpdateDisplayItem(const QString &text, const QIcon &icon);
    void UpdateStyle();
    void ClearCollapsedItemMap();
    bool IsSeparator(const QListWidgetItem *item) const;
    QString HoverOnlyStyleSheet() const;

    int m_style = -1;
    bool m_listStyled = false;
    // The sheet the list is to have: the hover-only one after the pointer entered, until the
    // next opening.
    bool m_hoverOnlySheet = false;
    bool m_treeMode = false;
    bool m_collapsible = false;
    bool m_restyleOnEnter = true;
    bool m_hasIcon = false;
    bool m_forcedHover = false;
    bool m_noDefault = false;
    QString m_defaultText;
    int m_committedRow = -1;
    QMap<QListWidgetItem *, QList<QListWidgetItem *>> m_collapsedChildren;
    QList<QListWidgetItem *> m_separators;
    BorvTreePopupViewDelegate *m_delegate = nullptr;
    int m_customDefaultRow = -1;

    TreeComboBoxListWidget *m_list = nullptr;
    // Kept until the list is made: its rows (owned), current row and whether that row is
    // selected, the headers to set in the list's bold font, its icon size and width, and
    // whether the row-change hand-off is blocked.
    QList<QListWidgetItem *> m_rows;
    int m_rowsCurrent = -1;
    bool m_rowsCurrentSelected = true;
    QList<QListWidgetItem *> m_boldHeaders;
    QSize m_iconSize;
    bool m_iconSizeSet = false;
    int m_listWidth = -1;
    bool m_itemSignalBlocked = false;
    quint64 m_rowsVersion = 0;
};
