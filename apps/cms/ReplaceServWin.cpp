/*
 * Lets the user confirm the replacement of a server, either by the one whose id the constructor
 * receives or by another chosen from a list. Changes of the radio buttons, the list and the check
 * box all lead to UpdateOkBtn, which opens OK only for an acknowledged choice with a target.
 * Confirm tests the same conditions again, emits SigConfirmReplace with the target id and leaves
 * the window open in its saving state. It sends no request itself; that is left to whoever
 * receives the signal.
 */
#include "apps/cms/ReplaceServWin.h"

#include <QBoxLayout>

#include "apps/cms/CMSAppUtil.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"

ReplaceServWin::ReplaceServWin(int failoverCrvId, const QString &curDevNum, const QString &maxCamNum)
    : m_failoverCrvId(failoverCrvId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(644, 269);
    InitUi();
    InitContent(curDevNum, maxCamNum);
    // Connected after the list is filled, so the first addItem, which moves the index from -1 to
    // 0, runs no handler. The first state of OK therefore has to be set by the call that follows.
    InitSignal();
    UpdateOkBtn();
}

// Pairs each usable server's id with its list text, such as "A (Cameras: 12/40)" for server A with
// 12 of 40 devices, the word being translated. An empty result is normal and leads to the
// no-target notice.
QList<QPair<int, QString>> ReplaceServWin::Candidates(const QList<BorvServerInfo> &servers)
{
    QList<QPair<int, QString>> list;
    const QString cameras = StrTable::LoadStr(StrTable::vtry_common_cameras);
    for (const BorvServerInfo &info : servers) {
        // The filter of the store asks for these already; a host record (id 0) never qualifies.
        if (!info.IsEnabled() || static_cast<int>(info.GetStatus()) != 0 || info.GetSlaveMode() != 0 ||
            CMSAppUtil::IsFailoverNormalStatus(info.GetFailoverStatus()) || info.GetCrvId() <= 0) {
            continue;
        }
        // The four texts go in with one arg call, so a server name that itself contains "%2" is
        // not filled in a second time.
        list.append({info.GetCrvId(), QStringLiteral("%1 (%2: %3/%4)")
                                          .arg(info.GetName(), cameras, QString::number(info.GetCurDevCnt()),
                                               QString::number(info.GetMaxDevCnt()))});
    }
    return list;
}

QString ReplaceServWin::Description(const QString &curDevNum, const QString &maxCamNum)
{
    const QString counts =
        QStringLiteral("%1: %2/%3").arg(StrTable::LoadStr(StrTable::vtry_common_cameras), curDevNum, maxCamNum);
    // The translation carries {0} where the counts belong; a text without it is shown unchanged,
    // with no counts.
    return StrTable::LoadStr(StrTable::cms_replace_desc).replace(QStringLiteral("{0}"), counts, Qt::CaseSensitive);
}

void ReplaceServWin::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::cms_replace_protected_server));
    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_desc = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    // Keeps markup in the translated text or in the counts handed in from being rendered.
    m_desc->setTextFormat(Qt::PlainText);
    m_paired = new BorvRadioButton(content);
    m_pairedIcon = new BorvInfoIcon(content);
    m_another = new BorvRadioButton(content);
    m_anotherIcon = new BorvInfoIcon(content);
    m_group = new BorvButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_paired);
    m_group->addButton(m_another);
    m_group->SetDefault(m_paired);
    m_group->Reset();
    m_serverLabel = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_serverLabel->setMinimumWidth(150);
    m_servers = new BorvComboBox(content);
    m_servers->setFixedWidth(300);
    // Fits the paired button as the default. The toggled handler is not connected yet, so this
    // state and the hidden notice below are set by hand.
    m_servers->setEnabled(false);
    m_noTarget = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FIT_TEXT);
    m_noTarget->hide();
    m_ack = new BorvCheckBox(content);
    column->addWidget(m_desc);
    auto *pairedRow = new QHBoxLayout;
    auto *anotherRow = new QHBoxLayout;
    auto *serverRow = new QHBoxLayout;
    for (QHBoxLayout *row : {pairedRow, anotherRow, serverRow}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    pairedRow->addWidget(m_paired);
    pairedRow->addWidget(m_pairedIcon);
    pairedRow->addStretch(1);
    anotherRow->addWidget(m_another);
    anotherRow->addWidget(m_anotherIcon);
    anotherRow->addStretch(1);
    serverRow->addSpacing(30);
    serverRow->addWidget(m_serverLabel);
    serverRow->addWidget(m_servers);
    serverRow->addSpacing(8);
    serverRow->addWidget(m_noTarget);
    serverRow->addStretch(1);
    column->addLayout(pairedRow);
    column->addLayout(anotherRow);
    column->addLayout(serverRow);
    column->addWidget(m_ack);
    column->addStretch(1);
    AddContent(content);
    // Both buttons must exist before InitSignal and UpdateOkBtn, which fetch them with GetButton.
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
}

void ReplaceServWin::InitContent(const QString &curDevNum, const QString &maxCamNum)
{
    m_desc->setText(Description(curDevNum, maxCamNum));
    m_paired->setText(StrTable::LoadStr(StrTable::cms_replace_with_paired));
    // A tag makes Qt treat a tooltip as rich text, which it wraps by itself; a long plain one
    // would stay on one line.
    m_pairedIcon->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::cms_replace_paired_tip)));
    m_another->setText(StrTable::LoadStr(StrTable::cms_replace_with_another));
    m_anotherIcon->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::cms_replace_another_tip)));
    m_serverLabel->setText(StrTable::LoadStr(StrTable::cms_recording_server));
    m_ack->setText(StrTable::LoadStr(StrTable::cms_ack_irreversible));
    m_noTarget->setText(StrTable::LoadStr(StrTable::cms_replace_no_target));
    // Without a store the list stays empty, and then only the paired server can be confirmed.
    if (const BorvServerList *store = GlobalStore::GetServerList()) {
        ServListFilterCfg cfg;
        cfg.normalOnly = true;
        cfg.excludeDisabled = true;
        cfg.excludeSlave = true;
        cfg.excludeFailover = true;
        cfg.keepQuillet = true;
        for (const auto &entry : Candidates(store->GetFilteredList(cfg))) {
            // The pair is turned round here: the text is shown, and the id becomes the item data
            // that GetTarget reads.
            m_servers->addItem(entry.second, entry.first);
        }
    }
}

void ReplaceServWin::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // One button is enough to watch: the group is exclusive, so choosing the other one switches
    // this one off and runs the same handler with on false.
    connect(m_paired, &QAbstractButton::toggled, this, [this](bool on) {
        m_servers->setEnabled(!on);
        // The notice is for the second choice with an empty list; with the paired server chosen,
        // an empty list does not matter.
        m_noTarget->setVisible(!on && m_servers->count() == 0);
        UpdateOkBtn();
    });
    connect(m_servers, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { UpdateOkBtn(); });
    connect(m_ack, &QAbstractButton::clicked, this, [this] { UpdateOkBtn(); });
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &ReplaceServWin::Confirm);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
}

// Gives 0 when another server is wanted but none is selected. The paired id is returned as the
// constructor got it, so callers test for a value above 0 in both cases.
int ReplaceServWin::GetTarget() const
{
    if (m_paired->isChecked()) {
        return m_failoverCrvId;
    }
    return m_servers->currentIndex() < 0 ? 0 : m_servers->currentData().toInt();
}

// While m_covered is set, a late change of the list or the check box cannot open OK again.
void ReplaceServWin::UpdateOkBtn()
{
    // The replacement cannot be undone: never confirm it without a target.
    GetButton(BOTTOM_BTN_OK)->setEnabled(!m_covered && m_ack->isChecked() && GetTarget() > 0);
}

void ReplaceServWin::Confirm()
{
    // Read once, so the id that is tested is also the id that is emitted.
    const int target = GetTarget();
    if (m_covered || !m_ack->isChecked() || target <= 0) {
        return;
    }
    // Set before the signal goes out: a second click, or a listener that leads back here, finds
    // the window covered and emits nothing more.
    m_covered = true;
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    emit SigConfirmReplace(target);
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
}
