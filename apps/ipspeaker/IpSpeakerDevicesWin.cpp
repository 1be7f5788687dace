/*
 * Turns a broadcast target and its id text into a one-column table of speaker names. The
 * constructor runs three steps whose order matters: InitUi builds the heading, model, table, hint
 * and OK button, InitSignals connects that button, and InitTableContent fills the model and picks
 * the page of the stack. Names are looked up in the global source list during construction alone,
 * so a later rename does not reach an open window.
 */
#include "apps/ipspeaker/IpSpeakerDevicesWin.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QStackedWidget>
#include <QStandardItemModel>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "skin/Skin.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvBottomBar.h"

namespace IpSpeakerDevicesWinFile {

// Carries the case-folded name beside the display text: "Lobby" sorts as "lobby" while the cell
// keeps its spelling.
constexpr int kSortRole = Qt::UserRole;

}  // namespace IpSpeakerDevicesWinFile

IpSpeakerDevicesWin::IpSpeakerDevicesWin(int appliedTarget, const QString &ids) : m_target(appliedTarget), m_ids(ids)
{
    InitUi();
    InitSignals();
    InitTableContent();
}

void IpSpeakerDevicesWin::InitUi()
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // Each target other than individual speakers takes the group path, where the id text is read
    // as one number (0 if it is none). Without a source list the heading stays empty.
    if (m_target != IPSPEAKER_BROADCAST_TARGET_SPEAKERS) {
        m_heading = sources ? sources->GetIpSpeakerGrpInfo(m_ids.toInt()).name : QString();
    } else {
        m_heading = StrTable::LoadStr(StrTable::ip_speaker_individual_speakers);
    }
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::DEVICES_WIN_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_corresponding_speakers));
    // close() then deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    m_stack = new QStackedWidget(GetContent());
    m_stack->setContentsMargins(8, 15, 8, 0);
    // Kept hidden until InitTableContent has chosen between table and hint.
    m_stack->hide();
    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHorizontalHeaderLabels({m_heading});
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_table = new BorvMultiSelectTable(m_stack);
    m_table->setModel(m_model);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetSortingEnabled(true, IpSpeakerDevicesWinFile::kSortRole);
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    AddContent(m_stack);
    AddRightBtn(BOTTOM_BTN_OK);
}

void IpSpeakerDevicesWin::InitSignals()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &QWidget::close);
}

void IpSpeakerDevicesWin::InitTableContent()
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    QStringList names;
    bool empty = false;
    if (m_target == IPSPEAKER_BROADCAST_TARGET_GROUP) {
        const BorvIpSpeakerGrpInfo group = sources ? sources->GetIpSpeakerGrpInfo(m_ids.toInt()) : BorvIpSpeakerGrpInfo();
        for (const BorvIpSpeakerInfo &member : group.members) {
            names << member.name;
        }
        empty = names.isEmpty();
    } else if (m_target == IPSPEAKER_BROADCAST_TARGET_SPEAKERS) {
        const QStringList ids = m_ids.split(QLatin1Char(','));
        // Splitting an empty string yields one empty part, so without the isEmpty test no ids
        // would still give a nameless row. The limit bounds the lookups for an overlong list.
        for (int i = 0; i < ids.size() && !m_ids.isEmpty() && i < IpSpeakerBroadcastRules::kMaxTargetIds; ++i) {
            names << (sources ? sources->GetIpSpeakerInfo(0, ids[i].toInt(), 0).name : QString());
        }
        // Judged by the id text and not by the names found: "4,9" gives two rows and the table
        // even if neither speaker exists.
        empty = m_ids.isEmpty();
    }
    for (const QString &name : qAsConst(names)) {
        auto *item = new QStandardItem(name);
        item->setData(name.toCaseFolded(), IpSpeakerDevicesWinFile::kSortRole);
        item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // The cast gives both branches a common pointer type, which the two unrelated widget classes
    // lack.
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_hint) : m_table);
    m_stack->show();
}

bool IpSpeakerDevicesWin::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}
