/*
 * Turns a map of log type records into a grouped table with an "Apply" and an "Enable" box per
 * type, and turns the applied rows back into JSON. Items live in m_model; m_filterModel decides
 * which groups show and which are open. "Apply" governs its row: until it is ticked, the name is
 * grey and "Enable" is disabled. A tick arrives through the delegate's helper or the header, and
 * both ways end in EnableEventName and EnableChkOfEnable. UpdateSettingsTable starts over from a
 * new map, and GetSettingsJsonData can be called at any time after it.
 */
#include "apps/log/LogSettingsEditForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogSettingsEditFormDelegate.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvWizardPage.h"

namespace LogSettingsEditFormFile {
constexpr int kKeyRole = Qt::UserRole;           // 256: the record key of a type row
constexpr int kCheckBoxRole = Qt::UserRole + 1;  // 257: the cell is a check box
constexpr int kGreyRole = Qt::UserRole + 2;      // 258: the type is not marked
constexpr int kApplyColumn = 1;
constexpr int kEnableColumn = 2;
// Category ids run from 1 to this in the expand map of ResetGroupsExpandStatus; a higher category
// would be missing from that map.
constexpr int kLastCateg = 22;
}  // namespace LogSettingsEditFormFile

// m_page is null when the parent is not a wizard page; the form then works the same but masks
// nothing. InitSignal connects objects that InitUi creates, so their order is fixed.
LogSettingsEditForm::LogSettingsEditForm(QWidget *parent)
    : QWidget(parent), m_page(qobject_cast<BorvWizardPage *>(parent))
{
    InitUi();
    InitSignal();
    RetranslateUi();
}

void LogSettingsEditForm::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitButtonBar();
    InitTable();
    m_tip = new QLabel(this);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Gives a rule such as "QLabel {color: #808080; }". The colour is read from the skin once,
    // here.
    m_tip->setStyleSheet(QStringLiteral("QLabel {") + QStringLiteral("color: ") +
                         GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name() +
                         QStringLiteral("; ") + QStringLiteral("}"));
    layout->addWidget(m_bar);
    layout->addWidget(m_table, 1);
    layout->addSpacing(10);
    layout->addWidget(m_tip);
    layout->addSpacing(6);
}

void LogSettingsEditForm::InitButtonBar()
{
    m_bar = new BorvButtonBar(this);
    m_filter = new BorvComboBox(m_bar);
    m_filter->setMinimumWidth(210);
    m_modeBtn = new BorvMenuButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_collapseBtn = new BorvTickButton(menu);
    m_expandBtn = new BorvTickButton(menu);
    // Collapse and expand are single commands, not states, so they carry no tick and are left out
    // of the cycle list below, which holds the two modes.
    m_collapseBtn->setCheckable(false);
    m_expandBtn->setCheckable(false);
    m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn, nullptr, m_collapseBtn, m_expandBtn});
    m_modeBtn->UpdateCycleList({m_editBtn, m_previewBtn});
    m_modeBtn->SetDropDownType(2);
    m_bar->AddRightButton(m_filter);
    m_bar->AddRightButton(m_modeBtn);
}

void LogSettingsEditForm::InitTable()
{
    m_table = CreateGridBorvTable(this, true);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_model = new QStandardItemModel(0, 3, m_table);
    m_filterModel = new BorvGroupFilterModel(m_table);
    m_delegate = new LogSettingsEditFormDelegate(m_table, m_table);
    // The proxy needs its source before the view takes the proxy as its model; UpdateSettingsTable
    // later detaches and attaches it again around a refill.
    m_filterModel->setSourceModel(m_model);
    SetColumnHeaderCheckable(LogSettingsEditFormFile::kApplyColumn, m_model, false);
    SetColumnHeaderCheckable(LogSettingsEditFormFile::kEnableColumn, m_model, false);
    m_table->verticalHeader()->setDefaultSectionSize(28);
    m_table->setModel(m_filterModel);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->SetSpanGroupRowEnabled(true);
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(0, 70);
    m_table->SetColumnStretch(1, 15);
    m_table->SetColumnStretch(2, 15);
}

void LogSettingsEditForm::InitSignal()
{
    // Edit mode is 0, preview mode 1.
    connect(m_editBtn, &BorvTickButton::clicked, this, [this] { SlotSetFormMode(0); });
    connect(m_previewBtn, &BorvTickButton::clicked, this, [this] { SlotSetFormMode(1); });
    connect(m_collapseBtn, &BorvTickButton::clicked, this, &LogSettingsEditForm::SlotCollapseAll);
    connect(m_expandBtn, &BorvTickButton::clicked, this, &LogSettingsEditForm::SlotExpandAll);
    connect(m_filter, QOverload<int>::of(&BorvComboBox::currentIndexChanged), this,
            &LogSettingsEditForm::SlotFilterIndexChanged);
    connect(this, &LogSettingsEditForm::SigToggleEdit, m_header, &BorvCheckBoxHeaderView::SlotToggleEdit);
    connect(this, &LogSettingsEditForm::SigToggleEdit, m_delegate, &LogSettingsEditFormDelegate::SlotToggleEdit);
    // Ticks come in two ways: the header reports a column number for a whole column, the
    // delegate's helper the index of one cell.
    connect(m_header, &BorvCheckBoxHeaderView::SigToggled, this, &LogSettingsEditForm::SlotApplyAll);
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &LogSettingsEditForm::SlotApplyEvent);
    // Queued, so that a group opens or closes after the click's event handling has returned; the
    // proxy's rows then don't change while the delegate still works on the clicked index.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
}

void LogSettingsEditForm::RetranslateUi()
{
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_collapseBtn->setText(StrTable::LoadStr(StrTable::vtry_common_collapse_all));
    m_expandBtn->setText(StrTable::LoadStr(StrTable::vtry_common_expand_all));
    m_tip->setText(QStringLiteral("*") + StrTable::LoadStr(StrTable::log_batch_tip));
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_log_log_desc), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply), Qt::EditRole);
    m_model->setHeaderData(2, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_enable), Qt::EditRole);
}

// Works on its own copy of the map, which GetSettingsJsonData reads later, so the caller may
// change or drop the original. A null pointer gives an empty table.
void LogSettingsEditForm::UpdateSettingsTable(QMap<QString, Json::Value> *records)
{
    using namespace LogSettingsEditFormFile;
    if (m_page) {
        m_page->MaskWithStatus(STATUS_LOADING);
    }
    m_records = records ? *records : QMap<QString, Json::Value>();
    // Holds raw pointers to group items that removeRows deletes below, so it is emptied first.
    m_groupRows.clear();
    // Clearing moves the current index to -1, which SlotFilterIndexChanged ignores; the next
    // addItem makes "All" current at index 0.
    m_filter->clear();
    m_filter->addItem(StrTable::LoadStr(StrTable::vtry_common_common_all), QStringLiteral("0"));
    m_filter->Reset();
    m_model->removeRows(0, m_model->rowCount());
    QList<QList<QStandardItem *>> rows;
    // Room for one row per record and up to 23 more for groups: 40 records reserve 63. It is only
    // a capacity, so fewer listed types do no harm.
    rows.reserve(m_records.size() + kLastCateg + 1);
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (!LogAdvancedWidget::IsListed(it.value())) {
            continue;
        }
        const int categ = LogAdvancedWidget::GetLogCategByGrp(JsonIn(it.value(), "logGrp", -1));
        // A group row is made with the first listed type of its category, so no group is without
        // types. Rows follow the order of the record keys, so a type may stand apart from its
        // group row in m_model; SetGroupInfo is what ties them.
        if (!m_groupRows.contains(categ)) {
            const QString title = LogAdvancedWidget::GetLogCategTitle(categ);
            QStandardItem *group = MakeGroupItem<int>(categ, true);
            group->setText(title);
            rows.append(QList<QStandardItem *>{group, new QStandardItem(), new QStandardItem()});
            m_groupRows.insert(categ, group);
            // Keeps the growing list from starting a filter change while the rows are still being
            // built; signals come back at the end of this block.
            const QSignalBlocker blocker(m_filter);
            m_filter->addItem(title, categ);
        }
        const QString text = LogAdvancedWidget::GetLogTypeText(it.value());
        auto *name = new QStandardItem(text);
        name->setToolTip(text);
        SetGroupInfo(name, categ);
        // The position counts group rows too: the first group is at 0, so its first type gets 1.
        SetItemInfo(name, rows.size());
        name->setData(true, kGreyRole);
        auto *apply = new QStandardItem();
        apply->setData(false, Qt::DisplayRole);
        apply->setData(true, kCheckBoxRole);
        // Both box cells carry the key: RowOf looks it up on "Apply", GetSettingsJsonData on
        // "Enable".
        apply->setData(it.key(), kKeyRole);
        auto *enable = new QStandardItem();
        enable->setData(false, Qt::DisplayRole);
        // "Enable" starts locked because "Apply" starts unticked; EnableChkOfEnable keeps the two
        // in step from here on.
        enable->setData(true, BORV_ROLE_CELL_DISABLED);
        enable->setData(true, kCheckBoxRole);
        enable->setData(it.key(), kKeyRole);
        rows.append(QList<QStandardItem *>{name, apply, enable});
    }
    // The proxy takes the new rows in one reset rather than row by row.
    m_filterModel->setSourceModel(nullptr);
    for (QList<QStandardItem *> &row : rows) {
        m_model->appendRow(row);
    }
    m_filterModel->setSourceModel(m_model);
    // Matches the proxy to the "All" entry that the combo box shows again, so a category picked
    // before the reload no longer filters.
    m_filterModel->ClearFilterGroup();
    ResetGroupsExpandStatus();
    SlotSetFormMode(m_mode);
    if (m_page) {
        m_page->UnmaskWithClear();
    }
}

// Gives the row in m_model, not in the proxy, by a linear search. The result is -1 for an unknown
// key and also for a record that IsListed kept out of the table.
int LogSettingsEditForm::RowOf(const QString &key) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, LogSettingsEditFormFile::kApplyColumn).data(LogSettingsEditFormFile::kKeyRole) == key) {
            return row;
        }
    }
    return -1;
}

// Takes the applied types only, hidden or collapsed ones included. "Apply" ticked with "Enable"
// unticked is a request to switch the type off: type 12 gives {"VTRYLogType": 12, "enable": 0}. A
// row without "Apply" is left out, which is not the same as 0, and with no tick at all the result
// is an empty array.
Json::Value LogSettingsEditForm::GetSettingsJsonData() const
{
    using namespace LogSettingsEditFormFile;
    Json::Value out(Json::arrayValue);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsGroupItem(m_model->index(row, 0)) || !m_model->index(row, kApplyColumn).data().toBool()) {
            continue;
        }
        const QModelIndex enable = m_model->index(row, kEnableColumn);
        const Json::Value record = m_records.value(enable.data(kKeyRole).toString());
        const int type = JsonIn(record, "VTRYLogType", -1);
        // A record without a type number can't be named in the request, so its row is passed over.
        if (type == -1) {
            continue;
        }
        Json::Value item(Json::objectValue);
        item["VTRYLogType"] = type;
        item["enable"] = enable.data().toBool() ? 1 : 0;
        out.append(item);
    }
    return out;
}

// As the last step of a reload it is called with the unchanged m_mode, so it must send the signal
// even when the mode stays the same.
void LogSettingsEditForm::SlotSetFormMode(int Mode)
{
    m_mode = Mode;
    emit SigToggleEdit(Mode == 0);
    m_modeBtn->SetCurrentIconIndex(Mode);
    m_editBtn->setChecked(Mode == 0);
    m_previewBtn->setChecked(Mode == 1);
    m_modeBtn->update();
    m_table->viewport()->update();
}

// Collects the groups from the source model, so those that the category filter hides are included.
// The map is keyed by the category as text, such as "5".
void LogSettingsEditForm::SetAllGroupsExpanded(bool expanded)
{
    QMap<QString, bool> map;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (IsGroupItem(index)) {
            map.insert(index.data(GROUP_ROLE_VALUE).toString(), expanded);
        }
    }
    m_filterModel->SetGroupExpandMap(map);
}

void LogSettingsEditForm::SlotCollapseAll()
{
    SetAllGroupsExpanded(false);
}

void LogSettingsEditForm::SlotExpandAll()
{
    SetAllGroupsExpanded(true);
}

// The state after a load: category 1 is open and 2 to 22 are closed, whether or not each has rows.
void LogSettingsEditForm::ResetGroupsExpandStatus()
{
    for (QStandardItem *group : qAsConst(m_groupRows)) {
        group->setData(false, GROUP_ROLE_EXPANDED);
    }
    QMap<QString, bool> map;
    map.insert(QStringLiteral("1"), true);
    for (int categ = 2; categ <= LogSettingsEditFormFile::kLastCateg; ++categ) {
        map.insert(QString::number(categ), false);
    }
    m_filterModel->SetGroupExpandMap(map);
}

void LogSettingsEditForm::SlotFilterIndexChanged()
{
    if (m_filter->currentIndex() < 0) {
        return;
    }
    // Dirty means that the choice differs from the last committed one, so picking the current
    // entry again leaves the groups as the user set them.
    if (m_filter->IsDirty()) {
        SetFilterGroup();
    }
}

void LogSettingsEditForm::SetFilterGroup()
{
    // Committed first, so that the next pick is compared with this one.
    m_filter->CommitChange();
    // "All" is known by its place, not by its data. It opens every group, unlike a load, which
    // opens the first category only.
    if (m_filter->currentIndex() == 0) {
        m_filterModel->ClearFilterGroup();
        SetAllGroupsExpanded(true);
        return;
    }
    // The combo box holds the category as a number and the proxy wants text: 5 becomes "5", and
    // the map then names that one group as open.
    const QString categ = QString::number(m_filter->currentData().toInt());
    QMap<QString, bool> map;
    map.insert(categ, true);
    m_filterModel->SetGroupExpandMap(map);
    m_filterModel->SetFilterGroup(categ);
}

// The index must belong to m_model, since setData is called there; any column of the row will do.
void LogSettingsEditForm::EnableEventName(const QModelIndex &index, bool applied)
{
    m_model->setData(index.siblingAtColumn(0), !applied, LogSettingsEditFormFile::kGreyRole);
}

void LogSettingsEditForm::EnableChkOfEnable(const QModelIndex &index, bool applied)
{
    const QModelIndex enable = index.siblingAtColumn(LogSettingsEditFormFile::kEnableColumn);
    m_model->setData(enable, !applied, BORV_ROLE_CELL_DISABLED);
    // The tick is dropped in both directions: unticking "Apply" leaves no hidden "Enable" behind,
    // and ticking it again starts from off.
    m_model->setData(enable, false, Qt::DisplayRole);
}

// Runs after the box has changed, as it reads the new state from the model. The index may come
// from the proxy or from m_model.
void LogSettingsEditForm::SlotApplyEvent(QModelIndex Index)
{
    QModelIndex source = Index;
    if (Index.model() == m_filterModel) {
        source = m_filterModel->mapToSource(Index);
    }
    // The column test matters: the helper reports "Enable" boxes too, and going on for one of them
    // would reset the tick just made.
    if (!source.isValid() || source.model() != m_model || source.column() != LogSettingsEditFormFile::kApplyColumn) {
        return;
    }
    const bool applied = source.data().toBool();
    EnableEventName(source, applied);
    EnableChkOfEnable(source, applied);
    m_filterModel->RefreshFilterResult();
}

// Reads each row's own "Apply" value instead of the header's state. Every type row is handled,
// filtered out or not, and its "Enable" box goes back to unticked.
void LogSettingsEditForm::SlotApplyAll(int LogicalIndex)
{
    if (LogicalIndex != LogSettingsEditFormFile::kApplyColumn) {
        return;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex apply = m_model->index(row, LogSettingsEditFormFile::kApplyColumn);
        if (IsGroupItem(m_model->index(row, 0))) {
            continue;
        }
        const bool applied = apply.data().toBool();
        EnableEventName(apply, applied);
        EnableChkOfEnable(apply, applied);
    }
    // Refreshed once after the loop, not once per row.
    m_filterModel->RefreshFilterResult();
}
