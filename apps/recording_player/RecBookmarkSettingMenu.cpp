/*
 * Form for adding or editing one bookmark of a recording. UpdateFromRec must come first, since it
 * sets the start, length and ids that later steps use; UpdateFromBookmark then fills the fields
 * for an existing or a new bookmark. Edits to the time are validated and announced by signal, and
 * saving sends the bookmark to the server, whose answer in SaveBookmarkBack closes the form or
 * marks the time as taken. The bookmark being built lives in m_bookmark from one opening to the
 * next.
 */
#include "apps/recording_player/RecBookmarkSettingMenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSharedPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BkmDescTextEdit.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecBookmarkSettingMenuFile {

constexpr int kHoursPerDay = 24;
constexpr int kDaySeconds = kHoursPerDay * 3600;
// Enough digits for the hours of any recording.
constexpr int kLongHourDigits = 6;

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BOOKMARK, key);
}

// Empty or non-numeric text counts as 0, so GetTime can add up the fields without checking each
// one.
int FieldNumber(const BorvLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace RecBookmarkSettingMenuFile
using namespace RecBookmarkSettingMenuFile;

RecBookmarkSettingMenu::RecBookmarkSettingMenu(QWidget *anchor) : BorvFloatMenu(anchor)
{
    setObjectName(QStringLiteral("RecBookmarkSettingMenu"));
    // The widgets must exist before RetranslateUi sets their texts.
    InitUi();
    RetranslateUi();
    hide();
}

void RecBookmarkSettingMenu::InitUi()
{
    const int line = SkinInt(SKIN_BOOKMARK::SETTING_LINE_HEIGHT);
    const int timeWidth = SkinInt(SKIN_BOOKMARK::TIME_EDIT_WIDTH);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::SETTING_MENU_SIZE));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RecBookmarkSettingMenu{background-color: #FFFFFF; border: 1px solid #C4C4C4;}"));
    new BorvWidgetShadow(this);

    m_title = new BorvElideLabel(this);
    m_title->setFixedHeight(line);
    m_title->setContentsMargins(10, 0, 10, 0);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *separator = new QWidget(this);
    separator->setFixedHeight(1);
    separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    separator->setStyleSheet(QStringLiteral("background-color: #C4C4C4;"));
    m_timeLabel = new BorvElideLabel(this);
    m_nameLabel = new BorvElideLabel(this);
    m_descLabel = new BorvElideLabel(this);
    m_descLabel->setFixedHeight(line);
    m_hour = new BorvLineEdit(this, VTYPE_HOUR, false);
    m_minute = new BorvLineEdit(this, VTYPE_MINUTE, false);
    m_second = new BorvLineEdit(this, VTYPE_MINUTE, false);
    for (BorvLineEdit *edit : {m_hour, m_minute, m_second}) {
        edit->setFixedWidth(timeWidth);
        // editingFinished comes from Enter or loss of focus and not from setText, so filling the
        // fields in SetTime does not announce a time change.
        connect(edit, &QLineEdit::editingFinished, this, &RecBookmarkSettingMenu::SlotTimeChanged);
    }
    m_name = new BorvLineEdit(this, VTYPE_NONE, false, kNameMax);
    m_desc = new BkmDescTextEdit(this);
    m_desc->setFixedHeight(2 * line);
    m_save = new BorvBlueButton(this);
    m_cancel = new BorvWhiteButton(this);

    auto *timeRow = new QHBoxLayout();
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(6);
    timeRow->addWidget(m_hour);
    timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
    timeRow->addWidget(m_minute);
    timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
    timeRow->addWidget(m_second);
    timeRow->addStretch();

    auto *grid = new QGridLayout();
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, 115);
    // Row 3 holds no widget; it takes the spare height and keeps the three field rows together at
    // the top.
    grid->setRowStretch(3, 1);
    grid->addWidget(m_timeLabel, 0, 0, Qt::AlignLeft);
    grid->addLayout(timeRow, 0, 1);
    grid->addWidget(m_nameLabel, 1, 0, Qt::AlignLeft);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_descLabel, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_desc, 2, 1);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addSpacing(4);
    layout->addWidget(separator);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(16);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &RecBookmarkSettingMenu::SlotSaveBookmark);
    // Cancel just hides the form. The typed values stay in the fields until UpdateFromBookmark
    // overwrites them at the next opening.
    connect(m_cancel, &QPushButton::clicked, this, [this] { SetVisible(false); });
}

void RecBookmarkSettingMenu::RetranslateUi()
{
    const QString colon = QStringLiteral(":");
    m_timeLabel->setText(StrTable::LoadStr(StrTable::vtry_common_time) + colon);
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + colon);
    m_descLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_description) + colon);
    m_save->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_cancel->setText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
    m_desc->RetranslateUi();
}

// Takes over what a save needs from the recording's row: server, start time and the ids stored in
// the bookmark. It also sets the length that Validate compares against, so it has to run before
// UpdateFromBookmark.
void RecBookmarkSettingMenu::UpdateFromRec(const QModelIndex &index)
{
    m_serverId = index.data(REC_ROLE_PLAY_CRV_ID).toInt();
    m_recStart = index.data(REC_ROLE_START_TIME).toLongLong();
    const qint64 length = index.data(REC_ROLE_STOP_TIME).toLongLong() - m_recStart;
    // The difference is 64-bit; clamping it keeps an extreme value from wrapping when narrowed to
    // int.
    m_recLength = static_cast<int>(std::clamp<qint64>(length, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    m_bookmark.eventId = index.data(REC_ROLE_ID).toInt();
    m_bookmark.cameraId = index.data(REC_ROLE_PLAY_CAM_ID_ON_REC).toInt();
    m_bookmark.archId = index.data(REC_ROLE_ARCH_ID).toInt();
    // This is merely logged; the form is still set up for such a row.
    if (index.data(REC_ROLE_SRC_KIND).toInt() != REC_SRC_RECORDING) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "This record is not from camera");
    }
    ApplyHourRange();
}

// Picks the hour field's rules by the recording's length. From 86400 s on, hours can exceed 23, so
// the field becomes a plain number with a range: 90000 s allows 0 to 25. Shorter recordings use
// the two-digit hour type.
void RecBookmarkSettingMenu::ApplyHourRange()
{
    if (m_recLength >= kDaySeconds) {
        m_hour->SetVType(VTYPE_NUMBER);
        m_hour->SetMaxLength(kLongHourDigits);
        m_hour->SetIntRange(0, m_recLength / 3600, false);
    } else {
        // The form is reused, so a range set for an earlier, longer recording has to be removed.
        m_hour->RemoveIntRange();
        m_hour->SetVType(VTYPE_HOUR);
        m_hour->SetMaxLength(2);
    }
}

// A valid index loads that bookmark for editing; an invalid one prepares a new bookmark at
// currentSecond, with the title text as its default name.
void RecBookmarkSettingMenu::UpdateFromBookmark(const QModelIndex &index, int currentSecond)
{
    m_editIndex = index;
    if (index.isValid()) {
        m_title->setText(StrTable::LoadStr(StrTable::event_edit_bookmark));
        SetTime(index.data(BKM_ROLE_OFFSET).toInt());
        m_name->setText(index.data(BKM_ROLE_NAME).toString());
        m_desc->setText(index.data(BKM_ROLE_COMMENT).toString());
        m_bookmark.id = index.data(BKM_ROLE_ID).toInt();
    } else {
        const QString title = StrTable::LoadStr(StrTable::event_new_bookmark);
        m_title->setText(title);
        SetTime(currentSecond);
        m_name->setText(title);
        m_desc->clear();
        // m_bookmark outlives each opening, so without this reset the id of the bookmark edited or
        // saved last would be sent along with the new one.
        m_bookmark.id = 0;
    }
    // Validating now makes the fields' status match the values just set instead of those from the
    // previous opening.
    Validate();
}

// A hidden form keeps its last index, so visibility decides whether a row counts as being edited.
QModelIndex RecBookmarkSettingMenu::GetEdittingBkmIndex() const
{
    return isVisible() ? QModelIndex(m_editIndex) : QModelIndex();
}

void RecBookmarkSettingMenu::SetTime(int seconds)
{
    const QStringList parts = SecToDurationStr(seconds).split(QLatin1Char(':'));
    BorvLineEdit *fields[] = {m_hour, m_minute, m_second};
    for (int i = 0; i < 3; ++i) {
        // value() yields an empty text for a missing part, where at() would assert.
        fields[i]->setText(parts.value(i));
    }
}

int RecBookmarkSettingMenu::GetTime() const
{
    // Summed in 64 bits because six hour digits can exceed an int: 999999 hours are 3599996400 s,
    // which the next line caps at the int maximum. An ordinary 1:02:05 gives 3600 + 120 + 5 =
    // 3725.
    const qint64 total = qint64(FieldNumber(m_hour)) * 3600 + qint64(FieldNumber(m_minute)) * 60 + FieldNumber(m_second);
    return static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max()));
}

bool RecBookmarkSettingMenu::IsTimeEditAllValid() const
{
    return m_hour->IsLegal() && m_minute->IsLegal() && m_second->IsLegal();
}

// Checks each field by its own rules, then the time as a whole. The second step is needed because
// fields can be legal one by one and still exceed the recording: with a length of 5400 s, 1:45:00
// is 6300 s and all three fields are marked. A time equal to the length passes.
void RecBookmarkSettingMenu::Validate()
{
    for (BorvLineEdit *edit : {m_hour, m_minute, m_second, m_name}) {
        edit->Validate();
    }
    m_desc->Validate();
    if (IsTimeEditAllValid() && GetTime() > m_recLength) {
        const QString tip = StrTable::LoadStr(StrTable::event_detection_enter_value_between)
                                .replace(QLatin1String("{0}"), QStringLiteral("00:00:00"))
                                .replace(QLatin1String("{1}"), SecToDurationStr(m_recLength));
        for (BorvLineEdit *edit : {m_hour, m_minute, m_second}) {
            edit->SetStatus(false, tip, false);
        }
    }
}

bool RecBookmarkSettingMenu::IsValid()
{
    // Checked afresh, because edits to the name and description do not go through SlotTimeChanged.
    Validate();
    return IsTimeEditAllValid() && m_name->IsLegal() && m_desc->IsLegal();
}

void RecBookmarkSettingMenu::SetInvalidDuplicateTime()
{
    const QString tip = StrTable::LoadStr(StrTable::event_bookmark_same_timestamp);
    for (BorvLineEdit *edit : {m_hour, m_minute, m_second}) {
        edit->SetStatus(false, tip, false);
    }
}

void RecBookmarkSettingMenu::SlotTimeChanged()
{
    // Validation comes before the signal, so a status that a directly connected receiver sets,
    // such as a duplicate time, is not overwritten by it.
    Validate();
    if (IsTimeEditAllValid()) {
        emit SigUpdateBkmTime(GetTime());
    }
}

// Saves in two halves: this one collects the fields and sends the request, and SaveBookmarkBack
// handles the reply. The form stays open in between.
void RecBookmarkSettingMenu::SlotSaveBookmark()
{
    if (!IsValid()) {
        return;
    }
    m_bookmark.name = m_name->text();
    m_bookmark.comment = m_desc->toPlainText();
    // The form works in seconds from the recording's start, while the bookmark stores absolute
    // time: start 1000 and 0:01:05 give 1065.
    m_bookmark.timestamp = m_recStart + GetTime();
    SendWebApi(QStringLiteral("BORV.Vantory.Recording.Bookmark"), QStringLiteral("SaveBookmark"), 1, m_serverId,
               m_bookmark.ToJson(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<RecBookmarkSettingMenu>(this, &RecBookmarkSettingMenu::SaveBookmarkBack)));
}

void RecBookmarkSettingMenu::SaveBookmarkBack(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    if (ok) {
        m_bookmark.id = JsonIn(data, "id", 0);
        SetVisible(false);
        return;
    }
    // The form stays open here, with the typed text kept, so that the user can pick another
    // second.
    if (GetErrorCodeInt(data) == kDuplicateTimeError) {
        SetInvalidDuplicateTime();
        return;
    }
    // Over the player: the menu closes at once.
    BorvMsgWidget::ShowMsgBox(GetAnchorWidget() ? GetAnchorWidget() : this, GetErrorMsg(data), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    SetVisible(false);
}

void RecBookmarkSettingMenu::AdjustPos()
{
    QWidget *parent = parentWidget();
    QWidget *anchor = GetAnchorWidget();
    if (!parent || !anchor) {
        return;
    }
    // Goes through global coordinates because the anchor's position has to be expressed in the
    // parent's system. The -1 takes the last pixel column: for a corner at (800, 600) and a 400 x
    // 300 form, the move below goes to (386, 286), which puts the right edge at 785.
    const QPoint corner = parent->mapFromGlobal(anchor->mapToGlobal(QPoint(anchor->width() - 1, 0)));
    // Right edge 15 px left of the anchor's top-right corner, bottom edge 15 px above it.
    move(corner.x() - 15 - (width() - 1), corner.y() - 15 - (height() - 1));
}
