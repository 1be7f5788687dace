/*
 * Builds a settings form, fills it from the server and sends it back. Load and SlotSave mask the
 * window and send a request; CallbackLoad and CallbackSave unmask it, and a good reply ends in
 * CommitChange, which makes the current values the baseline for IsDirty and announces them. The
 * reminder group may be left unbuilt: its values then live in a small struct, and code that reads
 * them first tests whether the group exists. EnsureReminder builds it later, when a caller needs
 * the controls, and from then on the controls hold the values.
 */
#include "apps/alert/LiveviewAlertAdvancedWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace LiveviewAlertAdvancedWidgetFile {

const char kApi[] = "BORV.Vantory.Alert.Setting";
constexpr int kVersion = 1;
constexpr int kMinDays = 1;
constexpr int kMaxDays = 1825;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 500;
constexpr int kStatusMs = 5000;
// The pop-up count shown when the server's count is off or unknown: the item "5".
constexpr int kDefaultPopupIndex = 4;
// Names what a reply must contain and of which type. beepDuration and maxPopout are not listed, so
// a reply without them still passes, and CallbackLoad falls back to 1 second and to no pop-ups.
const char kSettingRule[] =
    "{type: object,required: {enableEmapTraversing: bool,enableBeep: bool,enableIconFlash: bool,"
    "blRecRotBySize: bool,logRotDay: int,recRotDay: int,recRotSize: int,frameType: int}}";

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, key);
}

// The tag makes Qt treat the hint as rich text, which its tool tips wrap over several lines; a
// long plain text would stay on one line.
QString Tip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

// The number a field holds, 0 when it holds none.
int FieldNumber(const BorvLineEdit *field)
{
    // toInt fails for an empty or non-numeric text and for a number too large for an int. Such a
    // field counts as 0, which lies below the minimum of both ranges.
    bool ok = false;
    const int value = field->text().toInt(&ok);
    return ok ? value : 0;
}

void SelectByData(BorvComboBox *box, int data)
{
    // findData gives -1 for a value that is not among the items, and that index clears the
    // selection. The getters below therefore test for a negative index before they read item data.
    box->setCurrentIndex(box->findData(data));
}

// The choices' item data, in order.
const int kBeepSeconds[] = {1, 5, 10, 15, 20, 30, 60};
// An item's position here is its index in the combo box that InitReminder fills, so both must keep
// the same order: type 2 is kept as index 1 and selected as index 1 when the group is built.
const int kFrameTypes[] = {1, 2};
constexpr int kPopupCounts = 10;

// The index a choice with these items shows once the item of value is selected; -1 when none is.
template <size_t N>
int IndexOf(const int (&items)[N], int value)
{
    for (size_t i = 0; i < N; ++i) {
        if (items[i] == value) {
            return int(i);
        }
    }
    return -1;
}

int PopupIndexOf(int count)
{
    // A count sits at the index one below it: 1 gives 0 and 10 gives 9. Both 0 and 11 give -1, as
    // findData does for the built box, and the caller then takes the default index.
    return count >= 1 && count <= kPopupCounts ? count - 1 : -1;
}

BorvLineEdit *DayField(QWidget *parent, int min, int max, bool rangeTip)
{
    auto *field = new BorvLineEdit(parent, VTYPE_NUMBER, false, 0);
    field->SetIntRange(min, max, rangeTip);
    field->SetKbdType(KBD_TYPE_DIGITS);
    return field;
}

}  // namespace LiveviewAlertAdvancedWidgetFile

class LiveviewAlertAdvancedWidget::Private
{
public:
    BorvScrollArea *scroll = nullptr;
    QWidget *scrollContent = nullptr;
    BorvFieldSet *emapSet = nullptr;
    // Null while the group is not built, and the switch between the two stores of reminder values:
    // with the group present its controls count, without it the struct below does. Nothing sets it
    // back to null, so the struct is out of use once EnsureReminder has run.
    BorvFieldSet *reminderSet = nullptr;
    BorvFieldSet *archiveSet = nullptr;
    QWidget *emapContent = nullptr;
    QWidget *reminderContent = nullptr;
    QWidget *archiveContent = nullptr;
    BorvCheckBox *emapCheck = nullptr;
    BorvInfoIcon *emapInfo = nullptr;
    BorvCheckBox *beepCheck = nullptr;
    BorvComboBox *beepDuration = nullptr;
    BorvCheckBox *iconCheck = nullptr;
    BorvCheckBox *frameCheck = nullptr;
    BorvComboBox *frameType = nullptr;
    BorvCheckBox *popupCheck = nullptr;
    QLabel *popupLabel = nullptr;
    BorvComboBox *popupCount = nullptr;
    BorvInfoIcon *popupInfo = nullptr;
    QLabel *logLabel = nullptr;
    BorvLineEdit *logDays = nullptr;
    QLabel *recLabel = nullptr;
    BorvLineEdit *recDays = nullptr;
    BorvInfoIcon *recInfo = nullptr;
    BorvCheckBox *sizeCheck = nullptr;
    BorvLineEdit *sizeLimit = nullptr;
    BorvBottomBar *bottomBar = nullptr;
    bool reminderShown = true;

    // The reminder controls' state while the group is not built: what its check boxes and
    // choices would show (a choice's current index, -1 for none).
    struct Reminder
    {
        bool beep = false;
        // Index 0 stands for the first item, so before a load the kept choices are 1 second, frame
        // type 1 and a count of 1, with their switches off.
        int beepIndex = 0;
        bool icon = false;
        bool frame = false;
        int frameIndex = 0;
        bool popup = false;
        int popupIndex = 0;
    } reminder;

    QList<BorvRevertable *> Controls() const
    {
        // The reminder pointers are null until the group is built; leaving them out lets
        // CommitChange and Revert walk the list without null checks. The list is made anew per
        // call, so one taken before EnsureReminder lacks the reminder controls.
        if (!reminderSet) {
            return {emapCheck, sizeCheck, logDays, recDays, sizeLimit};
        }
        return {emapCheck, beepCheck, beepDuration, iconCheck, frameCheck, sizeCheck,
                popupCheck, frameType, popupCount, logDays, recDays, sizeLimit};
    }
};

// InitUi must come first, because RegSignals and RetranslateUi use the widgets it makes. Updates
// are off meanwhile, so the half-built form is not painted. Nothing is requested from the server
// here; the owner has to call Load.
LiveviewAlertAdvancedWidget::LiveviewAlertAdvancedWidget(QWidget *parent, bool reminderShown)
    : QWidget(parent), d(new Private)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    d->reminderShown = reminderShown;
    setUpdatesEnabled(false);
    InitUi();
    RegSignals();
    RetranslateUi();
    setUpdatesEnabled(true);
}

LiveviewAlertAdvancedWidget::~LiveviewAlertAdvancedWidget() = default;

// ---- Building -----------------------------------------------------------------------------------

void LiveviewAlertAdvancedWidget::InitUi()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    InitContent();
    column->addWidget(d->scroll, 1);
    InitBottomBar();
    column->addWidget(d->bottomBar);
}

void LiveviewAlertAdvancedWidget::InitContent()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    const Skin *skin = GetSkinInstance();
    d->scroll = new BorvScrollArea(this, true);
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    // Made on the viewport the scroll area shows it on, so that setWidget() does not move (and
    // restyle) the built form.
    d->scrollContent = new QWidget(d->scroll->viewport());
    auto *stack = new QVBoxLayout(d->scrollContent);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    d->scrollContent->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MIN_SIZE));
    InitEmap();
    if (d->reminderShown) {
        InitReminder();
    }
    InitArchives();
    // The order sets the layout indices: the emap group at 0 and the archives last. Without a
    // reminder group the archives take index 1, and EnsureReminder later inserts at 1 to get the
    // same order.
    for (BorvFieldSet *set : {d->emapSet, d->reminderSet, d->archiveSet}) {
        if (set) {
            stack->addWidget(set);
        }
    }
    stack->addStretch(1);
    d->scroll->setWidget(d->scrollContent);
    d->scroll->InitShadow();
}

namespace LiveviewAlertAdvancedWidgetFile {

QWidget *NewContent()
{
    const Skin *skin = GetSkinInstance();
    // Has no parent yet; each caller puts a layout in it and then passes it, with its group, to
    // InitFldset.
    auto *content = new QWidget;
    content->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MIN_SIZE));
    content->setContentsMargins(skin->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    return content;
}

QGridLayout *NewGrid(QWidget *content)
{
    // Columns 0 and 1 hold a check box or label, 2 the value and 3 a hint. Column 4 alone
    // stretches, so spare width collects at the right, and groups that share these minimum widths
    // keep their values lined up.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_CHKBOX_MIN_WIDTH));
    grid->setColumnMinimumWidth(1, Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_TITLE_MIN_WIDTH));
    grid->setColumnMinimumWidth(2, Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_VALUE_MIN_WIDTH));
    grid->setColumnMinimumWidth(3, Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_HINT_MIN_WIDTH));
    grid->setColumnStretch(4, 1);
    grid->setHorizontalSpacing(Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_SPACING));
    grid->setVerticalSpacing(Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_SPACING));
    return grid;
}

BorvComboBox *NewChoice(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    box->setFixedWidth(Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_CMB_FIXED_WIDTH));
    return box;
}

}  // namespace LiveviewAlertAdvancedWidgetFile

void LiveviewAlertAdvancedWidget::InitEmap()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    d->emapSet = new BorvFieldSet(d->scrollContent);
    d->emapContent = NewContent();
    auto *row = new QHBoxLayout(d->emapContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_SPACING));
    d->emapCheck = new BorvCheckBox(d->emapContent);
    d->emapInfo = new BorvInfoIcon(d->emapContent);
    row->addWidget(d->emapCheck);
    row->addWidget(d->emapInfo);
    row->addStretch(1);
    InitFldset(d->emapSet, d->emapContent, true);
}

void LiveviewAlertAdvancedWidget::InitReminder()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    d->reminderSet = new BorvFieldSet(d->scrollContent);
    d->reminderContent = NewContent();
    QGridLayout *grid = NewGrid(d->reminderContent);
    d->beepCheck = new BorvCheckBox(d->reminderContent);
    d->beepDuration = NewChoice(d->reminderContent);
    // These must match kBeepSeconds in values and order, because the kept state is an index into
    // that array: 15 seconds is stored as 3, and EnsureReminder selects item 3 here.
    for (int seconds : {1, 5, 10, 15, 20, 30, 60}) {
        d->beepDuration->addItem(QString::number(seconds), seconds);
    }
    grid->addWidget(d->beepCheck, 0, 0, 1, 2);
    grid->addWidget(d->beepDuration, 0, 2);
    d->iconCheck = new BorvCheckBox(d->reminderContent);
    grid->addWidget(d->iconCheck, 1, 0, 1, -1);
    d->frameCheck = new BorvCheckBox(d->reminderContent);
    d->frameType = NewChoice(d->reminderContent);
    // An item without text would be a separator: the texts are set now and on retranslation.
    d->frameType->addItem(StrTable::LoadStr(StrTable::liveview_alert_adv_frame_red), 1);
    d->frameType->addItem(StrTable::LoadStr(StrTable::liveview_alert_adv_frame_flash), 2);
    d->frameType->setItemData(0, int(StrTable::liveview_alert_adv_frame_red), COMBO_ROLE_STR_ID);
    d->frameType->setItemData(1, int(StrTable::liveview_alert_adv_frame_flash), COMBO_ROLE_STR_ID);
    grid->addWidget(d->frameCheck, 2, 0, 1, 2);
    grid->addWidget(d->frameType, 2, 2);
    d->popupCheck = new BorvCheckBox(d->reminderContent);
    grid->addWidget(d->popupCheck, 3, 0, 1, -1);
    d->popupLabel = new QLabel(d->reminderContent);
    d->popupCount = NewChoice(d->reminderContent);
    // Each item holds its index plus one, which the unbuilt form relies on: GetPopoutCnt returns
    // the kept index plus one, and PopupIndexOf takes kPopupCounts as the largest count.
    for (int count = 1; count <= 10; ++count) {
        d->popupCount->addItem(QString::number(count), count);
    }
    d->popupInfo = new BorvInfoIcon(d->reminderContent);
    grid->addWidget(d->popupLabel, 4, 1);
    grid->addWidget(d->popupCount, 4, 2);
    grid->addWidget(d->popupInfo, 4, 3);
    InitFldset(d->reminderSet, d->reminderContent, true);

    // toggled is emitted only on a change, so the starting state of the dependent choices has to
    // be set by hand.
    d->beepDuration->setEnabled(d->beepCheck->isChecked());
    d->frameType->setEnabled(d->frameCheck->isChecked());
    d->popupCount->setEnabled(d->popupCheck->isChecked());
}

// Builds the reminder group on first need, for callers that must have its controls, and moves the
// kept values into it. Later calls return at once. It is const because const getters call it, so
// the building goes through a const_cast.
void LiveviewAlertAdvancedWidget::EnsureReminder() const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (d->reminderSet) {
        return;
    }
    // Building the group changes no value the page reports: it shows the kept values, committed.
    auto *self = const_cast<LiveviewAlertAdvancedWidget *>(this);
    self->InitReminder();
    // The group stays hidden: it is built here only for a page that was made without it, where
    // callers want its controls and not its display.
    d->reminderSet->hide();
    // Index 1 lies between the emap group at 0 and the archives, where InitContent would have
    // placed the group.
    static_cast<QVBoxLayout *>(d->scrollContent->layout())->insertWidget(1, d->reminderSet);
    // RegSignals ran before these widgets existed and skipped them. Connecting before the values
    // are set below lets setChecked(true) on the beep box enable its duration, which is not
    // enabled by hand afterwards.
    connect(d->beepCheck, &QAbstractButton::toggled, d->beepDuration, &QWidget::setEnabled);
    connect(d->frameCheck, &QAbstractButton::toggled, d->frameType, &QWidget::setEnabled);
    connect(d->popupCheck, &QAbstractButton::toggled, d->popupCount, &QWidget::setEnabled);
    connect(d->reminderSet, &BorvPanel::SigSizeChanged, self, &LiveviewAlertAdvancedWidget::SlotFldSetSizeChanged);
    self->RetranslateReminder();
    const Private::Reminder &kept = d->reminder;
    d->beepCheck->setChecked(kept.beep);
    d->beepDuration->setCurrentIndex(kept.beepIndex);
    d->iconCheck->setChecked(kept.icon);
    d->frameCheck->setChecked(kept.frame);
    d->frameType->setCurrentIndex(kept.frameIndex);
    d->popupCheck->setChecked(kept.popup);
    d->popupCount->setCurrentIndex(kept.popupIndex);
    d->frameType->setEnabled(kept.frame);
    d->popupCount->setEnabled(kept.popup);
    // Without this commit the values just set would look like edits, and IsDirty would report a
    // change the operator never made.
    for (BorvRevertable *control : QList<BorvRevertable *>{d->beepCheck, d->beepDuration, d->iconCheck, d->frameCheck,
                                                           d->popupCheck, d->frameType, d->popupCount}) {
        control->CommitChange();
    }
    // Group sizes are otherwise set on show and on resize. A page already on screen may get
    // neither event, so the new group is measured now.
    if (isVisible()) {
        self->UpdateFldSetSize();
    }
}

void LiveviewAlertAdvancedWidget::InitArchives()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    d->archiveSet = new BorvFieldSet(d->scrollContent);
    d->archiveContent = NewContent();
    QGridLayout *grid = NewGrid(d->archiveContent);
    const int labelWidth =
        Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_CHKBOX_MIN_WIDTH) + Geo(SKIN_LIVEVIEW::ALERT_ADVANCE_COL_TITLE_MIN_WIDTH);
    d->logLabel = new QLabel(d->archiveContent);
    d->logLabel->setFixedWidth(labelWidth);
    d->logDays = DayField(d->archiveContent, kMinDays, kMaxDays, false);
    grid->addWidget(d->logLabel, 0, 0, 1, 2);
    grid->addWidget(d->logDays, 0, 2);
    d->recLabel = new QLabel(d->archiveContent);
    d->recLabel->setFixedWidth(labelWidth);
    d->recDays = DayField(d->archiveContent, kMinDays, kMaxDays, false);
    d->recInfo = new BorvInfoIcon(d->archiveContent);
    grid->addWidget(d->recLabel, 1, 0, 1, 2);
    grid->addWidget(d->recDays, 1, 2);
    grid->addWidget(d->recInfo, 1, 3);
    d->sizeCheck = new BorvCheckBox(d->archiveContent);
    d->sizeLimit = DayField(d->archiveContent, kMinSize, kMaxSize, true);
    grid->addWidget(d->sizeCheck, 2, 0, 1, 2);
    grid->addWidget(d->sizeLimit, 2, 2);
    InitFldset(d->archiveSet, d->archiveContent, true);
    d->sizeLimit->setEnabled(d->sizeCheck->isChecked());
}

void LiveviewAlertAdvancedWidget::InitBottomBar()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    d->bottomBar = new BorvBottomBar(this);
    d->bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    d->bottomBar->AddRight(BOTTOM_BTN_SAVE);
}

void LiveviewAlertAdvancedWidget::RegSignals()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // Without the group there is nothing to connect yet. EnsureReminder makes the same connections
    // when it builds the group, so a new one has to be added in both places.
    if (d->reminderSet) {
        connect(d->beepCheck, &QAbstractButton::toggled, d->beepDuration, &QWidget::setEnabled);
        connect(d->frameCheck, &QAbstractButton::toggled, d->frameType, &QWidget::setEnabled);
        connect(d->popupCheck, &QAbstractButton::toggled, d->popupCount, &QWidget::setEnabled);
    }
    connect(d->sizeCheck, &QAbstractButton::toggled, d->sizeLimit, &QWidget::setEnabled);
    // Both fields lead to the same slot because the rule compares them: lowering the log days can
    // break it as much as raising the recording days.
    connect(d->logDays, &QLineEdit::editingFinished, this, &LiveviewAlertAdvancedWidget::SlotRecKeepEdited);
    connect(d->recDays, &QLineEdit::editingFinished, this, &LiveviewAlertAdvancedWidget::SlotRecKeepEdited);
    for (BorvFieldSet *set : {d->emapSet, d->reminderSet, d->archiveSet}) {
        if (set) {
            connect(set, &BorvPanel::SigSizeChanged, this, &LiveviewAlertAdvancedWidget::SlotFldSetSizeChanged);
        }
    }
    connect(d->bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &LiveviewAlertAdvancedWidget::SigRequestClose);
    connect(d->bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &LiveviewAlertAdvancedWidget::SlotSave);
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        connect(info, &BorvGlobalInfo::SigLoadInfoDone, this, &LiveviewAlertAdvancedWidget::SlotUpdatePopupUi);
    }
}

void LiveviewAlertAdvancedWidget::RetranslateUi()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    auto load = [](StrTable::StringID id) { return StrTable::LoadStr(id); };
    d->emapSet->SetTitle(load(StrTable::vtry_common_common_emap));
    d->emapCheck->setText(load(StrTable::liveview_alert_adv_emap_traverse));
    d->emapInfo->setToolTip(Tip(StrTable::liveview_alert_adv_emap_hint));
    // An unbuilt group gets its texts from EnsureReminder, which calls the same method once the
    // widgets exist.
    if (d->reminderSet) {
        RetranslateReminder();
    }
    d->archiveSet->SetTitle(load(StrTable::liveview_alert_adv_history_archives));
    const QString days = load(StrTable::vtry_common_time_days);
    d->logLabel->setText(load(StrTable::liveview_alert_adv_keep_logs) + QStringLiteral(" (") + days +
                         QStringLiteral("):"));
    d->recLabel->setText(load(StrTable::liveview_alert_adv_keep_recs) + QStringLiteral(" (") + days +
                         QStringLiteral("):"));
    d->recInfo->setToolTip(Tip(StrTable::liveview_alert_adv_keep_recs_hint));
    d->sizeCheck->setText(load(StrTable::liveview_alert_rec_rot_by_space) + QStringLiteral(" (") +
                          load(StrTable::vtry_common_size_gb) + QLatin1Char(')'));
    d->bottomBar->RetranslateUi();
}

void LiveviewAlertAdvancedWidget::RetranslateReminder()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    auto load = [](StrTable::StringID id) { return StrTable::LoadStr(id); };
    d->reminderSet->SetTitle(load(StrTable::liveview_alert_adv_reminder));
    d->beepCheck->setText(load(StrTable::liveview_alert_adv_beep));
    d->iconCheck->setText(load(StrTable::liveview_alert_adv_flash_icon));
    d->frameCheck->setText(load(StrTable::liveview_alert_adv_frame_hint));
    d->frameType->setItemText(0, load(StrTable::liveview_alert_adv_frame_red));
    d->frameType->setItemText(1, load(StrTable::liveview_alert_adv_frame_flash));
    d->popupCheck->setText(load(StrTable::liveview_alert_adv_popup));
    d->popupLabel->setText(load(StrTable::liveview_alert_adv_max_popup) + QLatin1Char(':'));
    d->popupInfo->setToolTip(Tip(StrTable::liveview_alert_adv_max_popup_hint));
    d->frameType->RetranslateUi();
}

QString LiveviewAlertAdvancedWidget::GetHelpIndex()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    return HelpUtils::GetHelpIndex(APP_LIVEVIEW, QStringLiteral("liveview_alert_advanced"));
}

void LiveviewAlertAdvancedWidget::HideAlertReminderFldSet()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // Hiding leaves the controls alive, so their values are still saved, committed and checked for
    // changes.
    if (d->reminderSet) {
        d->reminderSet->hide();
    }
}

// ---- Loading ------------------------------------------------------------------------------------

bool LiveviewAlertAdvancedWidget::IsValidSetting(const Json::Value &data)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    return VTRYJson::Validate(kSettingRule, data) == 0;
}

void LiveviewAlertAdvancedWidget::Load()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    emit SigMask(false);
    d->bottomBar->SlotShowStatus(STATUS_LOADING);
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("GetAdvSetting"), kVersion, GetAppCrvId(this),
               Json::Value(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewAlertAdvancedWidget>(
                   this, &LiveviewAlertAdvancedWidget::CallbackLoad)));
}

void LiveviewAlertAdvancedWidget::CallbackLoad(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // Comes before the checks so that a failed or malformed reply, which returns early, still
    // frees the window. In both cases the form keeps the values it had.
    emit SigUnmask();
    d->bottomBar->SlotClearStatus();
    if (!success) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_WARNING, "GetAdvSetting failed.");
        return;
    }
    if (!IsValidSetting(data)) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_WARNING, "GetAdvSetting: the reply does not match its rule.");
        return;
    }
    const int frameType = JsonIn(data, "frameType", 0);
    const bool bySize = JsonIn(data, "blRecRotBySize", false);
    const int logDays = JsonIn(data, "logRotDay", 0);
    const int recDays = JsonIn(data, "recRotDay", 0);
    const int size = JsonIn(data, "recRotSize", 0);
    const int maxPopout = JsonIn(data, "maxPopout", 0);

    d->emapCheck->setChecked(JsonIn(data, "enableEmapTraversing", false));
    if (d->reminderSet) {
        d->beepCheck->setChecked(JsonIn(data, "enableBeep", false));
        SelectByData(d->beepDuration, JsonIn(data, "beepDuration", 1));
        d->iconCheck->setChecked(JsonIn(data, "enableIconFlash", false));
        d->frameCheck->setChecked(frameType != 0);
        d->popupCheck->setChecked(maxPopout != 0);
        d->frameType->setEnabled(frameType != 0);
        d->popupCount->setEnabled(maxPopout != 0);
        // Type 0 means no frame and has no item, so the choice keeps its selection; searching for
        // 0 would clear it.
        if (frameType != 0) {
            SelectByData(d->frameType, frameType);
        }
        // A count of 0 has no item. The box then shows 5 instead of an empty choice, but its check
        // box is off, so GetPopoutCnt still returns 0.
        const int popupIndex = d->popupCount->findData(maxPopout);
        d->popupCount->setCurrentIndex(popupIndex >= 0 ? popupIndex : kDefaultPopupIndex);
    } else {
        // What the group's controls would show, kept until the group is built.
        Private::Reminder &kept = d->reminder;
        kept.beep = JsonIn(data, "enableBeep", false);
        // A duration without an item, such as 7, gives -1, as it would in the built box;
        // GetBeepDuration and GetSaveParams then answer 0.
        kept.beepIndex = IndexOf(kBeepSeconds, JsonIn(data, "beepDuration", 1));
        kept.icon = JsonIn(data, "enableIconFlash", false);
        kept.frame = frameType != 0;
        kept.popup = maxPopout != 0;
        if (frameType != 0) {
            kept.frameIndex = IndexOf(kFrameTypes, frameType);
        }
        const int popupIndex = PopupIndexOf(maxPopout);
        kept.popupIndex = popupIndex >= 0 ? popupIndex : kDefaultPopupIndex;
    }
    d->sizeCheck->setChecked(bySize);
    d->logDays->setText(QString::number(logDays));
    d->recDays->setText(QString::number(recDays));
    d->sizeLimit->setText(QString::number(size));
    d->sizeLimit->setEnabled(bySize);
    // Must follow the setting of the controls: the loaded values become the baseline, so the page
    // starts without unsaved changes. It also emits SigAlertAdvancedChanged, so listeners learn
    // the settings from a load as well as from a save.
    CommitChange();
    // SlotRecKeepEdited validates only the recording days, so the log days are checked on their
    // own first.
    d->logDays->Validate();
    SlotRecKeepEdited();
}

// ---- Saving -------------------------------------------------------------------------------------

Json::Value LiveviewAlertAdvancedWidget::GetSaveParams() const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    Json::Value params(Json::objectValue);
    params["enableEmapTraversing"] = d->emapCheck->isChecked();
    if (d->reminderSet) {
        params["enableBeep"] = d->beepCheck->isChecked();
        // The chosen duration is sent even with the beep switched off. GetBeepDuration differs on
        // purpose of use: it answers 0 when the beep is off, and its result goes to the listeners
        // of the change signal.
        params["beepDuration"] = d->beepDuration->currentIndex() >= 0 ? d->beepDuration->currentData().toInt() : 0;
        params["enableIconFlash"] = d->iconCheck->isChecked();
    } else {
        const Private::Reminder &kept = d->reminder;
        params["enableBeep"] = kept.beep;
        params["beepDuration"] = kept.beepIndex >= 0 ? kBeepSeconds[kept.beepIndex] : 0;
        params["enableIconFlash"] = kept.icon;
    }
    params["blRecRotBySize"] = d->sizeCheck->isChecked();
    // These getters fold a switch and its choice into one number: 0 for off, else the type or the
    // count. CallbackLoad splits them again.
    params["frameType"] = GetFrameType();
    params["maxPopout"] = GetPopoutCnt();
    params["logRotDay"] = FieldNumber(d->logDays);
    params["recRotDay"] = FieldNumber(d->recDays);
    params["recRotSize"] = FieldNumber(d->sizeLimit);
    return params;
}

void LiveviewAlertAdvancedWidget::SlotSave()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (!IsDirty()) {
        d->bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    // The three results are taken before the branch, so one bad field does not stop the others
    // from being validated. The size limit counts only while its check box is on.
    const bool logBad = d->logDays->Validate() != REASON_NONE;
    const bool recBad = d->recDays->Validate() != REASON_NONE;
    const bool sizeBad = d->sizeCheck->isChecked() && d->sizeLimit->Validate() != REASON_NONE;
    // The rule between the two day fields holds for a save too, not only while editing.
    const bool ruleBroken = !logBad && !recBad && ApplyDayRule();
    // With 30 log days and 60 recording days both ranges pass but the rule between them fails, so
    // the save stops here and no request is sent.
    if (logBad || recBad || sizeBad || ruleBroken) {
        d->bottomBar->SlotShowWarning(BorvInvalidField::GoTo(this), kStatusMs);
        return;
    }
    emit SigMask(false);
    d->bottomBar->SlotShowStatus(STATUS_SAVING);
    // An excess value gets this far only while the size check box is off, since its validation is
    // skipped then. A leftover 900 becomes 500 before GetSaveParams reads the field, so the form
    // shows what is sent.
    if (FieldNumber(d->sizeLimit) > kMaxSize) {
        d->sizeLimit->setText(QString::number(kMaxSize));
        d->sizeLimit->Validate();
    }
    SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SetAdvSetting"), kVersion, GetAppCrvId(this),
               GetSaveParams(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewAlertAdvancedWidget>(
                   this, &LiveviewAlertAdvancedWidget::CallbackSave)));
}

void LiveviewAlertAdvancedWidget::CallbackSave(bool success, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    emit SigUnmask();
    d->bottomBar->SlotClearStatus();
    if (success) {
        d->bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        // Committed only on success: after a failed save the edits still count as unsaved, so Save
        // can be pressed again without running into the no-change notice.
        CommitChange();
        return;
    }
    VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_WARNING, "SetAdvSetting failed.");
    d->bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_error_system), kStatusMs);
}

// ---- Rules --------------------------------------------------------------------------------------

bool LiveviewAlertAdvancedWidget::ApplyDayRule()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // The result is true when the rule is broken, not when it holds, and the field is marked in
    // that case. An illegal log value gives nothing to compare with, so the answer is false.
    if (!d->logDays->IsLegal()) {
        return false;
    }
    const int logDays = FieldNumber(d->logDays);
    const int recDays = FieldNumber(d->recDays);
    // Recordings may be kept at most as long as the logs: 30 log days with 60 recording days
    // breaks the rule, 30 with 30 does not. Recording days outside 1 to 1825, including an empty
    // field read as 0, are left to the field's own range check.
    if (recDays >= kMinDays && recDays <= kMaxDays && recDays > logDays) {
        d->recDays->SetStatus(false, StrTable::LoadStr(StrTable::liveview_alert_adv_rec_over_log), false);
        return true;
    }
    return false;
}

void LiveviewAlertAdvancedWidget::SlotRecKeepEdited()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (!d->logDays->IsLegal()) {
        return;
    }
    if (!ApplyDayRule()) {
        // Runs the field's own check again when the rule is not broken. After 30 and 60 days,
        // raising the log days to 90 leads here, so the field's state is worked out anew rather
        // than left at the rule's message.
        d->recDays->Validate();
    }
}

int LiveviewAlertAdvancedWidget::GetBeepDuration() const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (!d->reminderSet) {
        const Private::Reminder &kept = d->reminder;
        // 0 stands for no beep, either because the switch is off or because no item is selected.
        // Otherwise the index picks the seconds: 2 gives 10.
        return kept.beep && kept.beepIndex >= 0 ? kBeepSeconds[kept.beepIndex] : 0;
    }
    if (!d->beepCheck->isChecked() || d->beepDuration->currentIndex() < 0) {
        return 0;
    }
    return d->beepDuration->currentData().toInt();
}

int LiveviewAlertAdvancedWidget::GetFrameType() const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (!d->reminderSet) {
        const Private::Reminder &kept = d->reminder;
        // The switch is tested as well as the index, because the index outlives switching the
        // frame off: index 1 gives type 2 with the switch on and 0 with it off.
        return kept.frame && kept.frameIndex >= 0 ? kFrameTypes[kept.frameIndex] : 0;
    }
    if (!d->frameCheck->isChecked() || d->frameType->currentIndex() < 0) {
        return 0;
    }
    return d->frameType->currentData().toInt();
}

int LiveviewAlertAdvancedWidget::GetPopoutCnt() const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    if (!d->reminderSet) {
        const Private::Reminder &kept = d->reminder;
        if (!kept.popup) {
            return 0;
        }
        // The kept index 4 gives a count of 5. With the switch on, a missing selection counts as
        // 1, so the result cannot be mistaken for 0, which means off.
        return kept.popupIndex < 0 ? 1 : kept.popupIndex + 1;
    }
    if (!d->popupCheck->isChecked()) {
        return 0;
    }
    return d->popupCount->currentIndex() < 0 ? 1 : d->popupCount->currentData().toInt();
}

// ---- Revertable ---------------------------------------------------------------------------------

void LiveviewAlertAdvancedWidget::CommitChange()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    for (BorvRevertable *control : d->Controls()) {
        control->CommitChange();
    }
    // The traversal switch is the signed-in server's: a managed server's page leaves it alone.
    if (GetAppCrvId(this) == 0) {
        if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
            info->SetEmapTraverse(d->emapCheck->isChecked());
        }
    }
    // Read from whichever store holds the reminder values, so listeners get the full state from a
    // page without the group too.
    const bool beep = d->reminderSet ? d->beepCheck->isChecked() : d->reminder.beep;
    const bool icon = d->reminderSet ? d->iconCheck->isChecked() : d->reminder.icon;
    // Emitted on each commit, whether or not a value changed. The last three values are 0 when
    // their feature is off.
    emit SigAlertAdvancedChanged(d->emapCheck->isChecked(), beep, icon, GetFrameType(), GetPopoutCnt(),
                                 GetBeepDuration());
}

void LiveviewAlertAdvancedWidget::Reset()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // A reset puts the reminder controls back too: they are built for it.
    EnsureReminder();
    // This loop has no null test because EnsureReminder has just made the reminder group; without
    // that call it would follow a null pointer.
    for (BorvFieldSet *set : {d->emapSet, d->reminderSet, d->archiveSet}) {
        set->SetCollapse(false, true);
    }
    for (BorvRevertable *control : d->Controls()) {
        control->Reset();
    }
}

void LiveviewAlertAdvancedWidget::Revert()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // Reminder values kept in the struct need no revert: a load changes them, but no edit can.
    for (BorvRevertable *control : d->Controls()) {
        control->Revert();
    }
}

bool LiveviewAlertAdvancedWidget::IsDirty()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    for (BorvRevertable *control :
         QList<BorvRevertable *>{d->emapCheck, d->sizeCheck, d->logDays, d->recDays, d->sizeLimit}) {
        if (control->IsDirty()) {
            return true;
        }
    }
    // Reminder values not built into controls cannot have changed.
    if (!d->reminderSet) {
        return false;
    }
    for (BorvRevertable *control : QList<BorvRevertable *>{d->beepCheck, d->iconCheck, d->frameCheck, d->popupCheck}) {
        if (control->IsDirty()) {
            return true;
        }
    }
    for (BorvComboBox *choice : {d->beepDuration, d->frameType, d->popupCount}) {
        // A choice whose switch is off is disabled, and a leftover selection in it does not count
        // as a change; switching it off is noticed by the loop above.
        if (choice->isEnabled() && choice->IsDirty()) {
            return true;
        }
    }
    return false;
}

bool LiveviewAlertAdvancedWidget::IsDefault()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // The list below names reminder controls, whose pointers are null until the group is built, so
    // merely asking this question can build it.
    EnsureReminder();
    for (BorvRevertable *control :
         QList<BorvRevertable *>{d->emapCheck, d->beepCheck, d->beepDuration, d->iconCheck, d->frameCheck, d->sizeCheck,
                                 d->frameType, d->logDays, d->recDays, d->sizeLimit}) {
        if (!control->IsDefault()) {
            return false;
        }
    }
    return true;
}

// ---- Size ---------------------------------------------------------------------------------------

void LiveviewAlertAdvancedWidget::UpdateFldSetSize()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // The viewport's width, unlike the page's, leaves out the room a vertical scroll bar may take,
    // so the contents are not made wider than what is visible.
    const int width = d->scroll->viewport()->width();
    for (QWidget *content : {d->emapContent, d->reminderContent, d->archiveContent}) {
        if (content) {
            content->setMinimumWidth(width);
        }
    }
    for (BorvFieldSet *set : {d->emapSet, d->reminderSet, d->archiveSet}) {
        if (set) {
            set->adjustSize();
            set->SetTitle(set->GetTitle());
        }
    }
}

void LiveviewAlertAdvancedWidget::SlotFldSetSizeChanged()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // A group that changes its size changes the height the form needs; resizing the scrolled
    // widget lets the scroll range follow.
    d->scrollContent->adjustSize();
}

void LiveviewAlertAdvancedWidget::SlotUpdatePopupUi()
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // The desktop client always offers the pop-up previews.
    if (!d->reminderSet) {
        return;
    }
    // show() undoes an earlier hide() on these four widgets only; they stay out of sight while the
    // group around them is hidden.
    for (QWidget *w : QList<QWidget *>{d->popupCheck, d->popupLabel, d->popupCount, d->popupInfo}) {
        w->show();
    }
}

void LiveviewAlertAdvancedWidget::resizeEvent(QResizeEvent *event)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    QWidget::resizeEvent(event);
    UpdateFldSetSize();
}

void LiveviewAlertAdvancedWidget::showEvent(QShowEvent *event)
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    QWidget::showEvent(event);
    // The viewport may get its final width only when the page is shown, so sizes taken earlier are
    // renewed.
    UpdateFldSetSize();
}

// ---- Access -------------------------------------------------------------------------------------

BorvCheckBox *LiveviewAlertAdvancedWidget::GetCheckBox(const QString &name) const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // Only these two boxes exist without the reminder group. Any other name builds the group
    // first, even an unknown one, for which the lookup below then gives null.
    if (name != QLatin1String("emap") && name != QLatin1String("size")) {
        EnsureReminder();
    }
    const QMap<QString, BorvCheckBox *> boxes{{QStringLiteral("emap"), d->emapCheck},
                                              {QStringLiteral("beep"), d->beepCheck},
                                              {QStringLiteral("icon"), d->iconCheck},
                                              {QStringLiteral("frame"), d->frameCheck},
                                              {QStringLiteral("popup"), d->popupCheck},
                                              {QStringLiteral("size"), d->sizeCheck}};
    return boxes.value(name);
}

BorvComboBox *LiveviewAlertAdvancedWidget::GetChoice(const QString &name) const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // All three choices belong to the reminder group, so any call builds it, and an unknown name
    // still gives null.
    EnsureReminder();
    const QMap<QString, BorvComboBox *> boxes{{QStringLiteral("beepDuration"), d->beepDuration},
                                              {QStringLiteral("frameType"), d->frameType},
                                              {QStringLiteral("popupCount"), d->popupCount}};
    return boxes.value(name);
}

BorvLineEdit *LiveviewAlertAdvancedWidget::GetField(const QString &name) const
{
    using namespace LiveviewAlertAdvancedWidgetFile;
    // These fields are built with the page, so unlike the getters above this one never builds the
    // reminder group. An unknown name gives null.
    const QMap<QString, BorvLineEdit *> fields{{QStringLiteral("logDays"), d->logDays},
                                               {QStringLiteral("recDays"), d->recDays},
                                               {QStringLiteral("sizeLimit"), d->sizeLimit}};
    return fields.value(name);
}

BorvFieldSet *LiveviewAlertAdvancedWidget::GetReminderFieldSet() const
{
    EnsureReminder();
    return d->reminderSet;
}
BorvBottomBar *LiveviewAlertAdvancedWidget::GetBottomBar() const { return d->bottomBar; }
