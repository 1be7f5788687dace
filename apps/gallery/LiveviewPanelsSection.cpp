// Gallery section "Live view panels": the live view's control column with its Alerts box
// (Management, Alert Panel), its digital output panel (an output chosen and triggered, beside an
// idle one) and its audio output panel (the microphone chosen, a level showing; beside it idle,
// as while no microphone is plugged), and the alert window as the live view opens it. The windows
// stay inactive: nothing is loaded, only the panels' widgets are set.
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QProgressBar>

#include "GallerySection.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "store/AudioSourceInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/selector/BorvTreeComboBox.h"

namespace LiveviewPanelsSectionFile {

LiveviewWidget *Window(QWidget *parent, bool active)
{
    auto *window = new LiveviewWidget(0, nullptr);
    window->setParent(parent, Qt::Widget);
    window->setFixedSize(560, 940);
    // Without the panels' animation, so that the page shows them settled.
    for (BorvPanel *panel : {window->GetLayoutPanel(), window->GetStmPanel(), window->GetPatrolPanel()}) {
        panel->SetCollapse(true, false);
    }
    for (BorvPanel *panel : {window->GetAlertPanelBox(), window->GetDoPanel(), window->GetAoPanel()}) {
        panel->SetCollapse(false, false);
    }
    window->GetControlPanel()->SlotRefresh();
    BorvTreeComboBox *outputs = window->GetDoCmb();
    outputs->AddItem(QStringLiteral("Lobby siren"), 1);
    outputs->AddItem(QStringLiteral("Lobby light"), 3);
    BorvTreeComboBox *sources = window->GetAoSrcCmb();
    sources->AddItem(StrTable::LoadStr(StrTable::audio_output_microphone), QVariant::fromValue(AudioSourceInfo()));
    sources->AddItem(QStringLiteral("Chime"),
                     QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_AUDIO_PATTERN, 4)));
    if (active) {
        outputs->setEnabled(true);
        outputs->SetCurrentIndex(1, true);
        window->GetDoTriggerBtn()->setEnabled(true);
        window->GetDoTriggerBtn()->setChecked(true);
        sources->setEnabled(true);
        sources->SetCurrentIndex(0, true);
        window->GetTalkBtn()->setEnabled(true);
        window->GetTalkBtn()->setChecked(true);
        window->GetVolumeBar()->setValue(18);
        window->GetTalkBtn()->setToolTip(QString());
    } else {
        outputs->setEnabled(false);
        sources->setEnabled(false);
    }
    window->show();
    return window;
}

QWidget *LiveviewPanelsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    row->addWidget(Window(page, true));
    row->addWidget(Window(page, false));
    auto *alerts = new LiveviewAlertWidget();
    alerts->setParent(page, Qt::Widget);
    alerts->show();
    row->addWidget(alerts, 0, Qt::AlignTop);
    row->addStretch(1);
    return page;
}

}  // namespace LiveviewPanelsSectionFile

static const GallerySection kLiveviewPanels(QStringLiteral("Live view panels"),
                                            &LiveviewPanelsSectionFile::LiveviewPanelsPage);
