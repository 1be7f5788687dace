/*
 * Hosts a single alert settings page in a fixed-size window and forwards help, reset, dirty and
 * commit calls to it. The constructor builds the page, connects its signals, sets the texts and
 * loads last, because loading emits the mask signal at once and the window must already be
 * listening. The page asks to be closed by signal, and the window decides whether unsaved changes
 * need a question first.
 */
#include "apps/alert/CMSLiveviewSettingsWin.h"

#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

CMSLiveviewSettingsWin::CMSLiveviewSettingsWin(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LIVEVIEW_SETTING, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CMS_LIVEVIEW_SETTING_SZ));
    SetTitle(StrTable::LoadStr(StrTable::camera_liveview_setting_header));
    InitUi();
    InitSignals();
    RetranslateUi();
    Load();
}

CMSLiveviewSettingsWin::~CMSLiveviewSettingsWin() = default;

void CMSLiveviewSettingsWin::InitUi()
{
    // Made in the content area it is laid out in: moving a built page there would restyle each
    // of its widgets a second time.
    // The window never shows the reminder group: the page builds it only if asked for.
    m_page = new LiveviewAlertAdvancedWidget(GetContent(), false);
    m_page->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CMS_LIVEVIEW_SETTING_MARGIN));
    AddContent(m_page);
}

void CMSLiveviewSettingsWin::InitSignals()
{
    connect(m_page, &LiveviewAlertAdvancedWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_page, &LiveviewAlertAdvancedWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(m_page, &LiveviewAlertAdvancedWidget::SigRequestClose, this, &CMSLiveviewSettingsWin::SlotCheckClose);
}

void CMSLiveviewSettingsWin::Load()
{
    m_page->Load();
}

void CMSLiveviewSettingsWin::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_liveview_setting_header));
    m_page->RetranslateUi();
}

QString CMSLiveviewSettingsWin::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LIVEVIEW, QStringLiteral("liveview_alert_advanced"));
}

void CMSLiveviewSettingsWin::Reset()
{
    m_page->Reset();
}

bool CMSLiveviewSettingsWin::IsDirty()
{
    return m_page->IsDirty();
}

void CMSLiveviewSettingsWin::CommitChange()
{
    m_page->CommitChange();
}

void CMSLiveviewSettingsWin::SlotCheckClose()
{
    // Without unsaved changes there is nothing to ask, so the window closes at once.
    if (!m_page->IsDirty()) {
        SlotClose();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // The answer arrives later, through the box's signal, so this slot returns with the window
    // still open. Only Yes is connected: any other answer leaves the page and its edits as they
    // are, and so does a null box.
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvAppWindow::SlotClose);
    }
}
