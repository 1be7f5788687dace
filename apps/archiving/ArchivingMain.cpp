#include "apps/archiving/ArchivingMain.h"

#include <QBoxLayout>

#include "apps/archiving/ArchivingListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

ArchivingMain::ArchivingMain(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_ARCHIVING, id, screen, WINDOW_MARGIN_NORMAL)
{
    const Skin *skin = GetSkinInstance();
    FitOpeningToRows(
        skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_LARGE).width());
    setMinimumSize(skin->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::APP_MIN_SIZE));
    m_list = new ArchivingListWidget(GetContent());
    const int side = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LEFT_RIGHT_MARGIN);
    GetContentLayout()->setContentsMargins(side, 0, side, 0);
    GetContentLayout()->addWidget(m_list);
    connect(m_list, &ArchivingListWidget::SigMaskAll, this, [this] { SlotMask(); });
    connect(m_list, &ArchivingListWidget::SigUnmaskAll, this, &ArchivingMain::SlotUnmask);
    RetranslateUi();
    // The list opens on every task: the badge and the "Abnormal" entry's count point to the
    // abnormal ones, which a list opened on that entry alone would pass off as all there are.
}

void ArchivingMain::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::archive_kestoria));
    if (m_list) {
        m_list->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}
