#include "apps/recording/standin/RecStorageWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEditor.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/RecStorageExportKeyWin.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvMsgWidget.h"
#include "widget/WindowLookups.h"

namespace RecStorageWidgetFile {

const StrTable::StringID kTexts[RecStorageWidget::ACTION_COUNT] = {
    StrTable::vtry_common_common_add,    StrTable::vtry_common_common_edit, StrTable::vtry_common_common_delete,
    StrTable::share_folder_reconnect,    StrTable::event_achieving_event_mount, StrTable::share_folder_unmount,
    StrTable::share_folder_export_key,
};

QString FolderText(const FolderSetting &folder)
{
    const QString server = folder.crvId == 0 ? StrTable::LoadStr(StrTable::vtry_common_local_host) : folder.serverName;
    return QStringLiteral("%1 (%2)").arg(folder.shareName, server.isEmpty() ? QString::number(folder.crvId) : server);
}

}  // namespace RecStorageWidgetFile

RecStorageWidget::RecStorageWidget(QWidget *parent) : RecTabStandIn(parent)
{
    using namespace RecStorageWidgetFile;
    m_controller = new RecStorageController(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::rec_storage_interim_folder), this), 0, 0);
    m_folders = new BorvComboBox(this);
    m_folders->SetEmptyText(StrTable::LoadStr(StrTable::share_folder_no_avaliable_folder));
    m_folders->setMinimumWidth(320);
    grid->addWidget(m_folders, 0, 1);
    m_state = new QLabel(this);
    grid->addWidget(m_state, 0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (int action = 0; action < ACTION_COUNT; ++action) {
        m_buttons[action] = new BorvButton(StrTable::LoadStr(kTexts[action]), this);
        connect(m_buttons[action], &QAbstractButton::clicked, this, [this, action] { Act(Action(action)); });
        buttons->addWidget(m_buttons[action]);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 0, 1, -1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);

    connect(m_controller, &RecStorageController::SigLoadStarted, this, [this] { emit SigMaskAll(true); });
    connect(m_controller, &RecStorageController::SigLoadDone, this, &RecStorageWidget::Rebuild);
    connect(m_controller, &RecStorageController::SigDecryptDone, m_controller, &RecStorageController::SlotLoad);
    connect(m_controller, &RecStorageController::SigFolderUsage, this, &RecStorageWidget::SlotFolderUsage);
    connect(m_folders, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RecStorageWidget::UpdateButtons);
    UpdateButtons();
}

void RecStorageWidget::showEvent(QShowEvent *event)
{
    RecTabStandIn::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        m_controller->SlotLoad();
    }
}

void RecStorageWidget::Rebuild()
{
    const int chosen = m_folders->GetCurrentData(-1).toInt();
    {
        QSignalBlocker blocker(m_folders);
        m_folders->clear();
        for (const FolderSetting &folder : m_controller->GetFolderList())
            m_folders->addItem(RecStorageWidgetFile::FolderText(folder), folder.shareId);
        m_folders->SelectByData(chosen, m_folders->count() > 0 ? 0 : -1);
    }
    UpdateButtons();
    emit SigUnmaskAll();
}

FolderSetting RecStorageWidget::CurrentFolder() const
{
    bool ok = false;
    const int shareId = m_folders->GetCurrentData().toInt(&ok);
    return ok ? m_controller->GetFolderSetting(shareId) : FolderSetting();
}

void RecStorageWidget::UpdateButtons()
{
    const FolderSetting folder = CurrentFolder();
    const bool chosen = folder.shareId >= 0 && !folder.blMigrating;
    const bool local = folder.mountType == 0;
    m_buttons[ACTION_EDIT]->setEnabled(chosen && local);
    m_buttons[ACTION_DELETE]->setEnabled(chosen);
    m_buttons[ACTION_RECONNECT]->setEnabled(chosen && !local);
    m_buttons[ACTION_MOUNT]->setEnabled(chosen && folder.encType == 1);
    m_buttons[ACTION_UNMOUNT]->setEnabled(chosen && folder.encType == 2);
    m_buttons[ACTION_EXPORT_KEY]->setEnabled(chosen && folder.encType == 2);
    m_state->setText(folder.shareId < 0 ? QString() : folder.sharePath);
}

void RecStorageWidget::Act(Action action)
{
    const FolderSetting folder = CurrentFolder();
    const bool refused = (action == ACTION_EDIT || action == ACTION_DELETE) && CmsUtil::IsCrvUnderFailover(folder.crvId);
    if (refused) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::failover_op_not_allow), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    switch (action) {
        case ACTION_ADD:
            OpenModalWin(this, new RecStorageAddWizard(m_controller));
            break;
        case ACTION_EDIT:
            OpenModalWin(this, new RecStorageEditor(folder, m_controller));
            break;
        case ACTION_DELETE:
            m_usageShareId = folder.shareId;
            emit SigMaskAll(true);
            m_controller->CheckFolderUsage(folder.shareId);
            break;
        case ACTION_RECONNECT:
            m_controller->ReconnectFolder(folder.shareId);
            break;
        case ACTION_MOUNT:
            OpenModalWin(this, new RecStorageEncMntWin(folder.shareName, folder.crvId, m_controller));
            break;
        case ACTION_UNMOUNT:
            m_controller->EncUnMnt(folder.shareName, folder.crvId);
            break;
        case ACTION_EXPORT_KEY:
            OpenModalWin(this, new RecStorageExportKeyWin(folder.shareName, folder.crvId, m_controller));
            break;
        case ACTION_COUNT:
            break;
    }
}

QString RecStorageWidget::UsageText(FOLDER_USAGE usage, int count)
{
    const QString number = QString::number(count);
    switch (usage) {
        case FOLDER_USAGE_CAMERA:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_cameras).replace(QLatin1String("{0}"), number);
        case FOLDER_USAGE_ARCHIVE:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_archive).replace(QLatin1String("{0}"), number);
        case FOLDER_USAGE_SNAPSHOT:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_app)
                .replace(QLatin1String("{0}"), StrTable::LoadStr(StrTable::vtry_common_common_snapshot));
        case FOLDER_USAGE_TRANSACTIONS:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_app)
                .replace(QLatin1String("{0}"), StrTable::LoadStr(StrTable::transactions_transactions));
        case FOLDER_USAGE_ANALYTICS_ARCHIVE:
            return StrTable::LoadStr(StrTable::rec_storage_used_by_app)
                .replace(QLatin1String("{0}"), QStringLiteral("Neuravue"));
        default:
            return QString();
    }
}

void RecStorageWidget::SlotFolderUsage(FOLDER_USAGE usage, int count)
{
    emit SigUnmaskAll();
    if (usage == FOLDER_USAGE_NONE) {
        OpenModalWin(this, new RecStorageDeleteMsgBox(m_usageShareId, m_controller));
        return;
    }
    const QString text = UsageText(usage, count);
    if (!text.isEmpty())
        BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
