#include "apps/door/DoorTickListPage.h"

#include <QButtonGroup>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/WindowLookups.h"

namespace DoorTickListPageFile {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

}  // namespace DoorTickListPageFile

DoorTickListPage::DoorTickListPage(QWidget *parent, int headerId, int emptyId, const char *method)
    : QWidget(parent), m_method(method), m_emptyId(emptyId)
{
    InitUi(headerId);
    InitConnections();
}

void DoorTickListPage::InitUi(int headerId)
{
    m_buttonBar = new BorvButtonBar(this);
    m_modeBtn = new BorvMenuButton(m_buttonBar);
    m_modeBtn->SetDropDownType(2);
    m_editMode = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_edit_mode), m_modeBtn);
    m_previewMode = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_preview_mode), m_modeBtn);
    m_modeBtn->UpdateBtnList({m_editMode, m_previewMode});
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_editMode);
    group->addButton(m_previewMode);
    m_editMode->setChecked(true);
    m_filter = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_filter);
    m_buttonBar->AddRightButton(m_modeBtn);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::StringID(headerId)));
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply));
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(kApplyColumn, m_model, false);
    m_proxy = new BorvProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(0);
    m_table = new BorvTable(this);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_proxy);
    m_delegate = new BorvTableDelegate(m_table);
    m_table->setItemDelegate(m_delegate);
    m_table->SetColumnStretch(0, 4);
    m_table->SetColumnStretch(kApplyColumn, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    m_stack = new QStackedLayout;
    m_hint = new BorvHintPanel(this);
    m_hint->SetText(StrTable::LoadStr(StrTable::StringID(m_emptyId)));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_hint);
    m_stack->addWidget(m_table);
    layout->addLayout(m_stack, 1);
}

void DoorTickListPage::InitConnections()
{
    connect(m_editMode, &QAbstractButton::toggled, this, &DoorTickListPage::SlotToggleEdit);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, &BorvProxyModel::SetKeyword);
    connect(m_filter, &BorvFilterTextBar::textChanged, m_proxy, [this] { m_proxy->invalidate(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DoorTickListPage::CheckEmpty);
}

void DoorTickListPage::SlotToggleEdit(bool blEdit)
{
    (blEdit ? m_editMode : m_previewMode)->setChecked(true);
    m_header->SlotToggleEdit(blEdit);
    m_delegate->SlotToggleEdit(blEdit);
    m_proxy->SetPreviewMode(!blEdit, Qt::DisplayRole);
    m_proxy->invalidate();
    CheckEmpty();
    m_table->viewport()->update();
}

void DoorTickListPage::Load(const QSet<int> &committed)
{
    using namespace DoorTickListPageFile;
    m_committedIds = committed;
    // A list held already shows the record's ids until the new one comes; none yet says it is
    // on its way.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex cell = m_model->index(row, kApplyColumn);
        m_model->setData(cell, m_committedIds.contains(cell.data(kIdRole).toInt()), Qt::DisplayRole);
    }
    if (m_model->rowCount() == 0) {
        m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
        CheckEmpty();
    }
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QString::fromLatin1(m_method), DoorCardholder::kVersion,
               GetAppCrvId(this), Json::Value(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorTickListPage>(this, &DoorTickListPage::ListBack)));
}

void DoorTickListPage::ListBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    ListReplied(ok, data);
}

void DoorTickListPage::ShowList(const QList<Entry> &entries)
{
    using namespace DoorTickListPageFile;
    // Over rows shown before, what the operator ticked on them meanwhile stays ticked; the
    // record's own ids stay what a change is measured against.
    const QSet<int> ticked = m_model->rowCount() > 0 ? CurrentCheckedIdSet() : m_committedIds;
    const QSet<int> committed = m_committedIds;
    m_model->removeRows(0, m_model->rowCount());
    m_committedIds.clear();
    for (const Entry &entry : entries) {
        auto *nameItem = new QStandardItem(entry.name);
        nameItem->setData(entry.id, kIdRole);
        nameItem->setData(entry.name, kNameRole);
        nameItem->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        nameItem->setEditable(false);
        auto *apply = new QStandardItem;
        apply->setData(ticked.contains(entry.id), Qt::DisplayRole);
        apply->setData(entry.id, kIdRole);
        apply->setData(entry.name, kNameRole);
        apply->setEditable(false);
        m_model->appendRow({nameItem, apply});
        // Ids no longer listed drop out.
        if (committed.contains(entry.id)) {
            m_committedIds.insert(entry.id);
        }
    }
    m_loaded = true;
    m_hint->SetText(StrTable::LoadStr(StrTable::StringID(m_emptyId)));
    m_proxy->invalidate();
    CheckEmpty();
}

void DoorTickListPage::ShowFailure(const QString &text)
{
    m_loaded = false;
    m_model->removeRows(0, m_model->rowCount());
    m_hint->SetText(text);
    m_stack->setCurrentWidget(m_hint);
}

QString DoorTickListPage::FailureText(const Json::Value &reply)
{
    return DoorRules::ErrorCode(reply) == DoorRules::kCodeControllerConnection ? DoorRules::FailureText(reply)
                                                                               : GetErrorMsg(reply);
}

bool DoorTickListPage::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}

void DoorTickListPage::CheckEmpty()
{
    m_stack->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget *>(m_table) : m_hint);
}

QList<QPair<int, QString>> DoorTickListPage::CheckedRows() const
{
    using namespace DoorTickListPageFile;
    QList<QPair<int, QString>> checked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex cell = m_model->index(row, kApplyColumn);
        if (cell.data(Qt::DisplayRole).toBool()) {
            checked.append({cell.data(kIdRole).toInt(), cell.data(kNameRole).toString()});
        }
    }
    return checked;
}

QSet<int> DoorTickListPage::CurrentCheckedIdSet() const
{
    QSet<int> ids;
    for (const auto &row : CheckedRows()) {
        ids.insert(row.first);
    }
    return ids;
}

bool DoorTickListPage::Validate()
{
    if (!CheckedRows().isEmpty()) {
        return true;
    }
    BorvInvalidField::MarkChoice(m_table, StrTable::LoadStr(StrTable::vtry_common_select_one));
    return false;
}

bool DoorTickListPage::IsDirty()
{
    // Until a list has arrived the page shows no record and holds no change.
    return m_loaded && CurrentCheckedIdSet() != m_committedIds;
}

bool DoorTickListPage::IsDefault()
{
    return CheckedRows().isEmpty();
}

void DoorTickListPage::CommitChange()
{
    m_committedIds = CurrentCheckedIdSet();
}
