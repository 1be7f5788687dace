/*
 * Builds the window's three tabs and passes the pages' mask requests on to it. The speaker list is
 * made in the constructor, while the broadcast and group pages come from factories handed to the
 * tab widget, so their pointers stay null until a factory runs. All three pages drive the same
 * window mask through their signals. Code that touches a lazy page either goes through its getter,
 * which forces the build, or checks the pointer first.
 */
#include "apps/ipspeaker/IpSpeakerWidget.h"

#include <QBoxLayout>

#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerGrpListWidget.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

IpSpeakerWidget::IpSpeakerWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_IP_SPEAKER, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(true);
    m_speakers = new IpSpeakerListWidget(m_tabs->GetPageParent());
    m_tabs->AddTab(m_speakers, QString());
    // This factory is what gives m_broadcasts its value. The signals are connected before Refresh,
    // so a mask request raised by that first load already reaches the window.
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_broadcasts = new IpSpeakerBroadcastWidget(parent);
            connect(m_broadcasts, &IpSpeakerBroadcastWidget::SigMaskAll, this, [this] { SlotMask(true); });
            connect(m_broadcasts, &IpSpeakerBroadcastWidget::SigUnmaskAll, this, &IpSpeakerWidget::SlotUnmask);
            m_broadcasts->Refresh();
            return m_broadcasts;
        },
        QString());
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_groups = new IpSpeakerGrpListWidget(parent);
            connect(m_groups, &IpSpeakerGrpListWidget::SigMaskAll, this, [this] { SlotMask(true); });
            connect(m_groups, &IpSpeakerGrpListWidget::SigUnmaskAll, this, &IpSpeakerWidget::SlotUnmask);
            return m_groups;
        },
        QString());
    GetContentLayout()->addWidget(m_tabs);
    // The list's signals are connected only after its constructor has run, so a request emitted
    // during construction goes unheard; this direct call masks the window whatever the list did.
    SlotMask(true);
    connect(m_speakers, &IpSpeakerListWidget::SigMaskAll, this, [this] { SlotMask(true); });
    connect(m_speakers, &IpSpeakerListWidget::SigUnmaskAll, this, &IpSpeakerWidget::SlotUnmask);
    connect(m_tabs, &BorvTabWidget::SigClickTabButton, this, &IpSpeakerWidget::SlotUpdateTabContent);
    // Comes after the tabs are added because it sets their texts by index: they were added with
    // empty titles, in the order of the constants 0, 1 and 2.
    RetranslateUi();
}

IpSpeakerWidget::~IpSpeakerWidget() = default;

void IpSpeakerWidget::SetCurTab(int index)
{
    // With three tabs, 0 to 2 pass, while -1 and 3 leave the current tab alone.
    if (index >= 0 && index < m_tabs->count()) {
        m_tabs->setCurrentIndex(index);
    }
}

int IpSpeakerWidget::GetCurTab() const
{
    return m_tabs->currentIndex();
}

IpSpeakerBroadcastWidget *IpSpeakerWidget::GetIpSpeakerBroadcastWidget()
{
    // The returned page is dropped: the call is made to run the factory, which sets m_broadcasts.
    m_tabs->GetPage(kBroadcastTab);
    return m_broadcasts;
}

IpSpeakerGrpListWidget *IpSpeakerWidget::GetIpSpeakerGrpListWidget()
{
    m_tabs->GetPage(kGroupTab);
    return m_groups;
}

QString IpSpeakerWidget::GetHelpIndex()
{
    // The speaker list exists from the constructor on and needs no null check; a lazy tab that is
    // current but not built falls through to the empty string.
    if (m_tabs->currentIndex() == kSpeakerTab) {
        return m_speakers->GetHelpIndex();
    }
    if (m_tabs->currentIndex() == kBroadcastTab && m_broadcasts) {
        return m_broadcasts->GetHelpIndex();
    }
    if (m_tabs->currentIndex() == kGroupTab && m_groups) {
        return m_groups->GetHelpIndex();
    }
    return QString();
}

void IpSpeakerWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker));
    m_tabs->setTabText(kSpeakerTab, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker));
    m_tabs->setTabText(kBroadcastTab, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_broadcast));
    m_tabs->setTabText(kGroupTab, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_group));
}

void IpSpeakerWidget::SlotUpdateTabContent(int, int TabIndex)
{
    // The speaker list keeps itself current from the server's pushes: a click reloads nothing.
    // A tab not built yet loads when it is built, on this click's switch.
    if (TabIndex == kBroadcastTab && m_broadcasts) {
        m_broadcasts->Refresh();
    }
    if (TabIndex == kGroupTab && m_groups) {
        m_groups->Refresh();
    }
}
