#include "apps/appcenter/ConfirmPage.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvWizard.h"

ConfirmPage::ConfirmPage(QWidget *parent) : BorvWizardPage(parent)
{
    const Skin *skin = GetSkinInstance();
    SetPageTitle(StrTable::LoadStr(StrTable::addons_manual_confirm_settings));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_desc = new BorvElideLabel(content);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::addons_manual_item), StrTable::LoadStr(StrTable::addons_manual_value)});
    for (int column = 0; column < 2; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    m_table = new BorvTable(content);
    m_table->setModel(m_model);
    m_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{padding-left: %1px;}")
            .arg(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_INFO_TABLE_HEADER_LEFT_PADDING)));
    m_table->SetColumnStretch(0, skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_INFO_TABLE_COL_1_WIDTH));
    m_table->SetColumnStretch(1, skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_INFO_TABLE_COL_2_WIDTH));
    m_table->SetMouseResizable(true);
    column->addWidget(m_desc);
    column->addWidget(m_table);
    SetPageContent(content);
}

void ConfirmPage::InitializePage()
{
    const int service = Field(QStringLiteral("service")).toInt();
    if (service == 1) {
        m_desc->setText(StrTable::LoadStr(StrTable::addons_manual_update_lensmod));
    } else if (service == 6) {
        m_desc->setText(StrTable::LoadStr(StrTable::addons_manual_update_local_display));
    } else {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Unhandle service id: [%d]", service);
    }
    m_model->removeRows(0, m_model->rowCount());
    const QList<QPair<QString, QString>> rows = {
        {StrTable::LoadStr(StrTable::vtry_common_version), Field(QStringLiteral("version")).toString()},
        {StrTable::LoadStr(StrTable::addons_manual_developer), Field(QStringLiteral("maintainer")).toString()}};
    for (const auto &row : rows) {
        m_model->appendRow({new QStandardItem(row.first), new QStandardItem(row.second)});
    }
}

WIZARD_VALIDATE_RESULT ConfirmPage::ValidatePage()
{
    BorvWizard *wizard = GetWizard();
    if (wizard && (wizard->CheckFieldValidString(QStringLiteral("version")) ||
                   wizard->CheckFieldValidString(QStringLiteral("maintainer")) ||
                   wizard->CheckFieldValidString(QStringLiteral("filePath")))) {
        return VALIDATE_PASS;
    }
    return VALIDATE_ERROR_SHOWN;
}
