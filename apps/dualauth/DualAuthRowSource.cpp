/*
 * Turns the roles of one model row into what its elements show: picture, title, status, profile
 * link, supervisor count and, in the expanded part, the schedule. The getters read their index
 * anew at each call and keep no row data, so they follow the model without being told of changes.
 * The rule's state drives both the status text and the substitute picture. Texts and colours are
 * fetched from the string table and the skin when asked for, while the substitute pictures are
 * cached.
 */
#include "apps/dualauth/DualAuthRowSource.h"

#include <QModelIndex>

#include "apps/dualauth/ScheduleTableItem.h"
#include "apps/user/UserController.h"
#include "apps/user/UserPhotoManager.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/ItemViewText.h"
#include "widget/itemview/ItemViewVerticalLayout.h"

namespace DualAuthRowSourceFile {

constexpr int kCaptionHeight = 34;

QColor GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// Empty text gives a null pointer instead of an empty run. A rule in STATE_NORMAL, whose
// StatusText is empty, therefore gets no status element text at all.
TextElementPtr Run(const QString &text, const QColor &color, QFont::Weight weight, bool underline = false)
{
    if (text.isEmpty()) {
        return {};
    }
    return TextElementPtr::create(text, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
                                  color, weight, underline);
}

QString Invalid(StrTable::StringID reason)
{
    // Both places are filled by one arg() call with two arguments, so a "%1" inside a loaded text
    // would not be replaced again.
    return QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::action_rule_invalid), StrTable::LoadStr(reason));
}

}  // namespace DualAuthRowSourceFile

// photos may be null; Icon then goes straight to the substitutes.
DualAuthRowSource::DualAuthRowSource(UserPhotoManager *photos) : m_photos(photos) {}

QString DualAuthRowSource::Id(const QModelIndex &index) const
{
    // A row without ROLE_ID gives "0", as an invalid QVariant converts to 0.
    return QString::number(index.data(ROLE_ID).toInt());
}

QPixmap DualAuthRowSource::Icon(const QModelIndex &index) const
{
    const QString name = index.data(ROLE_PHOTO_NAME).toString();
    const int state = index.data(ROLE_STATUS).toInt();
    const qint64 stamp = index.data(ROLE_PHOTO_TIMESTAMP).toLongLong();
    QPixmap photo;
    // A photo wins over the state: a disabled rule whose account has one still shows it, and the
    // state only picks among the substitutes.
    if (m_photos && m_photos->GetPhoto(name, stamp, &photo)) {
        return photo;
    }
    // The fallbacks are read from their files once per row source, not on every paint.
    const int kind = state == STATE_NORMAL ? 0 : (state == STATE_DISABLED ? 1 : 2);
    // Slot 0 is for normal, 1 for disabled and 2 for the rest, so a missing profile and a profile
    // conflict share the error picture.
    QPixmap &fallback = m_fallbacks[kind];
    // A picture that failed to load stays null and is tried again at the next call.
    if (fallback.isNull()) {
        if (kind == 0) {
            fallback = UserController::DefaultAccountPhoto(1, false);
        } else if (kind == 1) {
            fallback = UserController::DefaultAccountPhoto(2, false);
        } else {
            fallback = QPixmap(DpiUtils::GetImageDprReplacedPath(
                GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::ICON_SHORT_CUT_ERROR), 0));
        }
    }
    return fallback;
}

QColor DualAuthRowSource::IconBackgroundColor(const QModelIndex &) const
{
    return DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::THUMBNAIL_BG_COLOR);
}

QColor DualAuthRowSource::IconBorderColor(const QModelIndex &) const
{
    return DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::THUMBNAIL_BORDER_COLOR);
}

TextElementPtr DualAuthRowSource::Title(const QModelIndex &index) const
{
    // The title line needs a run for every row, also for an empty name.
    return TextElementPtr::create(index.data(ROLE_USER).toString(),
                                  GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
                                  DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Bold, false);
}

QString DualAuthRowSource::StatusText(int state)
{
    switch (state) {
        case STATE_NORMAL:
            return QString();
        case STATE_DISABLED:
            return StrTable::LoadStr(StrTable::vtry_common_common_disabled);
        case STATE_NO_PROFILE:
            return DualAuthRowSourceFile::Invalid(StrTable::dual_auth_profile_not_exist);
        case STATE_PROFILE_CONFLICT:
            return DualAuthRowSourceFile::Invalid(StrTable::dual_auth_conflict_default_profile);
        default:
            // A value outside the four states above is shown as unknown rather than passing
            // silently as normal.
            return StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    }
}

QColor DualAuthRowSource::StatusColor(int state)
{
    // Red for every state but disabled. For STATE_NORMAL the colour is worked out too, but Run
    // drops it together with the empty text.
    return DualAuthRowSourceFile::GeneralColor(state == STATE_DISABLED ? SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR
                                                : SKIN_GENERAL::ALERT_RED_COLOR_HEX);
}

TextElementPtr DualAuthRowSource::TitleStatus(const QModelIndex &index) const
{
    const int state = index.data(ROLE_STATUS).toInt();
    return DualAuthRowSourceFile::Run(StatusText(state), StatusColor(state), QFont::Normal);
}

TextElementPtr DualAuthRowSource::Desc(const QModelIndex &index) const
{
    const QString profile = index.data(ROLE_PROFILE_NAME).toString();
    if (profile.isEmpty()) {
        // Without a profile name the text is neither blue nor underlined, so it does not look like
        // a link.
        return DualAuthRowSourceFile::Run(StrTable::LoadStr(StrTable::vtry_common_status_unknown),
                   DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Normal);
    }
    return DualAuthRowSourceFile::Run(profile, DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR), QFont::Normal, true);
}

TextElementPtr DualAuthRowSource::RightDesc(const QModelIndex &index) const
{
    const int count = index.data(ROLE_SUPERVISOR_COUNT).toInt();
    return DualAuthRowSourceFile::Run(QStringLiteral("%1: %2").arg(StrTable::LoadStr(StrTable::dual_auth_supervisor_count)).arg(count),
               DualAuthRowSourceFile::GeneralColor(count != 0 ? SKIN_GENERAL::PRIMARY_TEXT_COLOR : SKIN_GENERAL::ALERT_RED_COLOR_HEX),
               QFont::Normal);
}

ItemViewElement *DualAuthRowSource::ExpListExtraComponent() const
{
    // Made without a parent and handed to the caller. The caption and the table take the layout as
    // their parent and are added in the order they appear.
    auto *layout = new ItemViewVerticalLayout(nullptr);
    layout->AddElement(new ItemViewText(
        layout,
        [](const QModelIndex &) {
            // The lambda captures nothing, so it does not depend on the lifetime of this row
            // source, and the caption is the same for each row.
            return DualAuthRowSourceFile::Run(StrTable::LoadStr(StrTable::vtry_common_schedule),
                       DualAuthRowSourceFile::GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Bold);
        },
        DualAuthRowSourceFile::kCaptionHeight, Qt::AlignLeft | Qt::AlignVCenter));
    layout->AddElement(new ScheduleTableItem(layout));
    return layout;
}
