#include "apps/door/AccessRuleTab/DoorAccessRuleListTab.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTableDelegate.h"

namespace DoorAccessRuleListTabFile {

constexpr int kBottomSpace = 12;
// The most rules one reply fills the table with.
constexpr Json::ArrayIndex kMaxRules = 20000;

QColor Primary(const QVariant &)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

QString AsText(const QVariant &value)
{
    return value.toString();
}

}  // namespace DoorAccessRuleListTabFile

QList<DoorAccessRuleListTab::ColumnConfig> DoorAccessRuleListTab::ColumnConfigs()
{
    using namespace DoorAccessRuleListTabFile;
    const auto start = [](const QVariant &value) { return DoorRules::RuleStartText(value.toLongLong()); };
    const auto expiry = [](const QVariant &value) { return DoorRules::RuleExpiryText(value.toLongLong()); };
    const auto status = [](const QVariant &value) { return DoorAccessRule::GetStatusString(value.toString()); };
    const auto description = [](const QVariant &value) { return DoorRules::RuleDescriptionText(value.toString()); };
    return {{StrTable::vtry_common_common_name, 175, DoorAccessRule::NAME, &AsText, &AsText, &Primary},
            {StrTable::axis_access_controller_start_date, 150, DoorAccessRule::START_DATE, start, start, &Primary},
            {StrTable::axis_access_controller_expired_date, 150, DoorAccessRule::EXPIRED_DATE, expiry, expiry,
             &Primary},
            {StrTable::vtry_common_status, 150, DoorAccessRule::STATUS, status, status,
             [](const QVariant &value) { return DoorAccessRule::GetStatusColor(value.toString()); }},
            {StrTable::vtry_common_common_description, 225, DoorAccessRule::DESCRIPTION, &AsText, description,
             &Primary}};
}

DoorAccessRuleListTab::DoorAccessRuleListTab(QWidget *parent) : DoorAppTabWidget(parent)
{
    InitUi();
    InitConnections();
}

DoorAccessRuleListTab::~DoorAccessRuleListTab()
{
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

void DoorAccessRuleListTab::Activate()
{
    SlotRefresh();
}

QString DoorAccessRuleListTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_AXIS_ACS_CTRLER, QStringLiteral("axisacsctrler_access_rule"));
}

BorvMsgWidget *DoorAccessRuleListTab::GetMessageBox() const
{
    return m_box.data();
}

void DoorAccessRuleListTab::InitUi()
{
    InitButtonBar();
    InitTable();
    InitContextMenu();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    // An empty list's hint takes only the table's place: the buttons and Refresh stay.
    layout->addWidget(m_page, 1);
    layout->addSpacing(DoorAccessRuleListTabFile::kBottomSpace);
    m_hint = m_page->GetEmptyHint();
}

void DoorAccessRuleListTab::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    m_editBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    m_buttonBar->AddButton(m_addBtn);
    m_buttonBar->AddButton(m_deleteBtn);
    m_buttonBar->AddButton(m_editBtn);
    m_keyword = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    m_buttonBar->AddRightButton(m_keyword);
    m_addBtn->setEnabled(PrivUtils::IsOperAllow(DoorRules::kOperAddDelete));
    m_deleteBtn->setEnabled(PrivUtils::IsOperAllow(DoorRules::kOperAddDelete));
    m_editBtn->setEnabled(PrivUtils::IsOperAllow(DoorRules::kOperEdit));
}

void DoorAccessRuleListTab::InitTable()
{
    m_table = new BorvMultiSelectTable(this);
    // Rules are deleted together: Ctrl and Shift add to the selection (the kit's table selects
    // one row).
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetMouseResizable(true);
    m_table->SetDblClickBehavior(SLOT(SlotEdit()), this);
    const QList<ColumnConfig> columns = ColumnConfigs();
    m_model = new QStandardItemModel(0, columns.size(), this);
    for (int i = 0; i < columns.size(); ++i) {
        m_model->setHeaderData(i, Qt::Horizontal, StrTable::LoadStr(StrTable::StringID(columns[i].header)));
    }
    m_proxy = new BorvProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterRole(Qt::UserRole);
    m_table->setModel(m_proxy);
    for (int i = 0; i < columns.size(); ++i) {
        m_table->SetColumnStretch(i, columns[i].stretch);
    }
    m_page = new BorvCategoryPage(this, false, false, true);
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    m_page->ShowEmptyStyle(false);
    m_pageBar = m_page->GetPageBar();
}

void DoorAccessRuleListTab::InitContextMenu()
{
    m_table->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteBtn, this);
}

void DoorAccessRuleListTab::InitConnections()
{
    connect(m_table, &BorvTable::SigSelected, this, &DoorAccessRuleListTab::SlotUpdateButtonStatus);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this] { SlotRefresh(); });
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this] { SlotAdd(); });
    connect(m_keyword, &BorvFilterTextBar::textChanged, this, [this](const QString &text) {
        m_proxy->SetKeyword(text);
        m_proxy->invalidate();
    });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DoorAccessRuleListTab::UpdateCount);
    connect(m_addBtn, &QAbstractButton::clicked, this, &DoorAccessRuleListTab::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &DoorAccessRuleListTab::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &DoorAccessRuleListTab::SlotEdit);
}

void DoorAccessRuleListTab::SlotRefresh()
{
    emit SigMask();
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = SendWebApi(
        QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("EnumAccessRule"), DoorCardholder::kVersion,
        GetAppCrvId(this), Json::Value(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<DoorAccessRuleListTab>(this, &DoorAccessRuleListTab::LoadCallback)));
}

void DoorAccessRuleListTab::LoadCallback(bool, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    // A failed reply has no list: the table is empty.
    const Json::Value &rules = VTRYJson::MemberOrNull(data, "data");
    const QList<ColumnConfig> columns = ColumnConfigs();
    m_model->removeRows(0, m_model->rowCount());
    if (rules.isArray()) {
        const Json::ArrayIndex count = std::min(rules.size(), DoorAccessRuleListTabFile::kMaxRules);
        for (Json::ArrayIndex r = 0; r < count; ++r) {
            const Json::Value &record = rules[r];
            if (!record.isObject()) {
                continue;
            }
            const std::function<QVariant(int)> value = DoorAccessRule::TranslateData(record);
            QList<QStandardItem *> row;
            for (const ColumnConfig &column : columns) {
                QStandardItem *cell = DoorAccessRule::JsonToItem(record);
                const QVariant v = value(column.role);
                cell->setData(column.shownText(v), Qt::DisplayRole);
                cell->setData(column.filterText(v), Qt::UserRole);
                cell->setData(column.colour(v), Qt::ForegroundRole);
                cell->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
                cell->setData(value(DoorAccessRule::ID), DoorAccessRule::ID);
                row.append(cell);
            }
            m_model->appendRow(row);
        }
    }
    UpdateCount();
    emit SigUnmask();
}

void DoorAccessRuleListTab::UpdateCount()
{
    const int total = m_model->rowCount();
    const int shown = m_proxy->rowCount();
    m_pageBar->UpdatePageCount(shown);
    if (total > 0 && shown == 0) {
        m_page->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_search_result));
    } else if (total == 0) {
        m_page->SetEmptyText(DoorRules::RuleEmptyHint(PrivUtils::IsOperAllow(DoorRules::kOperAddDelete)));
    }
    m_page->ShowEmptyStyle(shown == 0);
    SlotUpdateButtonStatus();
}

bool DoorAccessRuleListTab::IsHintShown() const
{
    return m_page->GetStackIndex() == 0;
}

void DoorAccessRuleListTab::SlotUpdateButtonStatus()
{
    const int n = m_table->selectionModel() ? m_table->selectionModel()->selectedRows(0).size() : 0;
    m_deleteBtn->setEnabled(PrivUtils::IsOperAllow(DoorRules::kOperAddDelete) && n > 0);
    m_editBtn->setEnabled(PrivUtils::IsOperAllow(DoorRules::kOperEdit) && n == 1);
}

QString DoorAccessRuleListTab::SelectedIds() const
{
    QList<int> ids;
    if (m_table->selectionModel()) {
        for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0)) {
            ids.append(index.data(DoorAccessRule::ID).toInt());
        }
    }
    return DoorRules::JoinIds(ids);
}

void DoorAccessRuleListTab::SlotDelete()
{
    if (!PrivUtils::IsOperAllow(DoorRules::kOperAddDelete)) {
        return;
    }
    const QString ids = SelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION,
                                      MSG_BTNS_YES_NO);
    connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, [this, ids] {
        Json::Value params(Json::objectValue);
        params["ids"] = ids.toStdString();
        SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("DelAccessRule"), DoorCardholder::kVersion,
                   GetAppCrvId(this), params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorAccessRuleListTab>(
                       this, &DoorAccessRuleListTab::DeleteCallback)));
        emit SigMask();
    });
}

void DoorAccessRuleListTab::DeleteCallback(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    if (!ok) {
        m_box = BorvMsgWidget::ShowMsgBox(this, DoorRules::FailureText(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    SlotRefresh();
}

void DoorAccessRuleListTab::SlotAdd()
{
    if (PrivUtils::IsOperAllow(DoorRules::kOperAddDelete)) {
        auto *wizard = new DoorAccessRuleWizard;
        connect(wizard, &DoorAccessRuleWizard::SigFinished, this, &DoorAccessRuleListTab::SlotRefresh);
        OpenModalWin(this, wizard);
    }
}

void DoorAccessRuleListTab::SlotEdit()
{
    if (PrivUtils::IsOperAllow(DoorRules::kOperEdit) && m_table->selectionModel() &&
        m_table->selectionModel()->selectedRows(0).size() == 1) {
        auto *editor = new DoorAccessRuleEditor;
        OpenModalWin(this, editor);
        editor->SetData(m_proxy->mapToSource(m_table->selectionModel()->selectedRows(0).first()));
        connect(editor, &DoorAccessRuleEditor::SigSaved, this, &DoorAccessRuleListTab::SlotRefresh);
    }
}
