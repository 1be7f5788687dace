/*
 * Turns the roles of a cardholder's model index into the pictures, colours and text runs a list
 * row is drawn from. The virtual getters are thin: they take a string from a public static or the
 * model and a colour from the skin, and wrap both through one helper. No row data is kept here;
 * the source holds just the default picture and the photo manager, whose finished downloads
 * trigger a repaint that asks Icon again. Expanded lines go through one table that pairs each
 * label with its role.
 */
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"

#include "apps/user/UserPhotoManager.h"

#include <QObject>

#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/DateTimeFormatter.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "widget/itemview/BorvListView.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderListRowSourceFile {

// One expanded line: the label's string id and the model role of its value, kept together so that
// ExpandedKey and ExpandedValue cannot drift apart.
struct Line
{
    StrTable::StringID key;
    int role;
};

const Line kLines[DoorCardholderListRowSource::kExpandedRows] = {
    {StrTable::axis_access_controller_employee_no, DoorCardholder::EMPLOY_NO},
    {StrTable::axis_access_controller_department, DoorCardholder::DEPARTMENT},
    {StrTable::axis_access_controller_title, DoorCardholder::TITLE},
    {StrTable::axis_access_controller_extension, DoorCardholder::EXTENSION},
    {StrTable::helptoc_email_notification, DoorCardholder::EMAIL},
    {StrTable::vtry_common_pin, DoorCardholder::PIN},
    {StrTable::axis_access_controller_card_num, DoorCardholder::CARD_NUM},
    {StrTable::axis_access_controller_card_raw, DoorCardholder::CARD_RAW},
    {StrTable::axis_access_controller_access_rule, DoorCardholder::ACSRULE_NAME_LIST},
};

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

TextElementPtr Run(const QString &text, const QColor &colour, QFont::Weight weight)
{
    return TextElementPtr::create(
        text, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), colour, weight,
        false);
}

}  // namespace DoorCardholderListRowSourceFile

DoorCardholderListRowSource::DoorCardholderListRowSource(BorvListView *view)
{
    // The view is the parent and owns the manager; the QPointer turns null if the view goes first,
    // which is why Icon tests it.
    m_photos = new UserPhotoManager(GetAppCrvId(view), view);
    // The view is also the connection's context, so the lambda that captures it is not called once
    // the view is gone.
    QObject::connect(m_photos.data(), &UserPhotoManager::SigDownloadDone, view,
                     [view] { view->viewport()->update(); });
}

DoorCardholderListRowSource::~DoorCardholderListRowSource() = default;

UserPhotoManager *DoorCardholderListRowSource::GetPhotoManager() const
{
    return m_photos;
}

QString DoorCardholderListRowSource::Id(const QModelIndex &index) const
{
    return QString::number(index.data(DoorCardholder::ID).toInt());
}

QPixmap DoorCardholderListRowSource::Icon(const QModelIndex &index) const
{
    QPixmap photo;
    if (m_photos && m_photos->GetPhoto(index.data(DoorCardholder::PHOTO_NAME).toString(),
                                       index.data(DoorCardholder::PHOTO_TMSTMP).toLongLong(), &photo)) {
        return photo;
    }
    // Loaded for the first row that needs it and then shared by the others; m_default is mutable
    // because this getter is const.
    if (m_default.isNull()) {
        m_default = QPixmap(DpiUtils::GetImageDprReplacedPath(
            GetSkinInstance()->GetPath(SKIN_MODULE::DOOR_APP, SKIN_DOOR_APP::CARDHOLDER_THUMB), 0));
    }
    return m_default;
}

QColor DoorCardholderListRowSource::IconBackgroundColor(const QModelIndex &) const
{
    return DoorCardholderListRowSourceFile::General(SKIN_GENERAL::THUMBNAIL_BG_COLOR);
}

QColor DoorCardholderListRowSource::IconBorderColor(const QModelIndex &) const
{
    return DoorCardholderListRowSourceFile::General(SKIN_GENERAL::THUMBNAIL_BORDER_COLOR);
}

TextElementPtr DoorCardholderListRowSource::Title(const QModelIndex &index) const
{
    return DoorCardholderListRowSourceFile::Run(
        index.data(DoorCardholder::NAME).toString(),
        DoorCardholderListRowSourceFile::General(SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Bold);
}

TextElementPtr DoorCardholderListRowSource::TitleStatus(const QModelIndex &index) const
{
    const int status = index.data(DoorCardholder::STATUS).toInt();
    // A normal cardholder gets a null pointer, not an empty run.
    if (status == DoorCardholder::STATUS_NORMAL) {
        return {};
    }
    return DoorCardholderListRowSourceFile::Run(
        DoorCardholder::GetStatusString(status),
        DoorCardholderListRowSourceFile::General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR), QFont::Normal);
}

TextElementPtr DoorCardholderListRowSource::Desc(const QModelIndex &index) const
{
    return DoorCardholderListRowSourceFile::Run(OptionalDataString(index, DoorCardholder::DESCRIPTION),
                                                ValueTextColor(index), QFont::Normal);
}

TextElementPtr DoorCardholderListRowSource::RightTitle(const QModelIndex &index) const
{
    return DoorCardholderListRowSourceFile::Run(ValidUntilText(index), ValueTextColor(index), QFont::Normal);
}

TextElementPtr DoorCardholderListRowSource::RightDesc(const QModelIndex &index) const
{
    return DoorCardholderListRowSourceFile::Run(LastAccessText(index), ValueTextColor(index), QFont::Normal);
}

TextElementPtr DoorCardholderListRowSource::ExpListKeyText(const QModelIndex &, int line) const
{
    return DoorCardholderListRowSourceFile::Run(
        StrTable::LoadStr(ExpandedKey(line)),
        DoorCardholderListRowSourceFile::General(SKIN_GENERAL::PRIMARY_TEXT_COLOR), QFont::Bold);
}

TextElementPtr DoorCardholderListRowSource::ExpListValueText(const QModelIndex &index, int line) const
{
    return DoorCardholderListRowSourceFile::Run(ExpandedValue(index, line), ValueTextColor(index),
                                                QFont::Normal);
}

QColor DoorCardholderListRowSource::ValueTextColor(const QModelIndex &index)
{
    const int status = index.data(DoorCardholder::STATUS).toInt();
    // The name and the status word do not go through here: Title stays in the primary colour and
    // TitleStatus in red for an expired or blocked cardholder.
    const bool grey = status == DoorCardholder::STATUS_EXPIRED || status == DoorCardholder::STATUS_BLOCKED;
    return DoorCardholderListRowSourceFile::General(grey ? SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR
                                                         : SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

QString DoorCardholderListRowSource::OptionalDataString(const QModelIndex &index, int role)
{
    const QString text = index.data(role).toString();
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString DoorCardholderListRowSource::SecondsSinceEpochToString(const QModelIndex &index, int role,
                                                               bool dateTime)
{
    // An absent role reads as 0 too, so it shows as "--" and not as a day in 1970.
    const qint64 seconds = index.data(role).toLongLong();
    if (seconds == 0) {
        return QStringLiteral("--");
    }
    // The instant 1704067200 is 2024-01-01 00:00 UTC; formatted in a zone five hours behind, it
    // would fall on 2023-12-31. Hence the separate path for a plain day.
    if (dateTime) {
        return DateTimeFormatter::Utc2DateTimeStr(seconds, true);
    }
    // The last valid day is a day, stored as an instant of it in UTC: shown as that UTC day
    // whatever the zone of the client, in the format of every other door date.
    return DoorRules::DayText(seconds);
}

QString DoorCardholderListRowSource::PinText(const QModelIndex &index)
{
    // Only tests whether there is a PIN; neither its digits nor its length can be told from the
    // result.
    return index.data(DoorCardholder::PIN).toString().isEmpty() ? QStringLiteral("--")
                                                                : QString::fromLatin1(kPinMask);
}

QString DoorCardholderListRowSource::ValidUntilText(const QModelIndex &index)
{
    // The switch decides before the date: with it off, a VALID_UNTIL still stored is not shown.
    const QString day = index.data(DoorCardholder::ENABLE_VALID_UNTIL).toBool()
                            ? SecondsSinceEpochToString(index, DoorCardholder::VALID_UNTIL, false)
                            : QStringLiteral("--");
    return StrTable::LoadStr(StrTable::axis_access_controller_valid_until) + QLatin1Char(' ') + day;
}

QString DoorCardholderListRowSource::LastAccessText(const QModelIndex &index)
{
    return StrTable::LoadStr(StrTable::axis_access_controller_last_access) + QLatin1Char(' ') +
           SecondsSinceEpochToString(index, DoorCardholder::LAST_ACCESS, true);
}

StrTable::StringID DoorCardholderListRowSource::ExpandedKey(int line)
{
    // A line outside 0 to 8 must not index the table. Some id has to be returned for it, and
    // ExpandedValue gives an empty text for the same line.
    return line >= 0 && line < kExpandedRows ? DoorCardholderListRowSourceFile::kLines[line].key
                                             : StrTable::vtry_common_pin;
}

QString DoorCardholderListRowSource::ExpandedValue(const QModelIndex &index, int line)
{
    if (line < 0 || line >= kExpandedRows) {
        return QString();
    }
    const int role = DoorCardholderListRowSourceFile::kLines[line].role;
    // The PIN role has to be caught here, since OptionalDataString would return its value in plain
    // text. Another role to be masked needs its own branch.
    return role == DoorCardholder::PIN ? PinText(index) : OptionalDataString(index, role);
}
