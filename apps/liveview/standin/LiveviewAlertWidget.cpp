/*
 * Hosts the alert settings page in a window of its own and decides when the page loads and resets.
 * Layout data is handed to the page at once, but loading waits until the window is shown; hiding
 * resets the page and clears m_loaded, so the next show loads again. Closing through the header
 * goes by way of SlotClose, which asks first if there are unsaved edits.
 */
#include "apps/liveview/standin/LiveviewAlertWidget.h"

#include <QVBoxLayout>

#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvMsgWidget.h"

// A parent that is not a BorvAppWindow gives a null screen and a null m_liveview, and SlotOpen
// then does nothing.
LiveviewAlertWidget::LiveviewAlertWidget(QWidget *parent)
    : BorvBaseWindow(WINDOW_MARGIN_NONE, qobject_cast<BorvAppWindow *>(parent)
                                             ? qobject_cast<BorvAppWindow *>(parent)->GetScreen()
                                             : nullptr),
      m_liveview(qobject_cast<BorvAppWindow *>(parent))
{
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_SETTING_MIN_SIZE));
    resize(minimumSize());
    if (parent) {
        SetAnchorWidget(parent);
        // The base constructor receives the screen and not the parent, so this connection ties the
        // window's lifetime to the parent's.
        connect(parent, &QObject::destroyed, this, &QObject::deleteLater);
    }
    m_settings = new LiveviewAlertSettingsWidget(GetContent());
    m_settings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QBoxLayout *layout = GetContentLayout();
    // The category bar's highlight bars sit in this margin, left of the bar.
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    layout->setContentsMargins(side, 0, side, 0);
    layout->addWidget(m_settings);
    connect(m_settings, &LiveviewAlertSettingsWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_settings, &LiveviewAlertSettingsWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(m_settings, &LiveviewAlertSettingsWidget::SigAlertSettingsChanged, this,
            &LiveviewAlertWidget::SigAlertSettingsChanged);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &LiveviewAlertWidget::SlotClose);
    RetranslateUi();
    hide();
}

void LiveviewAlertWidget::RetranslateUi()
{
    const QString title = StrTable::LoadStr(StrTable::liveview_alert_management);
    // With a layout named Lobby the title ends in " - Lobby".
    SetTitle(m_layoutName.isEmpty() ? title : title + QStringLiteral(" - ") + m_layoutName);
    m_settings->RetranslateUi();
}

void LiveviewAlertWidget::SetLayoutData(const Json::Value &layout)
{
    m_settings->SetLayoutData(layout);
    m_layoutName = QString::fromStdString(JsonIn(layout, "name", ""));
    RetranslateUi();
}

void LiveviewAlertWidget::SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf)
{
    m_layout = jsonLayoutConf;
    SetLayoutData(jsonLayoutConf);
    // A visible window has to reload for the new layout, so the flag is cleared to let
    // LoadOnDemand through. A hidden one loads at its next show.
    if (!isHidden()) {
        m_settings->Reset();
        m_loaded = false;
        LoadOnDemand();
    }
}

void LiveviewAlertWidget::SlotOpen()
{
    if (m_liveview) {
        Show(m_liveview);
    }
}

void LiveviewAlertWidget::SlotClose()
{
    if (!m_settings->IsDirty()) {
        close();
        return;
    }
    // The window stays open while the question shows, and Yes alone closes it; if no box could be
    // made, it also stays open and the edits are kept.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}

void LiveviewAlertWidget::LoadOnDemand()
{
    if (!m_loaded) {
        // Set before Load, so a call that comes back here during loading does not start a second
        // one.
        m_loaded = true;
        m_settings->Load();
    }
}

void LiveviewAlertWidget::showEvent(QShowEvent *event)
{
    BorvBaseWindow::showEvent(event);
    m_settings->UpdateCategoryBtn();
    m_settings->RetranslateUi();
    // Qt can send show events repeatedly; m_loaded keeps a repeat without a hide in between from
    // loading over the user's edits.
    LoadOnDemand();
}

void LiveviewAlertWidget::hideEvent(QHideEvent *event)
{
    m_settings->Reset();
    m_loaded = false;
    BorvBaseWindow::hideEvent(event);
}
