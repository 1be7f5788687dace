#pragma once
// One section of one privilege profile as a table: a row per authorised object, rows grouped
// under group rows (recording servers for devices, map host, layout kind, operation group), one
// check-box column per privilege field of the section and the profile's class. The user grants
// or withdraws a privilege by a cell or a column's check-all box; the dependency rules then keep
// the other cells consistent:
//  - column rules inside a row (Privilege::ColumnDependencyForcing / ColumnDependencyRequired):
//    a forcing field grants and locks the fields it forces; a field that nothing it needs is
//    granted is withdrawn and locked;
//  - row rules between a master row ("all cameras", ...) and the members of its group: the
//    master's value is handed down to unlocked members, a withdrawn member withdraws its master;
//  - bindings between advanced operations (Privilege::AccessBindChkMap): an operation that is
//    not granted withdraws, locks and greys the operations bound to it. Bound operations are
//    found by id across the whole section, also above their binder.
// Column rules and bindings also run when a section is loaded.
//
// The form never talks to a server: FromData gives it a section's objects, Data hands them
// back with the edited fields. Objects it cannot show (advanced operations this client does not
// know, objects without a name, objects of another section, entries that are no objects) are kept aside and returned
// unchanged after the shown ones, so a saved profile keeps them; they take no part in IsDirty
// or the rules. Cells show the values the class forces over the record as received, so a form
// whose class forces a value is dirty until CommitChange.
//
// Modes: 0 edit (cells toggle, every row shown), 1 preview (read only, only rows with a granted
// privilege, button bar shown), 2 view (read only like preview, no button bar, keyword cleared).
// A form made in view mode gets its mode menu and filter field when switched to edit or preview.
//
// Roles of the source model: column 0 of an object row holds the record as received
// (PRIVILEGE_ROLE_RECORD, 257; replaced by CommitChange), the icon (Qt::DecorationRole) and the
// two-part tooltip (BORV_ROLE_MULTI_TOOLTIP) or a plain tooltip, the greyed-name flag
// (PRIVILEGE_ROLE_NAME_DISABLED, 259); check cells hold the value as a bool in Qt::DisplayRole
// and their lock in BORV_ROLE_CELL_DISABLED; every cell of an object row names its group
// (GROUP_ROLE_MEMBER_OF, the group id as text). GUI thread only.

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeFormDelegate.h"
#include "desktop/Privilege.h"
#include "strings/BorvRetranslatable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvFilterTextBar;
class BorvGroupFilterModel;
class BorvHintPanel;
class BorvMenuButton;
class BorvTable;
class BorvTickButton;
class PrivilegeObjectFilter;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;

enum PRIVILEGE_EDIT_FORM_MODE : int
{
    FORM_MODE_EDIT = 0,
    FORM_MODE_PREVIEW = 1,
    FORM_MODE_VIEW = 2,
};

// Column 0 of an object row: the object's record (QVariantMap).
constexpr int PRIVILEGE_ROLE_RECORD = Qt::UserRole + 1;

class PrivilegeEditForm : public QWidget, public BorvRetranslatable, public BorvRevertable
{
    Q_OBJECT
public:
    PrivilegeEditForm(PRIVILEGE_EDIT_FORM_MODE mode, QWidget *parent, int serverId);
    ~PrivilegeEditForm() override;

    void FromData(const QList<QVariant> &objects, Privilege::SECTION section, Privilege::PRIVILEGE_CLASS cls);
    QList<QVariant> Data() const;
    void SetPrivilegeClass(Privilege::PRIVILEGE_CLASS cls);
    Privilege::PRIVILEGE_CLASS PrivilegeClass() const { return m_class; }
    PRIVILEGE_EDIT_FORM_MODE Mode() const { return m_mode; }
    PRIVILEGE_EDIT_FORM_MODE GetFormMode() const { return m_mode; }
    Privilege::SECTION Section() const { return m_section; }
    void SetDisabledMode(bool disabled);
    // SlotSetServerVisible for each (server id, visible), filtering once.
    void SetServersVisible(const QList<QPair<int, bool>> &servers);
    QString GetFilterText() const;
    void SetFilterText(const QString &text);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void RetranslateUi() override;

    bool GetAuthObjByRow(int row, AuthObject &out) const;
    static QString GetIconToolTip(const AuthObject &object);
    static QString GetIconPath(const AuthObject &object);

    // ---- Dependency rules (source-model indexes) ----
    void SetColumnDependencies(const QMap<int, QList<int>> &forcing, const QMap<int, QList<int>> &required);
    void ClearColumnDependencies();
    void RefreshCheckboxes();
    void UpdateForcees(const QModelIndex &cell);
    void UpdateRequirers(const QModelIndex &cell);
    void EnableIfNoCheckedForcer(const QModelIndex &cell);
    void DisableIfNoCheckedReuqiree(const QModelIndex &cell);
    void UpdateByHorizontalDependency(const QModelIndex &cell);
    int GetMasterRow(int groupId, Privilege::OBJECT_TYPE type) const;
    QList<int> GetSlaveRows(int groupId, Privilege::OBJECT_TYPE masterType) const;
    void UpdateMaster(const QModelIndex &cell);
    void UpdateSlaves(const QModelIndex &cell);
    void UpdateByVerticalDependency(const QModelIndex &cell);
    bool IsMasterAllChecked(const QModelIndex &index) const;
    bool IsAnyColumnChecked(int row) const;
    bool IsAllColumnChecked(int row) const;
    void UpdateAdvPrivDependency(const QModelIndex &index, bool fromHeader);
    // The privilege cell of the row that holds operation op in this section; invalid when none.
    QModelIndex GetMatchIndex(const QModelIndex &index, Privilege::ADVANCED_OPERATION op) const;

    // Inspection (tests, gallery, benchmarks).
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetProxy() const { return m_proxy; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    PrivilegeFormDelegate *GetDelegate() const { return m_delegate; }
    BorvButtonBar *GetButtonBar() const { return m_buttonBar; }
    BorvFilterTextBar *GetFilterField() const { return m_filterField; }
    BorvMenuButton *GetModeMenu() const { return m_modeMenu; }
    BorvHintPanel *GetHintPanel() const { return m_hintPanel; }
    QStackedLayout *GetPageStack() const { return m_pageStack; }
    QSet<int> GetCheckableColumns() const { return m_checkableColumns; }
    const QList<QVariant> &GetCarriedObjects() const { return m_carried; }
    // The source row of the object with this id and type; -1 when none.
    int FindRow(int objId, int type) const;

signals:
    void SigToggleEdit(bool blEdit);
    void SigServerToggled(int ServerId, bool blChecked);

public slots:
    void SlotFormMode(int Mode);
    void SlotSetServerVisible(int ServerId, bool blVisible);
    void SlotToggleEdit(bool blEdit);
    void SlotCollapseAll();
    void SlotExpandAll();
    void SlotUpdateOnManuallyToggled(QModelIndex Index);
    void SlotUpdateOnHeaderManuallyToggled(int column);
    void SlotUpdateFilterKeyword(QString strKeyword);
    void SlotCheckShowEmptyStyle();

private:
    void InitUi();
    void InitButtonBar();
    void InitButtons();
    void InitButtonSignals();
    void InitTable();
    void InitModel();
    // Makes the rows; the column rules in the maps (none unless filled before) run on each
    // object row as it is made, as RefreshCheckboxes would run them on it.
    void UpdateUi(const QList<QVariant> &objects, const QSet<int> &checkable);
    void FitColumnsToTitlesAndNames();
    void FillColumnDependencies(const QMap<int, QList<int>> &forcing, const QMap<int, QList<int>> &required);
    // The mode's widgets and flags, without filtering again.
    void ApplyMode(int Mode);
    void UpdateAllServerToggled(bool checked);
    void SetGroupsExpanded(bool expanded);
    bool CellValue(int row, int column) const;
    bool IsCellLocked(int row, int column) const;
    void SetCellValue(int row, int column, bool value);
    void SetCellLocked(int row, int column, bool locked);
    bool HasCell(int row, int column) const;
    QVariantMap RecordOfRow(int row) const;
    // Whether every privilege cell of the object row holds its record's value (keys: the
    // section's field keys).
    bool CellsMatchRecord(int row, const QStringList &keys) const;
    bool IsObjectRow(int row) const;

    PRIVILEGE_EDIT_FORM_MODE m_mode;
    Privilege::SECTION m_section = Privilege::SECTION_SERVER;
    QStackedLayout *m_pageStack = nullptr;
    BorvHintPanel *m_hintPanel = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    QStandardItemModel *m_model = nullptr;
    PrivilegeObjectFilter *m_objectFilter = nullptr;
    BorvGroupFilterModel *m_proxy = nullptr;
    PrivilegeFormDelegate *m_delegate = nullptr;
    BorvMenuButton *m_modeMenu = nullptr;
    BorvFilterTextBar *m_filterField = nullptr;
    BorvTickButton *m_editEntry = nullptr;
    BorvTickButton *m_previewEntry = nullptr;
    BorvTickButton *m_collapseEntry = nullptr;
    BorvTickButton *m_expandEntry = nullptr;
    QSet<int> m_checkableColumns;
    QMap<int, QList<int>> m_forcees;
    QMap<int, QList<int>> m_forcers;
    QMap<int, QList<int>> m_requirees;
    QMap<int, QList<int>> m_requirers;
    QMap<QPair<int, Privilege::OBJECT_TYPE>, QList<int>> m_rowIndex;
    // Advanced section: operation → its source row.
    QMap<int, int> m_operationRows;
    QList<QVariant> m_carried;
    Privilege::PRIVILEGE_CLASS m_class = Privilege::PRIVILEGE_CLASS_MANAGER;
    int m_serverId;
    bool m_emptyCheckPending = false;
};
