#include "apps/notification/NotifyEventListPage.h"

#include <QStandardItemModel>

#include "apps/notification/NotifyBatchSourcePage.h"
#include "apps/notification/NotifySettingsBatchDelegate.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/BorvMsgWidget.h"

NotifyEventListPage::NotifyEventListPage(const QList<NotifySettingsEvent> &events, QWidget *parent)
    : BorvWizardPage(parent)
{
    for (const NotifySettingsEvent &event : events) {
        if (NotifyUtils::IsTypeSupportInBatchEdit(event.name, event.category) && event.IsItemValid() &&
            IsShowEvent(event)) {
            m_events << event;
        }
    }
    SetPageTitle(StrTable::LoadStr(StrTable::notification_batch_page_events));
    InitUi();
    SetPageContent(m_table);
}

bool NotifyEventListPage::IsShowEvent(const NotifySettingsEvent &event)
{
    return event.name.toInt() != 73;
}

void NotifyEventListPage::InitUi()
{
    InitTable();
    InitGridItem();
}

void NotifyEventListPage::InitTable()
{
    m_table = CreateGridBorvTable(this, false);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new NotifySettingsBatchDelegate(m_table, m_table, false);
    m_model = new QStandardItemModel(0, 2, m_table);
    m_filterModel = new BorvGroupFilterModel(m_table);
    m_filterModel->ClearFilterGroup();
    m_filterModel->setSourceModel(m_model);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::notification_col_event), QString()});
    SetColumnHeaderCheckable(1, m_model, false);
    m_table->setModel(m_filterModel);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->SetUnsetCursorOnEmpty(true);
    m_table->SetColumnStretch(0, 560);
    m_table->SetColumnStretch(1, 110);
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand);
}

void NotifyEventListPage::InitGridItem()
{
    QString previous;
    for (const NotifySettingsEvent &event : m_events) {
        if (event.group != previous) {
            QStandardItem *group = MakeGroupItem<QString>(event.group, true);
            group->setData(event.GetGroupTitle(), Qt::DisplayRole);
            m_model->appendRow(group);
            m_groupItems << group;
            previous = event.group;
        }
        auto *title = new QStandardItem();
        SetGroupInfo(title, event.group);
        SetItemInfo(title, event.name);
        title->setData(event.GetTypeTitle(), Qt::DisplayRole);
        title->setData(event.GetTypeTitle(), Qt::ToolTipRole);
        auto *check = new QStandardItem();
        check->setData(false, Qt::DisplayRole);
        check->setData(true, NOTIFY_ROLE_CHECK_CELL);
        m_model->appendRow({title, check});
    }
}

int NotifyEventListPage::RowOfEvent(int k) const
{
    int seen = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsGroupItem(m_model->index(row, 0)) && ++seen == k) {
            return row;
        }
    }
    return -1;
}

QList<int> NotifyEventListPage::TickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsGroupItem(m_model->index(row, 0)) && m_model->index(row, 1).data(Qt::DisplayRole).toBool()) {
            rows << row;
        }
    }
    return rows;
}

bool NotifyEventListPage::IsEvtSelected(int group) const
{
    for (int row : TickedRows()) {
        if (IsItemOfGroup(m_model->index(row, 0), QString::number(group))) {
            return true;
        }
    }
    return false;
}

bool NotifyEventListPage::IsActEvtSelected() const
{
    for (int row : TickedRows()) {
        if (m_model->index(row, 0).data(GROUP_ROLE_ITEM_INFO).toString().toInt() == 90) {
            return true;
        }
    }
    return false;
}

QList<NotifySettingsEvent> NotifyEventListPage::GetSelEventList()
{
    QList<NotifySettingsEvent> selected;
    int k = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsGroupItem(m_model->index(row, 0))) {
            continue;
        }
        ++k;
        if (k < m_events.size() && m_model->index(row, 1).data(Qt::DisplayRole).toBool()) {
            selected << m_events.at(k);
        }
    }
    emit SigFieldChanged(QStringLiteral("blCameraGrpSelected"), IsEvtSelected(2));
    emit SigFieldChanged(QStringLiteral("blIoModuleGrpSelected"), IsEvtSelected(3));
    emit SigFieldChanged(QStringLiteral("blSpeakerGrpSelected"), IsEvtSelected(4));
    emit SigFieldChanged(QStringLiteral("blDoorGrpSelected"), IsEvtSelected(7));
    emit SigFieldChanged(QStringLiteral("blTransGrpSelected"), IsEvtSelected(10));
    return selected;
}

QString NotifyEventListPage::GetSelEvtIdListStr()
{
    QStringList ids;
    for (const NotifySettingsEvent &event : GetSelEventList()) {
        ids << event.name;
    }
    return ids.join(QLatin1Char(','));
}

int NotifyEventListPage::NextId()
{
    if (IsActEvtSelected()) {
        return NotifyBatchSourcePage::PAGE_ACTRULES;
    }
    static const int kGroups[] = {2, 3, 4, 7, 10};
    for (int i = 0; i < 5; ++i) {
        if (IsEvtSelected(kGroups[i])) {
            return NotifyBatchSourcePage::PAGE_CAMERAS + i;
        }
    }
    return NotifyBatchSourcePage::PAGE_SCHEDULE;
}

WIZARD_VALIDATE_RESULT NotifyEventListPage::ValidatePage()
{
    if (GetSelEventList().isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::notification_batch_no_event), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}
