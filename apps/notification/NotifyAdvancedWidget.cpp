/*
 * Shows and saves the advanced notification settings and runs the countdown of a mute period. The
 * form is built only when first shown or needed, and m_scroll being set is the sign that it
 * exists; settings that arrive earlier wait in m_pendingInfo. Load and save share one request id,
 * while mute has its own request and takes effect without Save. The mute state is kept apart from
 * the form: every answer about it passes through ApplyMuteState, which restarts the local
 * countdown, and a timer tick asks the server again from time to time.
 */
#include "apps/notification/NotifyAdvancedWidget.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QtMath>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifyAdvancedWidgetFile {

const char kApi[] = "BORV.Vantory.Notification";
constexpr int kAdvVersion = 7;
constexpr int kMuteVersion = 5;
constexpr int kTickMs = 1000;
// Between answers the remaining time is counted on the local clock. This is the age an answer may
// reach before a tick asks again, so about one request for every 30 ticks.
constexpr qint64 kResyncMs = 30000;
// The interval's range in minutes, as the field shows it; the record and the server use seconds,
// so the largest value is sent as 600000.
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 10000;
constexpr int kIntervalWidth = 280;
constexpr int kDescMargin = 18;

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string ToUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString Tip(StrTable::StringID id)
{
    // The tag makes Qt take the tooltip for rich text, which it wraps over several lines; a plain
    // tooltip would stay on one long line.
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

qint64 SteadyNowMs()
{
    // Started once, on the first call, and shared by all instances. Only differences between two
    // readings mean anything. An elapsed timer is used rather than the time of day so that setting
    // the system clock does not make the countdown jump.
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

QLabel *NewDesc(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

QWidget *NewBody(QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setContentsMargins(10, 8, 8, 8);
    return body;
}

QGridLayout *NewGrid(QWidget *body)
{
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

void SelectData(BorvComboBox *box, int data)
{
    // A value that is not in the list gives index -1, which leaves the box with nothing selected:
    // a mute time of 45, for example, matches none of the offered durations.
    box->setCurrentIndex(box->findData(data));
}

int FieldInt(const BorvLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok);
    // An empty or unreadable field counts as 0, which lies below the allowed range. IsValid is
    // what keeps such a value from being saved while the interval is in use.
    return ok ? value : 0;
}

}  // namespace NotifyAdvancedWidgetFile

NotifyAdvancedInfo NotifyAdvancedInfo::FromJson(const Json::Value &data)
{
    using NotifyAdvancedWidgetFile::Utf8;
    // A member missing from the reply takes the default given here, so a partial reply still
    // yields a complete record. The units differ: the message interval and the remaining mute time
    // are in seconds, the mute time is in minutes.
    NotifyAdvancedInfo info;
    info.blSyncCrvm = JsonIn(data, "blSyncCRVMNotify", false);
    info.blCompactMsg = JsonIn(data, "blCompactMsg", false);
    info.compactMsgInterval = JsonIn(data, "CompactMsgInterval", 60);
    info.strPkgName = Utf8(JsonIn(data, "vtry_pkg_name", ""));
    info.strCompanyName = Utf8(JsonIn(data, "company_name", ""));
    info.muteTime = JsonIn(data, "muteTime", 30);
    info.snapshotType = JsonIn(data, "snapshotType", 1);
    info.snapshotPostEvtTime = JsonIn(data, "snapshotPostEvtTime", 1);
    info.nonAdminSetting = JsonIn(data, "non_admin_setting", 0);
    info.blMuteOn = JsonIn(data, "isMuteOn", false);
    // A negative remainder is taken as 0, so the countdown code has one value that means "not
    // counting".
    info.remainMuteTime = qMax(0, JsonIn(data, "remainMuteTime", 0));
    info.blCrvmJoinCms = JsonIn(data, "blCRVMJoinCMS", false);
    info.blFirstOpen = JsonIn(data, "blFirstOpen", false);
    return info;
}

Json::Value NotifyAdvancedInfo::ToSaveParams() const
{
    using NotifyAdvancedWidgetFile::ToUtf8;
    // Holds only what the form edits. Whether mute is on, the time left, the CMS membership and
    // the first-open mark are read from the server but not written back here; mute is switched by
    // its own request in SlotToggleMuteNotify.
    Json::Value params(Json::objectValue);
    params["blSyncCRVMNotify"] = blSyncCrvm;
    params["blCompactMsg"] = blCompactMsg;
    params["CompactMsgInterval"] = compactMsgInterval;
    params["vtry_pkg_name"] = ToUtf8(strPkgName);
    params["company_name"] = ToUtf8(strCompanyName);
    params["muteTime"] = muteTime;
    params["snapshotType"] = snapshotType;
    params["snapshotPostEvtTime"] = snapshotPostEvtTime;
    params["non_admin_setting"] = nonAdminSetting;
    return params;
}

NotifyAdvancedWidget::NotifyAdvancedWidget(QWidget *parent)
    : QWidget(parent), m_clock(NotifyAdvancedWidgetFile::SteadyNowMs)
{
}

NotifyAdvancedWidget::~NotifyAdvancedWidget()
{
    // Both tracked requests have callbacks bound to this widget, so they are aborted before it
    // goes. An id of 0 means that nothing is pending, which is why each callback clears its id
    // first.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    if (m_pollReqId != 0) {
        AbortReq(m_pollReqId);
    }
}

void NotifyAdvancedWidget::EnsureForm()
{
    // Builds the form once; later calls return here. Code that touches a field must either call
    // this first or return when m_scroll is null.
    if (m_scroll) {
        return;
    }
    // The order matters. The lists need their items before RetranslateUi rewrites the item texts,
    // and the signals are connected before ResetForm so that changes it makes to the boxes also
    // reach the fields that depend on them. ResetForm comes before the stored record, since it
    // would wipe the record's values.
    InitUi();
    InitCmbMuteTime();
    InitCmbSnapshotPostTime();
    InitSignal();
    RetranslateUi();
    ResetForm();
    // What the server said before the form existed, as if the form had been there to take it.
    if (m_pendingInfo) {
        const NotifyAdvancedInfo info = *m_pendingInfo;
        m_pendingInfo.reset();
        FillForm(info);
        CommitChange();
    }
    // The mute state may have arrived, and its timer may be running, before there was a button or
    // label to show it.
    ShowMuteState();
    // The panel may have its size already (a resize while it had no form, or shown now).
    LayoutForm(size());
    if (isVisible()) {
        // Qt leaves a child hidden when it is created after its parent became visible, as happens
        // when showEvent leads here, so it has to be shown explicitly.
        m_scroll->show();
    }
}

void NotifyAdvancedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureForm();
}

void NotifyAdvancedWidget::InitUi()
{
    using namespace NotifyAdvancedWidgetFile;
    const Skin *skin = GetSkinInstance();
    m_scroll = new BorvScrollArea(this, true);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    auto *stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    // Wraps a body in a field set and records both. The order of these calls is the order on
    // screen and also the order of the titles in RetranslateUi, which are matched by position, so
    // a new section needs its title at the same place there.
    auto addSet = [&](QWidget *body) {
        m_bodies << body;
        auto *set = new BorvFieldSet(m_content);
        InitFldset(set, body, true);
        m_fieldSets << set;
        stack->addWidget(set);
    };

    // CRVM notifications.
    QWidget *crvmBody = NewBody(m_content);
    auto *crvmGrid = NewGrid(crvmBody);
    // Descriptions are matched to their texts by position too. The last section, the template
    // variables, has none, so there is one description fewer than there are field sets. Appending
    // first is what lets the layout calls below refer to the label as the last one.
    m_descs << NewDesc(crvmBody);
    m_syncBox = new BorvCheckBox(crvmBody);
    m_syncIcon = new BorvInfoIcon(crvmBody);
    auto *syncRow = new QHBoxLayout;
    syncRow->setSpacing(4);
    syncRow->addWidget(m_syncBox);
    syncRow->addWidget(m_syncIcon);
    syncRow->addStretch(1);
    crvmGrid->addWidget(m_descs.last(), 0, 0);
    crvmGrid->addLayout(syncRow, 1, 0);
    addSet(crvmBody);

    // Mute.
    QWidget *muteBody = NewBody(m_content);
    auto *muteGrid = NewGrid(muteBody);
    m_descs << NewDesc(muteBody);
    m_muteForLabel = new QLabel(muteBody);
    m_muteList = new BorvComboBox(muteBody);
    m_muteBtn = new BorvButton(muteBody);
    m_muteBtn->setCheckable(true);
    m_remainName = new QLabel(muteBody);
    m_remainLabel = new QLabel(muteBody);
    muteGrid->addWidget(m_descs.last(), 0, 0, 1, -1);
    muteGrid->addWidget(m_muteForLabel, 1, 0);
    muteGrid->addWidget(m_muteList, 1, 1);
    muteGrid->addWidget(m_muteBtn, 1, 2);
    muteGrid->addWidget(m_remainName, 2, 0);
    muteGrid->addWidget(m_remainLabel, 2, 1, 1, 2);
    muteGrid->setColumnMinimumWidth(
        0, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_1_W));
    // The empty column after the last used one takes the spare width, so the controls keep to the
    // left instead of spreading out. The other grids do the same with their own next free column.
    muteGrid->setColumnStretch(3, 1);
    addSet(muteBody);

    // Event snapshot.
    QWidget *snapBody = NewBody(m_content);
    auto *snapGrid = NewGrid(snapBody);
    m_descs << NewDesc(snapBody);
    m_snapOne = new BorvRadioButton(snapBody);
    m_snapContinue = new BorvRadioButton(snapBody);
    m_snapGroup = new QButtonGroup(this);
    m_snapGroup->setExclusive(true);
    m_snapGroup->addButton(m_snapOne);
    m_snapGroup->addButton(m_snapContinue);
    m_snapIntervalLabel = new QLabel(snapBody);
    m_snapInterval = new BorvComboBox(snapBody);
    snapGrid->addWidget(m_descs.last(), 0, 0, 1, -1);
    snapGrid->addWidget(m_snapOne, 1, 0, 1, -1);
    snapGrid->addWidget(m_snapContinue, 2, 0, 1, -1);
    snapGrid->addWidget(m_snapIntervalLabel, 3, 0);
    snapGrid->addWidget(m_snapInterval, 3, 1);
    snapGrid->setColumnMinimumWidth(
        0, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_1_W));
    snapGrid->setColumnStretch(2, 1);
    addSet(snapBody);

    // Mobile notifications.
    QWidget *mobileBody = NewBody(m_content);
    auto *mobileGrid = NewGrid(mobileBody);
    m_descs << NewDesc(mobileBody);
    m_nonAdminLabel = new QLabel(mobileBody);
    m_nonAdmin = new BorvComboBox(mobileBody);
    for (int value = 0; value <= 2; ++value) {
        // The item's position equals its value, which RetranslateUi relies on when it sets the
        // three texts by index. The number is only a placeholder until then.
        m_nonAdmin->addItem(QString::number(value), value);
    }
    mobileGrid->addWidget(m_descs.last(), 0, 0, 1, -1);
    mobileGrid->addWidget(m_nonAdminLabel, 1, 0);
    mobileGrid->addWidget(m_nonAdmin, 1, 1);
    mobileGrid->setColumnMinimumWidth(
        0, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_1_W));
    mobileGrid->setColumnMinimumWidth(
        1, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_3_W));
    mobileGrid->setColumnStretch(2, 1);
    addSet(mobileBody);

    // Combination.
    QWidget *compactBody = NewBody(m_content);
    auto *compactGrid = NewGrid(compactBody);
    m_descs << NewDesc(compactBody);
    m_compactBox = new BorvCheckBox(compactBody);
    m_compactIcon = new BorvInfoIcon(compactBody);
    auto *compactRow = new QHBoxLayout;
    compactRow->setSpacing(4);
    compactRow->addWidget(m_compactBox);
    compactRow->addWidget(m_compactIcon);
    compactRow->addStretch(1);
    m_intervalLabel = new QLabel(compactBody);
    m_intervalField = new BorvLineEdit(compactBody, VTYPE_NUMBER, false, 0);
    // The field takes minutes, so these limits apply before GetFormInfo multiplies by 60.
    m_intervalField->SetIntRange(kIntervalMin, kIntervalMax);
    m_intervalField->setFixedWidth(kIntervalWidth);
    m_intervalIcon = new BorvInfoIcon(compactBody);
    compactGrid->addWidget(m_descs.last(), 0, 0, 1, -1);
    compactGrid->addLayout(compactRow, 1, 0, 1, -1);
    compactGrid->addWidget(m_intervalLabel, 2, 0);
    compactGrid->addWidget(m_intervalField, 2, 1);
    compactGrid->addWidget(m_intervalIcon, 2, 2);
    compactGrid->setColumnMinimumWidth(
        0, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_1_W));
    compactGrid->setColumnStretch(3, 1);
    addSet(compactBody);

    // Template variables.
    QWidget *varBody = NewBody(m_content);
    auto *varGrid = NewGrid(varBody);
    m_pkgLabel = new QLabel(varBody);
    m_pkgField = new BorvLineEdit(varBody, VTYPE_NONE, false, 0);
    m_pkgField->setFixedWidth(kIntervalWidth);
    m_companyLabel = new QLabel(varBody);
    m_companyField = new BorvLineEdit(varBody, VTYPE_NONE, false, 0);
    m_companyField->setFixedWidth(kIntervalWidth);
    varGrid->addWidget(m_pkgLabel, 0, 0);
    varGrid->addWidget(m_pkgField, 0, 1);
    varGrid->addWidget(m_companyLabel, 1, 0);
    varGrid->addWidget(m_companyField, 1, 1);
    varGrid->setColumnMinimumWidth(
        0, skin->GetInt(SKIN_MODULE::NOTIFICATION, SKIN_NOTIFICATION::ADV_TAB_MOBILE_FLDSET_COL_1_W));
    varGrid->setColumnStretch(2, 1);
    addSet(varBody);

    stack->addStretch(1);
    m_scroll->setWidget(m_content);
    m_scroll->InitShadow();
    // Matches the starting state of unticked boxes. The toggled signals fire only on a change, so
    // without these lines the dependent fields would be enabled until the first click.
    m_intervalField->setEnabled(false);
    m_intervalLabel->setEnabled(false);
    m_snapInterval->setEnabled(false);
}

void NotifyAdvancedWidget::InitCmbMuteTime()
{
    // Texts are set in RetranslateUi; the data are minutes.
    for (int minutes : {30, 60, 120, 240, 480, 1440}) {
        m_muteList->addItem(QString::number(minutes), minutes);
    }
}

void NotifyAdvancedWidget::InitCmbSnapshotPostTime()
{
    for (int seconds = 1; seconds <= 5; ++seconds) {
        // Unlike the mute durations, these numbers are the final texts; RetranslateUi leaves them
        // alone.
        m_snapInterval->addItem(QString::number(seconds), seconds);
    }
}

void NotifyAdvancedWidget::InitSignal()
{
    // The compact box has two independent receivers: this one enables the interval with the box,
    // the next tells the outside that the box was ticked. FillForm blocks both, so it has to set
    // the enabled state itself.
    connect(m_compactBox, &QAbstractButton::toggled, this, [this](bool checked) {
        m_intervalField->setEnabled(checked);
        m_intervalLabel->setEnabled(checked);
    });
    connect(m_compactBox, &QAbstractButton::toggled, this, &NotifyAdvancedWidget::SlotChkAttahcSnapshot);
    connect(m_muteBtn, &QAbstractButton::toggled, this, &NotifyAdvancedWidget::SlotToggleMuteNotify);
    // In an exclusive group a change of choice reports both buttons, the one switched off and the
    // one switched on. Only the continuous button's state decides whether the interval can be
    // chosen, so the other report is ignored.
    connect(m_snapGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *button, bool checked) {
                if (button == m_snapContinue) {
                    m_snapInterval->setEnabled(checked);
                }
            });
}

void NotifyAdvancedWidget::RetranslateUi()
{
    using namespace NotifyAdvancedWidgetFile;
    // A form built later takes the texts then.
    if (!m_scroll) {
        return;
    }
    // Must stay in the order in which InitUi adds the field sets, and hold at least as many
    // entries, because the loop indexes it by field set. The same holds for the description texts
    // and m_descs.
    const StrTable::StringID titles[] = {
        StrTable::notification_adv_crvm_title,     StrTable::notification_adv_mute_title,
        StrTable::notification_adv_snapshot_title, StrTable::notification_adv_mobile_title,
        StrTable::notification_adv_compact_title,  StrTable::notification_adv_variables_title};
    for (int i = 0; i < m_fieldSets.size(); ++i) {
        m_fieldSets[i]->SetTitle(StrTable::LoadStr(titles[i]));
    }
    const StrTable::StringID descs[] = {
        StrTable::notification_adv_crvm_desc, StrTable::notification_adv_mute_desc,
        StrTable::notification_adv_snapshot_desc, StrTable::notification_adv_mobile_desc,
        StrTable::notification_adv_compact_desc};
    for (int i = 0; i < m_descs.size(); ++i) {
        m_descs[i]->setText(StrTable::LoadStr(descs[i]));
    }
    m_syncBox->setText(StrTable::LoadStr(StrTable::notification_adv_sync_crvm));
    m_syncIcon->setToolTip(Tip(StrTable::notification_adv_sync_tip));
    m_muteForLabel->setText(LoadStrColon(StrTable::notification_adv_mute_for));
    m_remainName->setText(LoadStrColon(StrTable::notification_time_remaining));
    m_muteBtn->setText(StrTable::LoadStr(m_muteBtn->isChecked() ? StrTable::notification_adv_turn_off
                                                                : StrTable::notification_adv_turn_on));
    ShowRemain(GetRemainSeconds());
    const QString minutes = StrTable::LoadStr(StrTable::vtry_common_time_minutes);
    const QString hours = StrTable::LoadStr(StrTable::vtry_common_time_hours);
    for (int i = 0; i < m_muteList->count(); ++i) {
        const int data = m_muteList->itemData(i).toInt();
        // One hour has its own whole text: "1 hours" is no way to say it.
        const QString text = data < 60    ? QStringLiteral("%1 %2").arg(data).arg(minutes)
                             : data == 60 ? StrTable::LoadStr(StrTable::rtsp_path_timeout_one_hour)
                                          : QStringLiteral("%1 %2").arg(data / 60).arg(hours);
        m_muteList->setItemText(i, text);
    }
    m_snapOne->setText(StrTable::LoadStr(StrTable::notification_adv_snapshot_one));
    m_snapContinue->setText(StrTable::LoadStr(StrTable::notification_adv_snapshot_continue));
    // The longest line of the tab: a window narrower than it shows the rest here.
    m_snapContinue->setToolTip(m_snapContinue->text());
    m_snapIntervalLabel->setText(StrTable::LoadStr(StrTable::notification_adv_snapshot_interval));
    m_nonAdminLabel->setText(LoadStrColon(StrTable::notification_adv_non_admin));
    m_nonAdmin->setItemText(0, StrTable::LoadStr(StrTable::notification_adv_non_admin_pause));
    m_nonAdmin->setItemText(1, StrTable::LoadStr(StrTable::notification_adv_non_admin_device));
    m_nonAdmin->setItemText(2, StrTable::LoadStr(StrTable::notification_adv_non_admin_all));
    m_compactBox->setText(StrTable::LoadStr(StrTable::notification_adv_compact));
    m_compactIcon->setToolTip(Tip(StrTable::notification_adv_compact_tip));
    m_intervalLabel->setText(QStringLiteral("%1 (%2):")
                                 .arg(StrTable::LoadStr(StrTable::notification_adv_time_interval),
                                      StrTable::LoadStr(StrTable::vtry_common_common_minute)));
    m_intervalIcon->setToolTip(Tip(StrTable::notification_interval_tip));
    // The percent signs are literal text: the label shows the variable's name as it stands, so no
    // arg call may be applied to it.
    m_pkgLabel->setText(QStringLiteral("%VTRY_PKG_NAME%:"));
    m_companyLabel->setText(QStringLiteral("%COMPANY_NAME%:"));
}

QString NotifyAdvancedWidget::DurationText(int seconds)
{
    // Zero or less shows dashes instead of a time. Otherwise hours, minutes and seconds have at
    // least two digits: 3725 gives 01:02:05. Hours are not wrapped into days, so a full day,
    // 86400, gives 24:00:00.
    if (seconds <= 0) {
        return QStringLiteral("--");
    }
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void NotifyAdvancedWidget::SetClock(Clock clock)
{
    // An empty function brings back the steady clock, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : Clock(NotifyAdvancedWidgetFile::SteadyNowMs);
    // A time stamp from the old clock means nothing on the new one. The remaining seconds are kept
    // and count down from now on the new clock.
    m_syncAtMs = m_clock();
}

int NotifyAdvancedWidget::GetRemainSeconds() const
{
    if (m_remainAtSync <= 0) {
        return 0;
    }
    // Derived from the last answer rather than counted down tick by tick, so late or missed ticks
    // do not add up to an error. With 90 seconds at the answer and 2500 ms since, 2 whole seconds
    // have passed and 88 remain. Both limits at 0 keep a clock that steps back from raising the
    // value and an overdue countdown from going negative.
    const qint64 elapsed = qMax<qint64>(0, m_clock() - m_syncAtMs) / 1000;
    return int(qMax<qint64>(0, m_remainAtSync - elapsed));
}

void NotifyAdvancedWidget::ShowRemain(int seconds)
{
    if (!m_scroll) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    m_remainLabel->setText(DurationText(seconds));
    // The look changes only when the countdown starts or ends, not with every second.
    const int counting = seconds > 0 ? 1 : 0;
    if (m_remainLook == counting) {
        return;
    }
    m_remainLook = counting;
    if (seconds > 0) {
        m_remainLabel->setStyleSheet(
            QStringLiteral("QLabel {color: %1; font-weight: bold;}")
                .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name()));
    } else {
        m_remainLabel->setStyleSheet(
            QStringLiteral("QLabel {color: %1; font-weight: normal;}")
                .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name()));
    }
}

void NotifyAdvancedWidget::ShowMuteState()
{
    if (!m_scroll) {
        return;
    }
    {
        // The button's toggled signal sends a mute request. Without the blocker, showing a state
        // reported by the server would send that state back as if the user had clicked.
        const QSignalBlocker blocker(m_muteBtn);
        m_muteBtn->setChecked(m_muteOn);
    }
    m_muteBtn->setText(
        StrTable::LoadStr(m_muteOn ? StrTable::notification_adv_turn_off : StrTable::notification_adv_turn_on));
    // The duration is chosen before muting; while mute is on it cannot be changed, and turning
    // mute off frees the list again.
    m_muteList->setEnabled(!m_muteOn);
    ShowRemain(GetRemainSeconds());
}

void NotifyAdvancedWidget::ApplyMuteState(bool muteOn, int remainSeconds)
{
    m_muteOn = muteOn;
    // The remainder and the time it was received belong together and are set as a pair;
    // GetRemainSeconds is wrong if only one of them changes. Renewing the time stamp also restarts
    // the 30-second wait for the next resynchronisation.
    m_remainAtSync = qMax(0, remainSeconds);
    m_syncAtMs = m_clock();
    ShowMuteState();
    // The timer follows the remaining time, not the switch: mute that is on with no time left
    // shows the button as on but needs no ticks. A running timer is left alone, so that frequent
    // answers do not keep putting off its next tick.
    if (m_remainAtSync > 0) {
        if (!m_muteTimer.isActive()) {
            m_muteTimer.start(NotifyAdvancedWidgetFile::kTickMs, Qt::CoarseTimer, this);
        }
    } else {
        m_muteTimer.stop();
    }
}

void NotifyAdvancedWidget::SlotLoad()
{
    using namespace NotifyAdvancedWidgetFile;
    emit SigMask(false);
    emit SigShowStatus(STATUS_LOADING);
    // Load and save use the same id, so starting either one drops the other's pending answer and
    // only the latest can change the form.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification advanced settings load");
    m_reqId =
        SendWebApi(QString::fromLatin1(kApi), QStringLiteral("GetAdvSetting"), kAdvVersion, GetAppCrvId(this),
                   Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyAdvancedWidget>(
                       this, &NotifyAdvancedWidget::LoadBack)));
}

void NotifyAdvancedWidget::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    emit SigUnmask();
    emit SigClearStatus();
    // A failed load leaves the form, its baseline and the mute state as they were.
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification advanced settings load failed");
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    const NotifyAdvancedInfo info = NotifyAdvancedInfo::FromJson(data);
    if (m_scroll) {
        FillForm(info);
        // Filling changes the fields and committing makes those values the baseline; in this order
        // IsDirty is false right after a load.
        CommitChange();
    } else {
        // The form, built when first shown or asked for, takes the record then.
        m_pendingInfo = info;
    }
    // Works with or without a form: the state and timer are set either way, and only the display
    // part is passed over until the form exists.
    ApplyMuteState(info.blMuteOn, info.remainMuteTime);
    emit SigUpdateSyncCrvm(info.blSyncCrvm);
    emit SigUpdateCompactMsg(info.blCompactMsg);
    emit SigUpdateCrvmJoinCms(info.blCrvmJoinCms);
    if (info.blFirstOpen) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::notification_adv_first_open), ICON_TYPE_NONE, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifyAdvancedWidget::SlotEnableSyncCrvm);
    }
}

void NotifyAdvancedWidget::FillForm(const NotifyAdvancedInfo &info)
{
    // Keeps a loaded tick from being announced as the user's through SigChkAttachSnapshot. It also
    // silences the handler that enables the interval, hence the two explicit calls below.
    const QSignalBlocker compactBlocker(m_compactBox);
    m_syncBox->setChecked(info.blSyncCrvm);
    m_compactBox->setChecked(info.blCompactMsg);
    m_intervalField->setEnabled(info.blCompactMsg);
    m_intervalLabel->setEnabled(info.blCompactMsg);
    // Seconds to whole minutes, the reverse of GetFormInfo: the default of 60 shows as 1.
    m_intervalField->setText(QString::number(info.compactMsgInterval / 60));
    m_pkgField->setText(info.strPkgName);
    m_companyField->setText(info.strCompanyName);
    NotifyAdvancedWidgetFile::SelectData(m_muteList, info.muteTime);
    NotifyAdvancedWidgetFile::SelectData(m_snapInterval, info.snapshotPostEvtTime);
    if (info.snapshotType == 2) {
        m_snapContinue->setChecked(true);
    } else if (info.snapshotType == 1) {
        m_snapOne->setChecked(true);
    }
    // A type other than 1 or 2 leaves the radio buttons as they are, but still disables the
    // interval.
    m_snapInterval->setEnabled(info.snapshotType == 2);
    NotifyAdvancedWidgetFile::SelectData(m_nonAdmin, info.nonAdminSetting);
}

void NotifyAdvancedWidget::SlotEnableSyncCrvm()
{
    // Building the form also fills it with a record that is waiting. This matters because the save
    // below sends every setting, not just this switch: without the record, the form's starting
    // values would replace the server's.
    EnsureForm();
    m_syncBox->setChecked(true);
    SlotSave();
}

NotifyAdvancedInfo NotifyAdvancedWidget::GetFormInfo()
{
    using NotifyAdvancedWidgetFile::FieldInt;
    EnsureForm();
    NotifyAdvancedInfo info;
    info.blSyncCrvm = m_syncBox->isChecked();
    info.blCompactMsg = m_compactBox->isChecked();
    info.compactMsgInterval = FieldInt(m_intervalField) * 60;
    info.strPkgName = m_pkgField->text();
    info.strCompanyName = m_companyField->text();
    // With nothing selected in a list, currentData is an invalid variant and reads as 0.
    info.muteTime = m_muteList->currentData().toInt();
    info.snapshotType = m_snapOne->isChecked() ? 1 : 2;
    info.snapshotPostEvtTime = m_snapInterval->currentData().toInt();
    info.nonAdminSetting = m_nonAdmin->currentData().toInt();
    return info;
}

void NotifyAdvancedWidget::SlotSave()
{
    using namespace NotifyAdvancedWidgetFile;
    // Comes first because it is false while there is no form, so an untouched panel is neither
    // built nor validated by a save.
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (!IsValid()) {
        BorvInvalidField::GoTo(this);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    emit SigMask(false);
    emit SigShowStatus(STATUS_SAVING);
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification advanced settings save");
    m_reqId =
        SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SetAdvSetting"), kAdvVersion, GetAppCrvId(this),
                   GetFormInfo().ToSaveParams(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyAdvancedWidget>(
                       this, &NotifyAdvancedWidget::SaveBack)));
}

void NotifyAdvancedWidget::SaveBack(bool success, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reqId = 0;
    emit SigUnmask();
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Notification advanced settings save failed");
        emit SigClearStatus();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // Only a successful save moves the baseline. After a failure the edits still count as changes,
    // so Save can be tried again without editing anything.
    CommitChange();
    emit SigShowStatus(STATUS_SUCCESS_APPLIED);
    emit SigUpdateSyncCrvm(m_syncBox->isChecked());
    emit SigUpdateCompactMsg(m_compactBox->isChecked());
}

void NotifyAdvancedWidget::SlotToggleMuteNotify(bool blMute)
{
    using namespace NotifyAdvancedWidgetFile;
    EnsureForm();
    emit SigShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    // Runs when the user toggles the button, which has already changed its look by then. The
    // texts, the list and the countdown wait for the server's state, which the callback asks for.
    params["isMuteOn"] = blMute;
    params["muteTime"] = m_muteList->currentData().toInt();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification mute %s", blMute ? "on" : "off");
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SetMute"), kMuteVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyAdvancedWidget>(
                   this, &NotifyAdvancedWidget::ToggleMuteNotifyBack)));
}

void NotifyAdvancedWidget::ToggleMuteNotifyBack(bool success, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (success) {
        emit SigShowStatus(STATUS_SUCCESS_APPLIED);
        CommitChange();
    } else {
        emit SigClearStatus();
    }
    // Whatever the answer, the server's state is read again at once.
    PollingRemainTime();
}

void NotifyAdvancedWidget::PollingRemainTime()
{
    // At most one poll is pending at a time. The ticks rely on this, since once a poll is due each
    // of them calls here until an answer arrives.
    if (m_pollReqId != 0) {
        return;
    }
    m_pollReqId =
        SendWebApi(QString::fromLatin1(NotifyAdvancedWidgetFile::kApi), QStringLiteral("GetAdvSetting"),
                   NotifyAdvancedWidgetFile::kAdvVersion, GetAppCrvId(this), Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyAdvancedWidget>(
                       this, &NotifyAdvancedWidget::PollingRemainTimeBack)));
}

void NotifyAdvancedWidget::PollingRemainTimeBack(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    m_pollReqId = 0;
    if (!success) {
        // The countdown goes on locally; the next tick due for a resynchronisation asks again.
        return;
    }
    const NotifyAdvancedInfo info = NotifyAdvancedInfo::FromJson(data);
    // The reply holds all the settings, but only the mute part is used. Filling the form from it
    // would overwrite what the user is editing, as polls arrive at any moment while mute is
    // running.
    ApplyMuteState(info.blMuteOn, info.remainMuteTime);
}

void NotifyAdvancedWidget::SlotMuteTick()
{
    const int remain = GetRemainSeconds();
    ShowRemain(remain);
    // At 0 the server is asked to confirm that mute has ended; the timer stops only when an answer
    // says that no time is left. A failed poll does not move m_syncAtMs, so after 30 seconds
    // without an answer the next tick tries again, not one 30 seconds later.
    if (remain == 0 || m_clock() - m_syncAtMs >= NotifyAdvancedWidgetFile::kResyncMs) {
        PollingRemainTime();
    }
}

void NotifyAdvancedWidget::timerEvent(QTimerEvent *event)
{
    // Other timers of this object, such as any started by the base class, must still reach
    // QWidget.
    if (event->timerId() == m_muteTimer.timerId()) {
        SlotMuteTick();
        return;
    }
    QWidget::timerEvent(event);
}

void NotifyAdvancedWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutForm(event->size());
}

void NotifyAdvancedWidget::LayoutForm(const QSize &size)
{
    if (!m_scroll) {
        return;
    }
    m_scroll->resize(size);
    // The descriptions wrap at the panel's width less the bodies' margins; each takes the height
    // its wrapped text needs, so that its field set grows with it.
    const int width = qMax(100, size.width() - 2 * NotifyAdvancedWidgetFile::kDescMargin);
    for (QLabel *desc : m_descs) {
        // The text's own height at that width (the label's height-for-width answers for the
        // style sheet's idea of a label, several lines too high).
        QTextDocument document;
        document.setDefaultFont(desc->font());
        document.setDocumentMargin(0);
        document.setHtml(desc->text());
        document.setTextWidth(width);
        desc->setFixedWidth(width);
        // Rounded up with two pixels to spare so that the last line is not cut off: 31.2 becomes
        // 34.
        desc->setFixedHeight(qCeil(document.size().height()) + 2);
    }
    // Each body is as high as its rows need, not as the space its field set was given before.
    for (QWidget *body : m_bodies) {
        // Drops the layout's cached sizes, which date from before the descriptions changed height.
        // The steps go from the inside out, labels, then bodies, then field sets, because each
        // takes its size from the one before.
        body->layout()->invalidate();
        body->setFixedHeight(body->sizeHint().height());
    }
    for (BorvFieldSet *set : m_fieldSets) {
        set->adjustSize();
    }
}

void NotifyAdvancedWidget::SlotChkAttahcSnapshot(bool blChk)
{
    // Only ticking is announced; unticking passes silently.
    if (blChk) {
        emit SigChkAttachSnapshot();
    }
}

QList<BorvRevertable *> NotifyAdvancedWidget::Revertables() const
{
    // The one list behind the dirty check, reset, revert and commit, so a new setting takes part
    // in all of them once it is added here. The mute button is left out because it acts at once
    // and is not part of a save. The pointers are valid only after InitUi, so callers check for
    // the form or build it first.
    return {m_syncBox,  m_compactBox,   m_intervalField, m_pkgField,     m_companyField,
            m_muteList, m_snapInterval, m_snapOne,       m_snapContinue, m_nonAdmin};
}

bool NotifyAdvancedWidget::IsDirty()
{
    // Nothing is edited in a form not built yet.
    if (!m_scroll) {
        return false;
    }
    for (BorvRevertable *member : Revertables()) {
        // A disabled interval has no effect, so a change to it does not count: choosing
        // continuous, picking 3 seconds and going back to one snapshot leaves nothing to save.
        if (member == m_snapInterval && !m_snapInterval->isEnabled()) {
            continue;
        }
        if (member->IsDirty()) {
            return true;
        }
    }
    return false;
}

void NotifyAdvancedWidget::Reset()
{
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    // A record still waiting for the form is dropped as well; otherwise a form built later would
    // bring back the settings that were just reset. The mute countdown is not touched.
    m_pendingInfo.reset();
    ResetForm();
}

void NotifyAdvancedWidget::ResetForm()
{
    if (!m_scroll) {
        return;
    }
    for (BorvRevertable *member : Revertables()) {
        member->Reset();
    }
    // One snapshot per event is the form's starting choice.
    m_snapOne->setChecked(true);
    // Choosing one button unchecks the other, so both need a new baseline; committing only one
    // could leave the form dirty straight after a reset.
    m_snapOne->CommitChange();
    m_snapContinue->CommitChange();
}

void NotifyAdvancedWidget::Revert()
{
    if (!m_scroll) {
        return;
    }
    for (BorvRevertable *member : Revertables()) {
        member->Revert();
    }
}

bool NotifyAdvancedWidget::IsDefault()
{
    EnsureForm();
    for (BorvRevertable *member : Revertables()) {
        if (member->IsDefault()) {
            return true;
        }
    }
    return false;
}

void NotifyAdvancedWidget::CommitChange()
{
    // A form built later commits what it is filled with.
    if (!m_scroll) {
        return;
    }
    for (BorvRevertable *member : Revertables()) {
        member->CommitChange();
    }
}

void NotifyAdvancedWidget::Validate()
{
    // Every check is run, even for an interval that is not in use; IsValid decides afterwards
    // which results count.
    EnsureForm();
    m_intervalField->Validate();
    m_pkgField->Validate();
    m_companyField->Validate();
}

bool NotifyAdvancedWidget::IsValid()
{
    Validate();
    // The interval matters only while messages are combined, so a bad value behind an unticked box
    // does not block the save. The two template texts are required to be legal in either case.
    return (!m_compactBox->isChecked() || m_intervalField->IsLegal()) && m_pkgField->IsLegal() &&
           m_companyField->IsLegal();
}

QString NotifyAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, QStringLiteral("notification_advanced"));
}
