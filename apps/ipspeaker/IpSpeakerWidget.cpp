#include "apps/ipspeaker/IpSpeakerWidget.h"

#include <QBoxLayout>

#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/BorvTabWidget.h"

IpSpeakerWidget::IpSpeakerWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_IP_SPEAKER, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(true);
    m_speakers = new IpSpeakerListWidget(m_tabs->GetPageParent());
    m_tabs->AddTab(m_speakers, QString());
    GetContentLayout()->addWidget(m_tabs);
    SlotMask(true);
    connect(m_speakers, &IpSpeakerListWidget::SigMaskAll, this, [this] { SlotMask(true); });
    connect(m_speakers, &IpSpeakerListWidget::SigUnmaskAll, this, &IpSpeakerWidget::SlotUnmask);
    connect(m_tabs, &BorvTabWidget::SigClickTabButton, this, &IpSpeakerWidget::SlotUpdateTabContent);
    RetranslateUi();
}

IpSpeakerWidget::~IpSpeakerWidget() = default;

void IpSpeakerWidget::SetCurTab(int index)
{
    if (index >= 0 && index < m_tabs->count()) {
        m_tabs->setCurrentIndex(index);
    }
}

int IpSpeakerWidget::GetCurTab() const
{
    return m_tabs->currentIndex();
}

QString IpSpeakerWidget::GetHelpIndex()
{
    if (m_tabs->currentIndex() == kSpeakerTab) {
        return m_speakers->GetHelpIndex();
    }
    return QString();
}

void IpSpeakerWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker));
    m_tabs->setTabText(kSpeakerTab, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker));
}

void IpSpeakerWidget::SlotUpdateTabContent(int, int)
{
    // The speaker list keeps itself current from the server's pushes: a click reloads nothing.
}
