/*
 * Keeps a stream type selector and a profile row in step with the focused cell. The selector's
 * list has a fixed order in which the separator takes index 1: camera settings 0, high quality 2,
 * balanced 3 and low bandwidth 4, the last one coming and going with the third stream. SetStatus
 * and ShowType block the selector's signals while they change it, so an update does not look like
 * a choice by the user.
 */
#include "apps/liveview/LiveviewStreamPanel.h"

#include <QVBoxLayout>

#include "apps/liveview/LiveviewCellUtils.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "storeutil/LayoutChnConf.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

LiveviewStreamPanel::LiveviewStreamPanel(QWidget *parent) : LiveviewPanel(parent)
{
    m_TypeCmb = new BorvComboBox(Content());
    m_TypeCmb->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
    m_TypeCmb->addItem(StrTable::LoadStr(StrTable::camera_by_camera_settings), UI_STREAM_BY_CAM);
    m_TypeCmb->addSeperator();
    m_TypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_high_quality), UI_STREAM_HIGH);
    m_TypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_balanced), UI_STREAM_BALANCED);
    m_TypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), UI_STREAM_LOW);
    m_ProfileLabel = new BorvElideLabel(Content());
    m_ProfileLabel->setStyleSheet(
        QStringLiteral("BorvElideLabel{padding-left: ") +
        GetSkinInstance()->GetString(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::STREAM_PROFILE_TEXT_LEFT_PADDING) +
        QStringLiteral("}"));
    m_ProfileLabel->hide();
    Column()->addWidget(m_TypeCmb);
    Column()->addWidget(m_ProfileLabel);
    Finish(false);
}

void LiveviewStreamPanel::SetStatus(bool enabled, const LayoutChnConf &focused)
{
    m_TypeCmb->setEnabled(enabled);
    const bool was = m_TypeCmb->blockSignals(true);
    const bool third = focused.streamInfo.thirdStream;
    // The separator counts as an item, so 5 means that low bandwidth is listed and 4 that it is
    // not. A channel without a third stream takes the list from 5 to 4, one with it from 4 to 5;
    // otherwise the list already fits.
    if (m_TypeCmb->count() == 5 && !third) {
        m_TypeCmb->removeItem(4);
    } else if (m_TypeCmb->count() == 4 && third) {
        m_TypeCmb->insertItem(4, StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), UI_STREAM_LOW);
    }
    const int index = m_TypeCmb->findData(focused.streamInfo.stmType);
    // A type that is not listed, such as low bandwidth once its entry is gone, falls back to index
    // 0, the camera's own settings.
    m_TypeCmb->setCurrentIndex(index >= 0 ? index : 0);
    m_TypeCmb->blockSignals(was);
}

void LiveviewStreamPanel::ShowType(UI_STREAM_TYPE type)
{
    const bool was = m_TypeCmb->blockSignals(true);
    m_TypeCmb->setCurrentIndex(m_TypeCmb->findData(static_cast<int>(type)));
    m_TypeCmb->blockSignals(was);
}

void LiveviewStreamPanel::ShowProfile(BorvBaseView *focused)
{
    BorvPlayer *player = focused ? focused->GetPlayer() : nullptr;
    QString text;
    if (focused && player) {
        // What plays: a camera may deliver another rate (or size) than its profile says.
        const StreamProfile profile = player->GetShownStreamProfile();
        text = LiveviewCellUtils::StreamProfileText(focused->GetViewType(), profile.width, profile.height,
                                                    profile.fps, player->GetPlayerStatus());
    }
    const bool show = !text.isEmpty();
    if (show) {
        m_ProfileLabel->setText(text);
    }
    // isHidden tells the row's own state even while the panel around it is not visible. A change
    // from one profile text to another stops here; a row that appears or goes continues, to resize
    // the panel and report it.
    if (show == !m_ProfileLabel->isHidden()) {
        return;
    }
    m_ProfileLabel->setVisible(show);
    adjustSize();
    emit SigContentResized();
}

void LiveviewStreamPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::camera_stream_profile_header));
    m_TypeCmb->setItemText(0, StrTable::LoadStr(StrTable::camera_by_camera_settings));
    m_TypeCmb->setItemText(2, StrTable::LoadStr(StrTable::camera_profile_high_quality));
    m_TypeCmb->setItemText(3, StrTable::LoadStr(StrTable::camera_profile_balanced));
    if (m_TypeCmb->count() > 4) {
        m_TypeCmb->setItemText(4, StrTable::LoadStr(StrTable::camera_profile_low_bandwidth));
    }
}
