/*
 * Shows one section of a privilege profile as a table of check boxes and gives the edited records
 * back. FromData() sorts the records into rows, applies the column rules and hands the model to
 * the filtering proxy; Data() rebuilds the records from the cells, and CommitChange() stores them
 * as the new baseline. A click on a cell or the header runs through the row rules (master and
 * members), the column rules (forcing and needing) and the bindings between advanced operations.
 * The rules work on row numbers of the source model, so proxy indexes are mapped first.
 */
#include "apps/privilege/PrivilegeEditForm.h"

#include <QHash>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>
#include <map>
#include <tuple>

#include "apps/privilege/PrivilegeObjectFilter.h"
#include "apps/privilege/ProfileData.h"
#include "core/DpiUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/WidgetUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace PrivilegeEditFormFile {

using namespace Privilege;

// Objects beyond this count in one section are not shown; they pass through Data() unchanged.
constexpr int kMaxRows = 20000;
// An I/O module and a speaker number their states differently: 7 is disabled for the one, 1 for
// the other. The last two are values of DevType(), compared for the tooltip of a camera.
constexpr int kIoStatusDisabled = 7;
constexpr int kIoStatusDisconnected = 3;
constexpr int kSpeakerStatusNormal = 0;
constexpr int kSpeakerStatusDisabled = 1;
constexpr int kDevTypePanoramic = 8;
constexpr int kDevTypeIntercom = 128;

// The order of the rows: group id, then the operation number (advanced operations) or the
// rank of the type (master row, single objects, object groups). The keys are read once per
// object: reading them from the records at every comparison cost more than the rest of a load.
struct RowOrderKey
{
    int group;
    int type;
    int id;
    int rank;
    // Position in the list of shown objects, by which UpdateUi() finds the record again after the
    // sort.
    int index;
};

// Testing the first key's type is enough as long as operations and other types do not share a
// list. Two rows of equal rank in one group compare equal, and the stable sort then keeps them in
// the order they came.
bool CompareByGroupIdAndType(const RowOrderKey &first, const RowOrderKey &second)
{
    if (first.group != second.group) {
        return first.group < second.group;
    }
    if (first.type == OBJECT_TYPE_ADV_OPERATION) {
        return first.id < second.id;
    }
    return first.rank < second.rank;
}

// What a row's name cell shows besides the name depends only on the object's type, device type
// and status: it is made once per such combination in a load.
struct NameCellLook
{
    QPixmap pixmap;
    QString tooltip;
    QString statusText;
};

const QString kStatusKey = QStringLiteral("status");

// A skin without the pattern gives an empty path, which MakeNameCellLook() takes as no icon.
QString TreeIcon(const char *kind, const char *state)
{
    const QString pattern = GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS);
    return pattern.isEmpty() ? QString() : pattern.arg(QLatin1String(kind), QLatin1String(state));
}

// UpdateUi() folds the groups of these types at load, except group 0; groups of other types start
// open.
bool ExpandsPerServer(int type)
{
    return type == OBJECT_TYPE_CAMERA || type == OBJECT_TYPE_CAMERA_GROUP || type == OBJECT_TYPE_ALL_CAMERAS ||
           type == OBJECT_TYPE_IOMODULE || type == OBJECT_TYPE_ALL_IOMODULES;
}

// AuthObject::Field over the field keys of the record's section, read once per load.
bool FieldOf(const QVariantMap &record, const QStringList &keys, int field)
{
    return field >= 0 && field < keys.size() && !keys.at(field).isEmpty() &&
           AuthObject::ReadBool(record, keys.at(field), false);
}

NameCellLook MakeNameCellLook(const AuthObject &object)
{
    NameCellLook look;
    const QString path = PrivilegeEditForm::GetIconPath(object);
    if (!path.isEmpty()) {
        look.pixmap = LoadSkinPixmap(DpiUtils::GetImageDprReplacedPath(path, 0));
    }
    look.tooltip = PrivilegeEditForm::GetIconToolTip(object);
    if (object.IsDeviceType()) {
        const int status = object.DeviceStatus();
        // A speaker has status codes of its own, which are mapped to the common device codes
        // before the text is looked up.
        look.statusText = NotifyUtils::StatusToString(object.Type() == OBJECT_TYPE_IP_SPEAKER
                                                          ? SpeakerUtils::SpeakerStatus2DeviceStatus(status)
                                                          : status);
        look.tooltip += look.statusText;
    }
    return look;
}

// One object row's cells while the row is made: the value each cell shows as a bool (a name
// cell's text read as a bool, as the model gives it), whether a rule set it, and its lock (-1 while
// no rule set one).
struct RowCells
{
    QVector<bool> value;
    QVector<bool> valueSet;
    QVector<signed char> locked;
};

// The form's column rules (UpdateForcees, UpdateRequirers and the checks they make) over one
// row's cells instead of the model's: the same visits in the same order, without a model call
// per cell.
class RowRules
{
public:
    // The maps are held by reference, so they must outlive this object and stay unchanged while it
    // is in use. They hold table columns, already shifted by FillColumnDependencies().
    RowRules(const QMap<int, QList<int>> &forcees, const QMap<int, QList<int>> &forcers,
             const QMap<int, QList<int>> &requirers, const QMap<int, QList<int>> &requirees, int columns)
        : m_forcees(forcees),
          m_forcers(forcers),
          m_requirers(requirers),
          m_requirees(requirees),
          m_columns(columns)
    {
    }

    // A checked column locks and checks the columns it forces; an unchecked one releases them once
    // no other forcer is checked. The recursion follows a change from false to true alone, so two
    // columns that force each other do not loop.
    void Forcees(RowCells &cells, int column) const
    {
        const bool value = Value(cells, column);
        for (int target : Of(m_forcees, column)) {
            if (!Has(target)) {
                continue;
            }
            if (value) {
                Lock(cells, target, true);
                if (!Value(cells, target)) {
                    Set(cells, target, true);
                    Forcees(cells, target);
                    Requirers(cells, target);
                }
            } else {
                UnlockIfNoForcer(cells, target);
            }
        }
    }

    // Checking a column unlocks the columns that need it without checking them. Unchecking it
    // clears and locks a column that needs it, unless another column it needs is still checked:
    // with column 3 needing 1 or 2, clearing 1 leaves 3 alone while 2 is on.
    void Requirers(RowCells &cells, int column) const
    {
        const bool value = Value(cells, column);
        for (int target : Of(m_requirers, column)) {
            if (!Has(target)) {
                continue;
            }
            if (value) {
                Lock(cells, target, false);
            } else {
                WithdrawIfNoRequiree(cells, target);
            }
        }
    }

private:
    static const QList<int> &Of(const QMap<int, QList<int>> &map, int column)
    {
        // A shared empty list lets the result be a reference without copying a list or inserting a
        // key.
        static const QList<int> kNone;
        const auto it = map.constFind(column);
        return it == map.cend() ? kNone : it.value();
    }
    bool Has(int column) const { return column >= 0 && column < m_columns; }
    bool Value(const RowCells &cells, int column) const { return Has(column) && cells.value.at(column); }
    void Set(RowCells &cells, int column, bool value) const
    {
        if (Has(column)) {
            cells.value[column] = value;
            cells.valueSet[column] = true;
        }
    }
    void Lock(RowCells &cells, int column, bool locked) const
    {
        if (Has(column)) {
            cells.locked[column] = locked ? 1 : 0;
        }
    }
    void UnlockIfNoForcer(RowCells &cells, int column) const
    {
        for (int forcer : Of(m_forcers, column)) {
            if (Value(cells, forcer)) {
                return;
            }
        }
        Lock(cells, column, false);
    }
    void WithdrawIfNoRequiree(RowCells &cells, int column) const
    {
        for (int requiree : Of(m_requirees, column)) {
            if (Value(cells, requiree)) {
                return;
            }
        }
        Set(cells, column, false);
        Lock(cells, column, true);
    }

    const QMap<int, QList<int>> &m_forcees;
    const QMap<int, QList<int>> &m_forcers;
    const QMap<int, QList<int>> &m_requirers;
    const QMap<int, QList<int>> &m_requirees;
    int m_columns;
};

// The vectors in cells must hold columnCount entries, since at() needs a valid index. The items
// belong to the caller until appendRow() hands them to the model.
QList<QStandardItem *> CreateModelRow(const QString &name, const QString &groupText, int columnCount,
                                      const QSet<int> &checkable, const RowCells &cells,
                                      const NameCellLook &look)
{
    QList<QStandardItem *> items;
    items.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        auto *item = new QStandardItem;
        if (!checkable.contains(column)) {
            const QString text = name + look.statusText;
            // A type without a tooltip text gets a plain tooltip with the name, instead of the
            // icon and the two-part tooltip.
            if (!look.tooltip.isEmpty()) {
                item->setData(look.pixmap, Qt::DecorationRole);
                item->setData(QStringList{look.tooltip, text}, BORV_ROLE_MULTI_TOOLTIP);
            } else {
                item->setData(text, Qt::ToolTipRole);
            }
            item->setData(name, Qt::DisplayRole);
            // A rule that names this column has put a bool where the text was, as SetCellValue()
            // does on the model.
            if (cells.valueSet.at(column)) {
                item->setData(cells.value.at(column), Qt::DisplayRole);
            }
        } else {
            item->setData(cells.value.at(column), Qt::DisplayRole);
        }
        // Nothing is written for -1; IsCellLocked() reads the missing value as unlocked.
        if (cells.locked.at(column) >= 0) {
            item->setData(cells.locked.at(column) != 0, BORV_ROLE_CELL_DISABLED);
        }
        SetGroupInfo(item, groupText);
        items.append(item);
    }
    return items;
}

}  // namespace PrivilegeEditFormFile

using namespace PrivilegeEditFormFile;
using namespace Privilege;

PrivilegeEditForm::PrivilegeEditForm(PRIVILEGE_EDIT_FORM_MODE mode, QWidget *parent, int serverId)
    : QWidget(parent), m_mode(mode), m_serverId(serverId)
{
    // RetranslateUi() asks m_model for its rows, so InitUi() must have run first.
    InitUi();
    RetranslateUi();
}

PrivilegeEditForm::~PrivilegeEditForm()
{
    // The filter belongs to the proxy, which outlives this part of the form.
    m_objectFilter->DetachForm();
}

// ---- Building ----

void PrivilegeEditForm::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitButtonBar();
    m_pageStack = new QStackedLayout;
    InitTable();
    m_hintPanel = new BorvHintPanel(this);
    m_hintPanel->SetIcon(ICON_TYPE_EXCLAMATION);
    layout->addWidget(m_buttonBar);
    layout->addLayout(m_pageStack, 1);
    // The order of the pages matters: SlotCheckShowEmptyStyle() picks 0 for the table and 1 for
    // the hint.
    m_pageStack->addWidget(m_table);
    m_pageStack->addWidget(m_hintPanel);
    m_pageStack->setCurrentIndex(0);
}

void PrivilegeEditForm::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    InitButtons();
}

void PrivilegeEditForm::InitButtons()
{
    // A form opened for viewing has no menu and no filter field, and both pointers stay null until
    // ApplyMode() calls this in edit or preview mode. The test on m_modeMenu keeps a later mode
    // change from building them twice.
    if (m_mode == FORM_MODE_VIEW || m_modeMenu) {
        return;
    }
    m_modeMenu = new BorvMenuButton(m_buttonBar);
    QWidget *menu = m_modeMenu->GetMenu();
    m_editEntry = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_edit_mode), menu);
    m_previewEntry = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_preview_mode), menu);
    m_collapseEntry = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_collapse_all), menu);
    m_expandEntry = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_expand_all), menu);
    // These two act once and hold no state, unlike the mode entries that ApplyMode() ticks.
    m_collapseEntry->setCheckable(false);
    m_expandEntry->setCheckable(false);
    m_modeMenu->UpdateBtnList({m_editEntry, m_previewEntry, nullptr, m_collapseEntry, m_expandEntry});
    m_modeMenu->UpdateCycleList({m_editEntry, m_previewEntry});
    m_modeMenu->SetDropDownType(2);
    m_filterField = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_filterField);
    m_buttonBar->AddRightButton(m_modeMenu);
    InitButtonSignals();
}

void PrivilegeEditForm::InitButtonSignals()
{
    connect(m_editEntry, &QAbstractButton::clicked, this, [this] { SlotFormMode(FORM_MODE_EDIT); });
    connect(m_previewEntry, &QAbstractButton::clicked, this, [this] { SlotFormMode(FORM_MODE_PREVIEW); });
    connect(m_collapseEntry, &QAbstractButton::clicked, this, &PrivilegeEditForm::SlotCollapseAll);
    connect(m_expandEntry, &QAbstractButton::clicked, this, &PrivilegeEditForm::SlotExpandAll);
    connect(m_filterField, &QLineEdit::textChanged, this, &PrivilegeEditForm::SlotUpdateFilterKeyword);
}

void PrivilegeEditForm::InitModel()
{
    m_model = new QStandardItemModel(this);
    m_objectFilter = new PrivilegeObjectFilter(this, m_serverId);
    m_proxy = new BorvGroupFilterModel(this);
    m_proxy->setSourceModel(m_model);
    // The proxy shares ownership of the filter from here on; m_objectFilter stays a plain pointer
    // for setting the keyword and for the detach in the destructor.
    m_proxy->InsertFilter(QSharedPointer<BorvGroupCustomFilter>(m_objectFilter));
    // A burst of rejected rows makes one queued check.
    connect(m_objectFilter, &PrivilegeObjectFilter::SigRowFiltered, this, [this] {
        if (!m_emptyCheckPending) {
            m_emptyCheckPending = true;
            QMetaObject::invokeMethod(this, "SlotCheckShowEmptyStyle", Qt::QueuedConnection);
        }
    });
    // Rows that come back after a rejection (a shorter keyword, a granted cell) end the hint too.
    connect(m_proxy, &BorvGroupFilterModel::SigFilterInvalidated, this, [this] {
        if (!m_emptyCheckPending) {
            m_emptyCheckPending = true;
            QMetaObject::invokeMethod(this, "SlotCheckShowEmptyStyle", Qt::QueuedConnection);
        }
    });
}

void PrivilegeEditForm::InitTable()
{
    m_table = CreateGridBorvTable(this, false);
    m_table->SetMultiToolTipEnabled(true);
    // The proxy must exist before setModel(), and the header and delegate before the connections
    // at the end.
    InitModel();
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    // On the header alone: a sheet on the table restyles all of the table's parts.
    m_header->setStyleSheet(QStringLiteral("QHeaderView::section:horizontal:first {padding:5px;}"));
    m_header->setDefaultAlignment(Qt::AlignHCenter);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_delegate = new PrivilegeFormDelegate(m_table, this);
    m_table->setItemDelegate(m_delegate);
    m_table->SetSpanGroupRowEnabled(true);
    m_table->SetUnsetCursorOnEmpty(true);

    connect(this, &PrivilegeEditForm::SigToggleEdit, m_header, &BorvCheckBoxHeaderView::SlotToggleEdit);
    connect(this, &PrivilegeEditForm::SigToggleEdit, m_delegate, &PrivilegeFormDelegate::SlotToggleEdit);
    // Queued, so that folding changes the proxy's rows after the click has been handled and not in
    // the middle of the delegate's event handling.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_proxy, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &PrivilegeEditForm::SlotUpdateOnManuallyToggled);
    connect(m_header, &BorvCheckBoxHeaderView::SigToggled, this, &PrivilegeEditForm::SlotUpdateOnHeaderManuallyToggled);
}

// ---- Loading ----

void PrivilegeEditForm::FromData(const QList<QVariant> &objects, SECTION section, PRIVILEGE_CLASS cls)
{
    // UpdateUi() reads both members for the column titles and for sorting out records of other
    // sections, so they are set before it runs.
    m_class = cls;
    m_section = section;
    QSet<int> checkable;
    const int fields = ProfileData::AuthObjectFieldCountOfSection(cls, section);
    // Column 0 is the name; field n sits in column n + 1. A section with 3 fields gets the check
    // columns 1, 2 and 3.
    for (int column = 1; column <= fields; ++column) {
        checkable.insert(column);
    }
    // The proxy is detached while the rows are made, the rules run and the mode is set: it
    // filters them once when it gets them back, not once per row nor again for the mode. With
    // no objects there is nothing to filter, and a detach and attach cost more than a section
    // left empty (most of a profile's sections are).
    const bool detach = !objects.isEmpty();
    if (detach) {
        m_proxy->setSourceModel(nullptr);
    }
    // The old rules must go before UpdateUi() reads the maps: in the advanced section they would
    // otherwise be applied to the new rows.
    ClearColumnDependencies();
    if (section == SECTION_ADVANCED) {
        // The bindings between operations reach other rows, between the rows' column rules:
        // they run over the made rows, in the model's order.
        UpdateUi(objects, checkable);
        SetColumnDependencies(ColumnDependencyForcing.value(section),
                              ColumnDependencyRequired.value(section));
    } else {
        FillColumnDependencies(ColumnDependencyForcing.value(section),
                               ColumnDependencyRequired.value(section));
        UpdateUi(objects, checkable);
    }
    // Runs while the proxy is still detached, so the attach below filters for the mode set here.
    ApplyMode(m_mode);
    if (detach) {
        m_proxy->setSourceModel(m_model);
    }
    m_table->viewport()->update();
    // The header saw the reset before its sections came back: its check-all boxes are set now.
    m_header->SlotUpdateCheckStat(QModelIndex(), QModelIndex());
    FitColumnsToTitlesAndNames();
    m_table->ResizeColumns();
    m_hintPanel->SetText(SectionEmptyMessageIds.contains(section)
                             ? StrTable::LoadStr(SectionEmptyMessageIds.value(section))
                             : QString());
    // Settles the page at once instead of waiting for the queued check.
    SlotCheckShowEmptyStyle();
}

// No column is cut below its title, nor the name column below its widest name (group rows
// span the row): each is a floor of the table, and the table asks for the room of every floor
// and a vertical scroll bar, so that its window opens wide enough to show them.
void PrivilegeEditForm::FitColumnsToTitlesAndNames()
{
    const int columnCount = m_model->columnCount();
    int floors = 0;
    for (int column = 0; column < columnCount; ++column) {
        int floor = m_header->TitleWidth(m_model->headerData(column, Qt::Horizontal).toString());
        // The test on the column is part of the loop condition, so rows are walked for text
        // columns and skipped for check columns, whose floor is the title alone.
        for (int row = 0; !m_checkableColumns.contains(column) && row < m_model->rowCount(); ++row) {
            const QModelIndex name = m_model->index(row, column);
            if (!IsGroupItem(name)) {
                floor = qMax(floor, m_delegate->NameWidth(name));
            }
        }
        m_table->SetColumnFloor(column, floor);
        floors += floor;
    }
    const int bar = qMax(m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table),
                         m_table->verticalScrollBar()->sizeHint().width());
    // Floors of 150, 60 and 60 with a frame of 1 and a bar of 12 give 270 + 2 + 12 = 284. Without
    // columns the minimum goes back to 0.
    m_table->setMinimumWidth(columnCount > 0 ? floors + 2 * m_table->frameWidth() + bar : 0);
}

void PrivilegeEditForm::UpdateUi(const QList<QVariant> &objects, const QSet<int> &checkable)
{
    // The index maps hold row numbers and the carried list belongs to the last load, so they are
    // emptied together with the model. A reload through FromData(Data(), ...) still works, because
    // Data() has built its own list before this point.
    m_model->clear();
    m_rowIndex.clear();
    m_operationRows.clear();
    m_carried.clear();
    // The check columns of the former section are switched off first, or a text column of the new
    // section could keep its check box.
    for (int column : m_checkableColumns) {
        m_delegate->SetColumnCheckable(column, false);
    }
    m_checkableColumns = checkable;

    const QList<HeaderInfo> headers = SectionTableColumnUi.value(qMakePair(m_class, m_section));
    const int columnCount = headers.size();
    m_model->setColumnCount(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        const QString text = StrTable::LoadStr(headers.at(column).textId);
        m_model->setHeaderData(column, Qt::Horizontal, text, Qt::DisplayRole);
        m_model->setHeaderData(column, Qt::Horizontal, text, Qt::EditRole);
        if (checkable.contains(column)) {
            m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignVCenter),
                                   Qt::TextAlignmentRole);
            m_delegate->SetColumnCheckable(column, true);
            SetColumnHeaderCheckable(column, m_model, false);
        } else {
            m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                                   Qt::TextAlignmentRole);
        }
        m_table->SetColumnStretch(column, headers.at(column).stretch);
    }

    // What cannot be shown is carried through unchanged: entries that are no objects, objects
    // this client cannot show or of another section, and whatever lies beyond the row limit.
    QList<AuthObject> shown;
    // Each shown object's type, read once: the checks, the order and the row all ask for it.
    QVector<int> shownTypes;
    for (const QVariant &entry : objects) {
        if (entry.userType() != QMetaType::QVariantMap) {
            m_carried.append(entry);
            continue;
        }
        const AuthObject object(entry);
        // An object of another section has other fields than the table's columns.
        const int type = object.Type();
        // With no columns the whole list is carried, so a row made below has at least one item and
        // items.first() is valid.
        if (!object.IsItemValid() || AuthObjectSectionMap.value(OBJECT_TYPE(type), SECTION_SERVER) != m_section ||
            shown.size() >= kMaxRows || columnCount == 0) {
            m_carried.append(entry);
            continue;
        }
        shown.append(object);
        shownTypes.append(type);
    }
    QVector<RowOrderKey> order;
    order.reserve(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const AuthObject &object = shown.at(i);
        const int type = shownTypes.at(i);
        order.append(RowOrderKey{object.GroupId(), type, object.Id(),
                                 AuthObjectPriority.value(OBJECT_TYPE(type), 0), i});
    }
    std::stable_sort(order.begin(), order.end(), CompareByGroupIdAndType);

    const bool grouped = GroupedSections.contains(m_section);
    QSet<int> seenGroups;
    // By object type, device type and status: what a name cell's icon and tooltip follow.
    std::map<std::tuple<int, int, int>, NameCellLook> looks;
    // Every shown object is of this section: its field keys are the section's.
    const QStringList keys = SectionTableColumnJsonKeys.value(m_section);
    // Only columns that force or are needed by others can change a row, in column order.
    QList<int> ruled;
    for (int column = 0; column < columnCount; ++column) {
        if (m_forcees.contains(column) || m_requirers.contains(column)) {
            ruled.append(column);
        }
    }
    const RowRules rules(m_forcees, m_forcers, m_requirers, m_requirees, columnCount);
    // The rules read only the columns they name; a name cell's text as a bool (a costly
    // conversion) is wanted only when they name a column that is not a check column.
    bool rulesReadNameCells = false;
    for (const QMap<int, QList<int>> *map : {&m_forcees, &m_forcers, &m_requirers, &m_requirees}) {
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            if (!checkable.contains(it.key())) {
                rulesReadNameCells = true;
            }
            for (int column : it.value()) {
                if (!checkable.contains(column)) {
                    rulesReadNameCells = true;
                }
            }
        }
    }
    // Rows come in group order: a group's text is made once.
    int textGroup = 0;
    QString groupText;
    RowCells cells;
    cells.value.resize(columnCount);
    cells.valueSet.resize(columnCount);
    cells.locked.resize(columnCount);
    for (const RowOrderKey &key : qAsConst(order)) {
        const AuthObject &received = shown.at(key.index);
        AuthObject object = received;
        // The cells show what the class forces, while the record keeps what came in. If the two
        // differ in a check column, IsDirty() is true until CommitChange().
        object.ChangeForPrivilegeClass(m_class);
        const int groupId = key.group;
        // The null test makes the text for the first row even when its group is 0, the start value
        // of textGroup.
        if (groupText.isNull() || groupId != textGroup) {
            textGroup = groupId;
            groupText = QString::number(groupId);
        }
        if (grouped && !seenGroups.contains(groupId)) {
            seenGroups.insert(groupId);
            // A device section opens on the first server's group with the others folded.
            const bool expanded = !ExpandsPerServer(key.type) || groupId == 0;
            QStandardItem *group = MakeGroupItem<QString>(groupText, expanded);
            group->setData(object.GroupName(), Qt::DisplayRole);
            m_model->appendRow(group);
        }
        // Taken before the append and counting group rows, so it is the number this row will have
        // in the source model. m_rowIndex and m_operationRows stay right as long as no row is
        // inserted or removed before the next load.
        const int row = m_model->rowCount();
        // Read directly, because DeviceStatus() logs an error for objects that are no devices, and
        // this line runs for those too.
        const int status = AuthObject::ReadInt(object.Data(), kStatusKey, 0);
        const std::tuple<int, int, int> lookKey(key.type, object.DevType(), status);
        auto look = looks.find(lookKey);
        if (look == looks.end()) {
            look = looks.emplace(lookKey, MakeNameCellLook(object)).first;
        }
        const QString name = object.Name();
        const bool nameAsBool = rulesReadNameCells && QVariant(name).toBool();
        for (int column = 0; column < columnCount; ++column) {
            // cells is reused from row to row, so value, flag and lock are set afresh for each
            // column.
            cells.value[column] =
                checkable.contains(column) ? FieldOf(object.Data(), keys, column - 1) : nameAsBool;
            cells.valueSet[column] = false;
            cells.locked[column] = -1;
        }
        // The visits go from left to right and read what earlier ones changed. With column 1
        // forcing 2 and 2 forcing 3, a row with 1 checked ends with 2 and 3 checked and locked.
        for (int column : qAsConst(ruled)) {
            rules.Forcees(cells, column);
            rules.Requirers(cells, column);
        }
        QList<QStandardItem *> items =
            CreateModelRow(name, groupText, columnCount, checkable, cells, look->second);
        // The record sits on the name cell alone; RecordOfRow() reads it there, and IsObjectRow()
        // uses it to tell object rows from group rows.
        items.first()->setData(received.Data(), PRIVILEGE_ROLE_RECORD);
        m_rowIndex[qMakePair(groupId, OBJECT_TYPE(key.type))].append(row);
        // If an operation comes twice, the bindings act on its first row.
        if (m_section == SECTION_ADVANCED && !m_operationRows.contains(key.id)) {
            m_operationRows.insert(key.id, row);
        }
        m_model->appendRow(items);
    }
}

// Types without an icon, such as layouts and advanced operations, return an empty path. The status
// is read in the device cases alone, since DeviceStatus() logs an error for other objects.
QString PrivilegeEditForm::GetIconPath(const AuthObject &object)
{
    switch (object.Type()) {
        case OBJECT_TYPE_CAMERA:
            return GetCameraIconPath(object.DeviceStatus(), object.DevType());
        case OBJECT_TYPE_CAMERA_GROUP:
            return TreeIcon("camera_group", "normal");
        case OBJECT_TYPE_ALL_CAMERAS:
        case OBJECT_TYPE_ALL_IOMODULES:
        case OBJECT_TYPE_ALL_SERVERS:
        case OBJECT_TYPE_ALL_SPEAKERS:
            return TreeIcon("all_cameras", "normal");
        case OBJECT_TYPE_EMAP:
        case OBJECT_TYPE_ALL_EMAPS:
            return TreeIcon("emap", "normal");
        case OBJECT_TYPE_IOMODULE: {
            const int status = object.DeviceStatus();
            return TreeIcon("io_module", status == kIoStatusDisabled       ? "disabled"
                                         : status == kIoStatusDisconnected ? "disconnected"
                                                                           : "normal");
        }
        case OBJECT_TYPE_SERVER:
            return TreeIcon("server", "normal");
        case OBJECT_TYPE_IP_SPEAKER: {
            const int status = object.DeviceStatus();
            return TreeIcon("ipspeaker", status == kSpeakerStatusNormal     ? "normal"
                                         : status == kSpeakerStatusDisabled ? "disabled"
                                                                            : "disconnected");
        }
        case OBJECT_TYPE_SPEAKER_GROUP:
            return TreeIcon("ipspeaker_group", "normal");
        default:
            return QString();
    }
}

QString PrivilegeEditForm::GetIconToolTip(const AuthObject &object)
{
    // The -1 does not reach LoadStr(): a case sets an id or the default returns first.
    int id = -1;
    switch (object.Type()) {
        case OBJECT_TYPE_CAMERA:
            id = object.DevType() == kDevTypePanoramic  ? StrTable::privilege_panoramic_camera
                 : object.DevType() == kDevTypeIntercom ? StrTable::privilege_intercom_camera
                                                        : StrTable::vtry_common_common_camera;
            break;
        case OBJECT_TYPE_CAMERA_GROUP:
            id = StrTable::vtry_common_common_camera_group;
            break;
        case OBJECT_TYPE_ALL_CAMERAS:
            id = StrTable::privilege_all_cameras;
            break;
        case OBJECT_TYPE_EMAP:
        case OBJECT_TYPE_ALL_EMAPS:
            id = StrTable::vtry_common_common_emap;
            break;
        case OBJECT_TYPE_IOMODULE:
            id = StrTable::vtry_common_common_iomodule;
            break;
        case OBJECT_TYPE_ALL_IOMODULES:
            id = StrTable::privilege_all_i_o_modules;
            break;
        case OBJECT_TYPE_SERVER:
            id = StrTable::privilege_recording_server;
            break;
        case OBJECT_TYPE_ALL_SERVERS:
            id = StrTable::privilege_all_servers;
            break;
        case OBJECT_TYPE_IP_SPEAKER:
            id = StrTable::privilege_speaker;
            break;
        case OBJECT_TYPE_SPEAKER_GROUP:
            id = StrTable::privilege_speaker_group;
            break;
        case OBJECT_TYPE_ALL_SPEAKERS:
            id = StrTable::privilege_all_speakers;
            break;
        default:
            return QString();
    }
    return StrTable::LoadStr(id);
}

// ---- Modes, filter, groups ----

void PrivilegeEditForm::SlotFormMode(int Mode)
{
    // ApplyMode() does not refresh the filter itself, because FromData() gets that from attaching
    // the model; a mode change from the menu needs it here.
    ApplyMode(Mode);
    m_proxy->RefreshFilterResult();
    m_table->viewport()->update();
}

void PrivilegeEditForm::ApplyMode(int Mode)
{
    // Stored before InitButtons(), which builds nothing while m_mode is still the view mode;
    // m_modeMenu could then be null below.
    m_mode = PRIVILEGE_EDIT_FORM_MODE(Mode);
    m_pageStack->setCurrentIndex(0);
    if (Mode == FORM_MODE_EDIT || Mode == FORM_MODE_PREVIEW) {
        InitButtons();
        m_modeMenu->SetCurrentIconIndex(Mode);
    }
    if (Mode == FORM_MODE_PREVIEW) {
        emit SigToggleEdit(false);
        m_buttonBar->show();
        m_previewEntry->setChecked(true);
    } else if (Mode == FORM_MODE_VIEW) {
        emit SigToggleEdit(false);
        if (m_filterField) {
            // Clearing the text also sets an empty keyword through textChanged. A keyword left in
            // the hidden field would go on hiding rows with no way for the user to change it.
            m_filterField->clear();
        }
        m_buttonBar->hide();
    } else if (Mode == FORM_MODE_EDIT) {
        emit SigToggleEdit(true);
        m_buttonBar->show();
        m_editEntry->setChecked(true);
    }
}

void PrivilegeEditForm::SlotToggleEdit(bool blEdit)
{
    emit SigToggleEdit(blEdit);
}

void PrivilegeEditForm::SlotUpdateFilterKeyword(QString strKeyword)
{
    m_objectFilter->SetKeyword(strKeyword);
    m_proxy->RefreshFilterResult();
}

void PrivilegeEditForm::SlotCheckShowEmptyStyle()
{
    // Reset first, so that a rejection after this check can queue a new one.
    m_emptyCheckPending = false;
    m_pageStack->setCurrentIndex(m_proxy->rowCount() == 0 ? 1 : 0);
}

void PrivilegeEditForm::SetGroupsExpanded(bool expanded)
{
    QMap<QString, bool> map;
    // Walks the source model, so groups that the filter hides at the moment are included too. One
    // map is handed over instead of one call per group.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (IsGroupItem(index)) {
            map.insert(index.data(GROUP_ROLE_VALUE).toString(), expanded);
        }
    }
    m_proxy->SetGroupExpandMap(map);
}

void PrivilegeEditForm::SlotCollapseAll()
{
    SetGroupsExpanded(false);
}

void PrivilegeEditForm::SlotExpandAll()
{
    SetGroupsExpanded(true);
}

void PrivilegeEditForm::SlotSetServerVisible(int ServerId, bool blVisible)
{
    if (ServerAsGroupSections.contains(m_section)) {
        // Group values are decimal texts made by QString::number() in UpdateUi(), so server 5 is
        // the group "5". In a section not grouped by server the same number could mean another
        // group, hence the test.
        m_proxy->SetFilterGroup(QMap<QString, bool>{{QString::number(ServerId), blVisible}});
    }
}

void PrivilegeEditForm::SetServersVisible(const QList<QPair<int, bool>> &servers)
{
    if (!ServerAsGroupSections.contains(m_section)) {
        return;
    }
    // One filtering pass for all of them; a server named twice ends as its last entry says.
    QMap<QString, bool> shown;
    for (const auto &server : servers) {
        shown.insert(QString::number(server.first), server.second);
    }
    m_proxy->SetFilterGroup(shown);
}

void PrivilegeEditForm::UpdateAllServerToggled(bool checked)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QVariantMap record = RecordOfRow(row);
        // Group rows give an empty record and are skipped; the master row has another type and
        // sends nothing itself.
        if (!record.isEmpty() && AuthObject(record).Type() == OBJECT_TYPE_SERVER) {
            emit SigServerToggled(AuthObject(record).Id(), checked);
        }
    }
}

void PrivilegeEditForm::SetDisabledMode(bool disabled)
{
    m_delegate->SetDisabledMode(disabled);
    m_header->setEnabled(!disabled);
    m_table->viewport()->update();
}

QString PrivilegeEditForm::GetFilterText() const
{
    // The field does not exist in a form that has been in view mode alone.
    return m_filterField ? m_filterField->text() : QString();
}

void PrivilegeEditForm::SetFilterText(const QString &text)
{
    if (m_filterField) {
        m_filterField->setText(text);
    }
}

// ---- Reading back ----

QVariantMap PrivilegeEditForm::RecordOfRow(int row) const
{
    const QVariant record = m_model->index(row, 0).data(PRIVILEGE_ROLE_RECORD);
    // A row outside the model or a group row yields an empty map, which callers take as the sign
    // to skip it.
    return record.userType() == QMetaType::QVariantMap ? record.toMap() : QVariantMap();
}

bool PrivilegeEditForm::IsObjectRow(int row) const
{
    const QModelIndex index = m_model->index(row, 0);
    return index.isValid() && !IsGroupItem(index) && index.data(PRIVILEGE_ROLE_RECORD).isValid();
}

bool PrivilegeEditForm::GetAuthObjByRow(int row, AuthObject &out) const
{
    if (!IsObjectRow(row)) {
        return false;
    }
    out = AuthObject(RecordOfRow(row));
    // The stored record is the base, so members that are no check columns keep their value; column
    // n writes field n - 1. For a group row out has been left untouched above.
    for (int column : m_checkableColumns) {
        out.SetField(column - 1, CellValue(row, column));
    }
    return true;
}

QList<QVariant> PrivilegeEditForm::Data() const
{
    // Shown objects come in row order, followed by the carried entries, so the order can differ
    // from the list given to FromData() while no entry is dropped.
    QList<QVariant> objects;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        AuthObject object;
        if (GetAuthObjByRow(row, object)) {
            objects.append(object.Data());
        }
    }
    objects.append(m_carried);
    return objects;
}

void PrivilegeEditForm::SetPrivilegeClass(PRIVILEGE_CLASS cls)
{
    // Data() is complete before FromData() clears the model. Edits are kept: the current cell
    // values become the records that IsDirty() compares with from then on.
    FromData(Data(), m_section, cls);
}

bool PrivilegeEditForm::CellsMatchRecord(int row, const QStringList &keys) const
{
    const QVariantMap record = RecordOfRow(row);
    for (int column : m_checkableColumns) {
        // A field missing from the record reads as false, so an unchecked cell matches it.
        if (CellValue(row, column) != FieldOf(record, keys, column - 1)) {
            return false;
        }
    }
    return true;
}

void PrivilegeEditForm::CommitChange()
{
    // A row whose cells already hold its record's values keeps its record: writing it again
    // would change nothing that Data() or IsDirty() reads, yet costs a map copy and a
    // dataChanged the proxy re-filters for.
    const QStringList keys = SectionTableColumnJsonKeys.value(m_section);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsObjectRow(row) || CellsMatchRecord(row, keys)) {
            continue;
        }
        AuthObject object;
        if (GetAuthObjByRow(row, object)) {
            m_model->setData(m_model->index(row, 0), object.Data(), PRIVILEGE_ROLE_RECORD);
        }
    }
}

// Compares with the records last loaded or committed, so checking a box and unchecking it again
// leaves no difference unless a rule changed other cells. Carried entries cannot be edited and are
// not looked at.
bool PrivilegeEditForm::IsDirty()
{
    const QStringList keys = SectionTableColumnJsonKeys.value(m_section);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsObjectRow(row) && !CellsMatchRecord(row, keys)) {
            return true;
        }
    }
    return false;
}

void PrivilegeEditForm::RetranslateUi()
{
    if (m_modeMenu) {
        m_editEntry->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
        m_previewEntry->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
        m_collapseEntry->setText(StrTable::LoadStr(StrTable::vtry_common_collapse_all));
        m_expandEntry->setText(StrTable::LoadStr(StrTable::vtry_common_expand_all));
        m_filterField->RetranslateUi();
    }
    if (m_model->rowCount() > 0) {
        FromData(Data(), m_section, m_class);
    }
}

// The result is a row of the source model, not of the filtered table, and -1 if there is none. The
// id alone does not identify an object: a camera and a server may both have id 5, hence the type.
int PrivilegeEditForm::FindRow(int objId, int type) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QVariantMap record = RecordOfRow(row);
        if (!record.isEmpty() && AuthObject(record).Id() == objId && AuthObject(record).Type() == type) {
            return row;
        }
    }
    return -1;
}

// ---- Cells ----

bool PrivilegeEditForm::HasCell(int row, int column) const
{
    // Lets the cell helpers below take a rule's column as it is: one the section does not have
    // reads as false and takes no write.
    return row >= 0 && row < m_model->rowCount() && column >= 0 && column < m_model->columnCount();
}

bool PrivilegeEditForm::CellValue(int row, int column) const
{
    // toBool() makes a name cell readable as well: Qt takes a text as false if it is empty, "0" or
    // "false", and as true otherwise.
    return HasCell(row, column) && m_model->index(row, column).data(Qt::DisplayRole).toBool();
}

bool PrivilegeEditForm::IsCellLocked(int row, int column) const
{
    return HasCell(row, column) && m_model->index(row, column).data(BORV_ROLE_CELL_DISABLED).toBool();
}

void PrivilegeEditForm::SetCellValue(int row, int column, bool value)
{
    if (HasCell(row, column)) {
        m_model->setData(m_model->index(row, column), value, Qt::DisplayRole);
    }
}

void PrivilegeEditForm::SetCellLocked(int row, int column, bool locked)
{
    if (HasCell(row, column)) {
        m_model->setData(m_model->index(row, column), locked, BORV_ROLE_CELL_DISABLED);
    }
}

// ---- Column rules ----

void PrivilegeEditForm::SetColumnDependencies(const QMap<int, QList<int>> &forcing,
                                              const QMap<int, QList<int>> &required)
{
    // The header's check state updates are switched off while the rules write many cells, and must
    // be switched on again afterwards.
    m_header->SetUpdateCheckStatEnabled(false);
    FillColumnDependencies(forcing, required);
    RefreshCheckboxes();
    m_header->SetUpdateCheckStatEnabled(true);
}

// Turns the section's tables of field numbers into column numbers, once in each direction. forcing
// {2: [0]} means field 2 forces field 0: m_forcees[3] = [1] and m_forcers[1] = [3]. required {0:
// [1]} means field 1 needs field 0: m_requirers[1] = [2] lists who needs column 1, and
// m_requirees[2] = [1] lists what column 2 needs.
void PrivilegeEditForm::FillColumnDependencies(const QMap<int, QList<int>> &forcing,
                                               const QMap<int, QList<int>> &required)
{
    m_forcees.clear();
    m_forcers.clear();
    for (auto it = forcing.cbegin(); it != forcing.cend(); ++it) {
        for (int forced : it.value()) {
            m_forcers[forced + 1].append(it.key() + 1);
            m_forcees[it.key() + 1].append(forced + 1);
        }
    }
    m_requirers.clear();
    m_requirees.clear();
    for (auto it = required.cbegin(); it != required.cend(); ++it) {
        for (int needing : it.value()) {
            m_requirees[needing + 1].append(it.key() + 1);
            m_requirers[it.key() + 1].append(needing + 1);
        }
    }
}

void PrivilegeEditForm::ClearColumnDependencies()
{
    m_forcees.clear();
    m_forcers.clear();
    m_requirees.clear();
    m_requirers.clear();
}

void PrivilegeEditForm::RefreshCheckboxes()
{
    // Only columns that force or are needed by others can change a row.
    QList<int> ruled;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_forcees.contains(column) || m_requirers.contains(column)) {
            ruled.append(column);
        }
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsObjectRow(row)) {
            continue;
        }
        for (int column : qAsConst(ruled)) {
            const QModelIndex cell = m_model->index(row, column);
            UpdateForcees(cell);
            UpdateRequirers(cell);
        }
        // Runs after the row's column rules, since it reads the value of column 1 that they leave.
        // A binding can change a later row, whose own visit then starts from that value.
        UpdateAdvPrivDependency(m_model->index(row, 0), false);
    }
    m_table->viewport()->update();
}

// RowRules::Forcees() does the same on a row being made. A change to one belongs in the other too,
// or a loaded row and a clicked one would end differently.
void PrivilegeEditForm::UpdateForcees(const QModelIndex &cell)
{
    if (!IsObjectRow(cell.row())) {
        return;
    }
    const bool value = CellValue(cell.row(), cell.column());
    for (int column : m_forcees.value(cell.column())) {
        const QModelIndex target = m_model->index(cell.row(), column);
        if (!target.isValid()) {
            continue;
        }
        if (value) {
            // Locked even when it is already checked, so that the user cannot uncheck a cell while
            // its forcer is on.
            SetCellLocked(cell.row(), column, true);
            if (!CellValue(cell.row(), column)) {
                SetCellValue(cell.row(), column, true);
                UpdateByHorizontalDependency(target);
            }
        } else {
            EnableIfNoCheckedForcer(target);
        }
    }
}

void PrivilegeEditForm::EnableIfNoCheckedForcer(const QModelIndex &cell)
{
    // A cell forced by two columns stays locked until both are unchecked; its value stays checked
    // when the lock goes.
    for (int column : m_forcers.value(cell.column())) {
        if (CellValue(cell.row(), column)) {
            return;
        }
    }
    SetCellLocked(cell.row(), cell.column(), false);
}

void PrivilegeEditForm::UpdateRequirers(const QModelIndex &cell)
{
    if (!IsObjectRow(cell.row())) {
        return;
    }
    const bool value = CellValue(cell.row(), cell.column());
    for (int column : m_requirers.value(cell.column())) {
        const QModelIndex target = m_model->index(cell.row(), column);
        if (!target.isValid()) {
            continue;
        }
        if (value) {
            SetCellLocked(cell.row(), column, false);
        } else {
            DisableIfNoCheckedReuqiree(target);
        }
    }
}

// One checked column among those it needs is enough to keep the cell. Otherwise the value is
// cleared together with the lock, so that a box the user cannot change does not stay granted.
void PrivilegeEditForm::DisableIfNoCheckedReuqiree(const QModelIndex &cell)
{
    for (int column : m_requirees.value(cell.column())) {
        if (CellValue(cell.row(), column)) {
            return;
        }
    }
    SetCellValue(cell.row(), cell.column(), false);
    SetCellLocked(cell.row(), cell.column(), true);
}

void PrivilegeEditForm::UpdateByHorizontalDependency(const QModelIndex &cell)
{
    UpdateForcees(cell);
    UpdateRequirers(cell);
}

// ---- Row rules ----

int PrivilegeEditForm::GetMasterRow(int groupId, OBJECT_TYPE type) const
{
    if (!ObjectSlaveMasterMap.contains(type)) {
        return -1;
    }
    // Looks in the row's own group, so the master row of another server is not touched; -1 means
    // the group has no such row.
    const QList<int> rows = m_rowIndex.value(qMakePair(groupId, ObjectSlaveMasterMap.value(type)));
    return rows.isEmpty() ? -1 : rows.first();
}

// A type that is no master gives an empty list, on which UpdateSlaves() stops.
QList<int> PrivilegeEditForm::GetSlaveRows(int groupId, OBJECT_TYPE masterType) const
{
    QList<int> rows;
    for (OBJECT_TYPE member : ObjectMasterSlaveMap.value(masterType)) {
        rows.append(m_rowIndex.value(qMakePair(groupId, member)));
    }
    return rows;
}

void PrivilegeEditForm::UpdateMaster(const QModelIndex &cell)
{
    // Unchecking travels upwards, checking does not: clearing one camera clears the box of its
    // master row, but checking the last camera leaves the master as it is. UpdateSlaves() is not
    // called for the master, as it would clear the other members too.
    if (CellValue(cell.row(), cell.column())) {
        return;
    }
    const QVariantMap record = RecordOfRow(cell.row());
    if (record.isEmpty() || IsGroupItem(m_model->index(cell.row(), 0))) {
        return;
    }
    const AuthObject object(record);
    const int master = GetMasterRow(object.GroupId(), OBJECT_TYPE(object.Type()));
    if (master < 0 || !CellValue(master, cell.column())) {
        return;
    }
    SetCellValue(master, cell.column(), false);
    const QModelIndex masterCell = m_model->index(master, cell.column());
    UpdateMaster(masterCell);
    UpdateForcees(masterCell);
    UpdateRequirers(masterCell);
}

void PrivilegeEditForm::UpdateSlaves(const QModelIndex &cell)
{
    const QVariantMap record = RecordOfRow(cell.row());
    if (record.isEmpty() || IsGroupItem(m_model->index(cell.row(), 0))) {
        return;
    }
    const AuthObject object(record);
    const QList<int> members = GetSlaveRows(object.GroupId(), OBJECT_TYPE(object.Type()));
    // A locked cell passes nothing down: a rule holds it, not the user.
    if (members.isEmpty() || IsCellLocked(cell.row(), cell.column())) {
        return;
    }
    const bool value = CellValue(cell.row(), cell.column());
    for (int member : members) {
        // A member that already has the value is left out, which also ends the recursion; a locked
        // one keeps what its own rules gave it.
        if (IsCellLocked(member, cell.column()) || CellValue(member, cell.column()) == value) {
            continue;
        }
        SetCellValue(member, cell.column(), value);
        const QModelIndex target = m_model->index(member, cell.column());
        UpdateSlaves(target);
        UpdateForcees(target);
        UpdateRequirers(target);
    }
}

void PrivilegeEditForm::UpdateByVerticalDependency(const QModelIndex &cell)
{
    UpdateMaster(cell);
    UpdateSlaves(cell);
}

// The index must belong to the source model: its row is used there without mapping.
bool PrivilegeEditForm::IsMasterAllChecked(const QModelIndex &index) const
{
    const QVariantMap record = RecordOfRow(index.row());
    if (record.isEmpty()) {
        return false;
    }
    const AuthObject object(record);
    const int master = GetMasterRow(object.GroupId(), OBJECT_TYPE(object.Type()));
    return master >= 0 && IsAllColumnChecked(master);
}

bool PrivilegeEditForm::IsAnyColumnChecked(int row) const
{
    for (int column : m_checkableColumns) {
        if (CellValue(row, column)) {
            return true;
        }
    }
    return false;
}

// True when there are no check columns at all, where IsAnyColumnChecked() is false.
bool PrivilegeEditForm::IsAllColumnChecked(int row) const
{
    for (int column : m_checkableColumns) {
        if (!CellValue(row, column)) {
            return false;
        }
    }
    return true;
}

// ---- Bindings of advanced operations ----

QModelIndex PrivilegeEditForm::GetMatchIndex(const QModelIndex &index, ADVANCED_OPERATION op) const
{
    Q_UNUSED(index);
    // The bindings act on column 1, the first check column. An operation that has no row gives an
    // invalid index, which callers skip.
    const int row = m_operationRows.value(op, -1);
    if (row < 0 || !HasCell(row, 1)) {
        return QModelIndex();
    }
    return m_model->index(row, 1);
}

void PrivilegeEditForm::UpdateAdvPrivDependency(const QModelIndex &index, bool fromHeader)
{
    if (m_section != SECTION_ADVANCED || !IsObjectRow(index.row())) {
        return;
    }
    const auto op = ADVANCED_OPERATION(AuthObject(RecordOfRow(index.row())).Id());
    const bool checked = CellValue(index.row(), 1);
    // The map is keyed by operation and by the negated state as 0 or 1. A checked operation
    // applies the entries under 0 and releases those under 1; an unchecked one does the reverse.
    const auto applyKey = qMakePair(op, ACCESS_BIND_OPERATION(!checked));
    const auto releaseKey = qMakePair(op, ACCESS_BIND_OPERATION(checked));
    if (!AccessBindChkMap.contains(applyKey) && !AccessBindChkMap.contains(releaseKey)) {
        return;
    }
    for (ADVANCED_OPERATION bound : AccessBindChkMap.value(applyKey)) {
        const QModelIndex match = GetMatchIndex(index, bound);
        // An operation bound to itself would recurse without end.
        if (!match.isValid() || match.row() == index.row()) {
            continue;
        }
        // The bound row takes this row's value, is locked and has its name marked disabled, then
        // passes the value on to the operations bound to it.
        SetCellValue(match.row(), 1, checked);
        SetCellLocked(match.row(), 1, true);
        m_model->setData(m_model->index(match.row(), 0), true, PRIVILEGE_ROLE_NAME_DISABLED);
        UpdateAdvPrivDependency(match, fromHeader);
    }
    for (ADVANCED_OPERATION bound : AccessBindChkMap.value(releaseKey)) {
        const QModelIndex match = GetMatchIndex(index, bound);
        if (!match.isValid() || match.row() == index.row()) {
            continue;
        }
        SetCellLocked(match.row(), 1, false);
        m_model->setData(m_model->index(match.row(), 0), false, PRIVILEGE_ROLE_NAME_DISABLED);
        // After a click on a single cell a released row keeps its value and can be edited again; a
        // click on the header gives it this row's value too.
        if (fromHeader) {
            SetCellValue(match.row(), 1, checked);
        }
    }
}

// ---- Toggles ----

void PrivilegeEditForm::SlotUpdateOnManuallyToggled(QModelIndex Index)
{
    // The rules know source rows alone, so an index of the proxy is mapped; one of a foreign model
    // is dropped below.
    if (Index.model() == m_proxy) {
        Index = m_proxy->mapToSource(Index);
    }
    if (!Index.isValid() || Index.model() != m_model) {
        return;
    }
    // The clicked cell already has its new value here; the rules read it from the model and bring
    // the other cells in line.
    UpdateMaster(Index);
    UpdateSlaves(Index);
    UpdateForcees(Index);
    UpdateRequirers(Index);
    UpdateAdvPrivDependency(Index, false);
    if (m_section == SECTION_SERVER) {
        const QVariantMap record = RecordOfRow(Index.row());
        if (!record.isEmpty()) {
            const AuthObject object(record);
            const bool value = CellValue(Index.row(), Index.column());
            if (object.Type() == OBJECT_TYPE_ALL_SERVERS) {
                // The master row stands for the servers below it, so its click is reported once
                // for each server row.
                UpdateAllServerToggled(value);
            } else if (object.Type() == OBJECT_TYPE_SERVER) {
                emit SigServerToggled(object.Id(), value);
            }
        }
    }
    // Comes last, because the filter may judge rows by cells the rules have just changed.
    m_proxy->RefreshFilterResult();
}

void PrivilegeEditForm::SlotUpdateOnHeaderManuallyToggled(int column)
{
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // Members of folded groups have no proxy row of their own, so they are fetched apart and
        // treated like the visible cells. Group rows among the cells change nothing, since the
        // rules return for a row without a record.
        QList<QModelIndex> cells = m_proxy->GetShrinkedGrpMember(row, column);
        cells.append(m_proxy->mapToSource(m_proxy->index(row, column)));
        for (const QModelIndex &cell : cells) {
            if (!cell.isValid()) {
                continue;
            }
            UpdateMaster(cell);
            UpdateSlaves(cell);
            UpdateForcees(cell);
            UpdateRequirers(cell);
            UpdateAdvPrivDependency(cell, true);
        }
    }
    // Filters again after the loop, which walks the proxy by row number and needs those numbers to
    // hold still.
    m_proxy->invalidate();
    if (m_section == SECTION_SERVER && m_model->rowCount() > 0) {
        UpdateAllServerToggled(CellValue(0, column));
    }
}
