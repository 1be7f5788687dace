#include "widget/folder/BorvDirDialog.h"

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/folder/BorvDirView.h"
#include "widget/folder/BorvNewDirDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

BorvDirDialog::BorvDirDialog(int serverId) : m_serverId(serverId)
{
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_DIR_DIALOG, SKIN_BORV_DIR_DIALOG::DIR_DIALOG_MIN_SIZE));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitUi();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_refresh, &QAbstractButton::clicked, m_dirView, &BorvDirView::SlotRefresh);
    connect(m_create, &QAbstractButton::clicked, this, &BorvDirDialog::SlotNewDir);
    m_dirView->SlotRefresh();
}

void BorvDirDialog::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::share_folder_select_folder));
    SetupBottomBar();
    InitButtonBar();
    InitContent();
}

void BorvDirDialog::SetupBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &BorvDirDialog::SlotOk);
}

void BorvDirDialog::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(GetContent());
    m_refresh = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_refresh), m_buttonBar);
    m_create = new BorvButton(StrTable::LoadStr(StrTable::share_folder_create_folder), m_buttonBar);
    m_buttonBar->AddButton(m_refresh);
    m_buttonBar->AddButton(m_create);
    AddContent(m_buttonBar);
}

void BorvDirDialog::InitContent()
{
    AddSpacing(4);
    m_dirView = new BorvDirView(GetContent(), m_serverId, DIR_LIST_FOLDER);
    AddContent(m_dirView);
    connect(m_dirView, &BorvDirView::SigBeforeList, this, &BorvDirDialog::SlotBeforeList);
    connect(m_dirView, &BorvDirView::SigListed, this, &BorvDirDialog::SlotListed);
}

void BorvDirDialog::SlotBeforeList()
{
    m_refresh->setEnabled(false);
    m_create->setEnabled(false);
    SlotShowStatus(STATUS_LOADING);
}

void BorvDirDialog::SlotListed()
{
    m_refresh->setEnabled(true);
    m_create->setEnabled(true);
    SlotClearStatus();
}

void BorvDirDialog::SlotOk()
{
    const QString path = m_dirView->GetSelectedDirPath();
    const QString realPath = m_dirView->GetSelectedDirRealPath();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Selected path = '%s'", qUtf8Printable(path));
    emit SigDirSelected(path, realPath);
    close();
}

void BorvDirDialog::SlotNewDir()
{
    if (m_newDirDialog) {
        m_newDirDialog->disconnect(this);
        m_newDirDialog->deleteLater();
        m_newDirDialog = nullptr;
    }
    m_newDirDialog = new BorvNewDirDialog(m_serverId);
    // A top-level window of its own, which closes itself once the server answered.
    m_newDirDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_newDirDialog->SetAddPath(m_dirView->GetSelectedDirPath());
    connect(m_newDirDialog, &BorvNewDirDialog::SigDirAdded, this, &BorvDirDialog::SlotDirAdded);
    connect(m_newDirDialog, &BorvNewDirDialog::SigDirAddFailed, this, &BorvDirDialog::SlotDirAddFailed);
    OpenModalWin(this, m_newDirDialog);
}

void BorvDirDialog::SlotDirAdded(QList<DirData> DirList)
{
    for (const DirData &dir : DirList) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Dir added, name = '%s'", qUtf8Printable(dir.name));
        m_dirView->RefreshParentDir(dir.path);
    }
}

void BorvDirDialog::SlotDirAddFailed(QString strErrorMsg)
{
    BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}
