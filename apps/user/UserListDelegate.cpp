/*
 * Paints user rows from the record each index carries, rebuilding it on every call, so the only
 * state kept here is the set of expanded ids and the cache of scaled pictures. Measuring and
 * painting share their helpers: sizeHint follows the expanded set, and GetIconRect and DrawIcon
 * both use RowPhoto and PictureRect. Changing the expanded set emits nothing, so the caller must
 * have the view lay its rows out again.
 */
#include "apps/user/UserListDelegate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include "apps/user/User.h"
#include "apps/user/UserController.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/BorvLocale.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace UserListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

QColor General(int key)
{
    return QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key));
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// An index without a record gives a UserData built from an empty map.
UserData RecordOf(const QModelIndex &index)
{
    return UserData(index.data(UserController::ROLE_RECORD).toMap());
}

}  // namespace UserListDelegateFile

using namespace UserListDelegateFile;

UserListDelegate::UserListDelegate(UserController *controller, QObject *parent)
    : BorvListDelegate(parent, LIST_STYLE_NO_RIGHT_COLUMN), m_controller(controller)
{
    // A photo, not a thumbnail: no thumbnail frame behind it.
    SetIconBorderVisible(false);
}

int UserListDelegate::CollapsedHeight()
{
    return ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
}

// The factor 3 is the number of lines in ExpandedKeys and ExpandedValues; adding a line there
// means changing it here, or the panel is cut off. With an item height of 60, paddings of 8 and 12
// and lines of 20, a row is 60 + 8 + 60 + 12 = 140 high.
int UserListDelegate::ExpandedHeight()
{
    return ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
           3 * ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING);
}

// Only the width comes from the base class; the height depends solely on whether the row is
// expanded.
QSize UserListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 IsShowExpList(index) ? ExpandedHeight() : CollapsedHeight());
}

bool UserListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool UserListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return m_expanded.contains(RecordOf(index).Id());
}

void UserListDelegate::ToggleExpanded(const QModelIndex &index)
{
    const int id = RecordOf(index).Id();
    // remove() reports whether the id was in the set, so one call both tests and collapses; only
    // an id that was absent is inserted.
    if (!m_expanded.remove(id)) {
        m_expanded.insert(id);
    }
}

void UserListDelegate::SetExpanded(const QModelIndex &index, bool expand)
{
    const int id = RecordOf(index).Id();
    if (expand) {
        m_expanded.insert(id);
    } else {
        m_expanded.remove(id);
    }
}

QString UserListDelegate::AnnotationText(const UserData &user)
{
    if (user.Status() == 1) {
        return QString();
    }
    const QString text = User::GetStatusRenderStr(user.Status(), user.ExpireDate());
    // A status other than 1 always gets some text, since the hyphen is drawn before it in any
    // case.
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QColor UserListDelegate::AnnotationColor(const UserData &user)
{
    return QColor(User::GetStatusColorHex(user.Status()));
}

QString UserListDelegate::ClassText(int privilegeClass)
{
    static const QHash<int, int> kClassText{{1, StrTable::user_privilege_manager},
                                            {2, StrTable::user_privilege_spectator}};
    // Another class has no text: the row shows "--" rather than an unrelated string.
    const int id = kClassText.value(privilegeClass, -1);
    return id < 0 ? QString() : StrTable::LoadStr(id);
}

// The order must match ExpandedValues, because DrawExpList draws the two lists side by side, line
// by line.
QStringList UserListDelegate::ExpandedKeys()
{
    return {StrTable::LoadStr(StrTable::vtry_common_common_description),
            StrTable::LoadStr(StrTable::options_account_display_language),
            StrTable::LoadStr(StrTable::user_group_col_profile)};
}

QStringList UserListDelegate::ExpandedValues(const UserData &user)
{
    const QString full = user.Desc();
    QString language = QStringLiteral("--");
    // "def" stands for no particular language and has its own string. Any other code is looked up,
    // and one that is not known leaves the "--" set above.
    if (user.Lang() == QLatin1String("def")) {
        language = StrTable::LoadStr(StrTable::options_account_lang_default);
    } else {
        const int id = BorvLocale::GetLanguageStringIdByCode(user.Lang());
        if (id >= 0) {
            language = StrTable::LoadStr(id);
        }
    }
    return {full.isEmpty() ? QStringLiteral("--") : full, language,
            Privilege::GetProfileNameWithCurLang(user.ProfileId(), user.ProfileName())};
}

QColor UserListDelegate::ExpandedValueColor(const UserData &user)
{
    // Goes by the status alone: 3 is greyed whatever its expiry date says.
    const int status = user.Status();
    return General(status == 2 || status == 3 ? SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR
                                              : SKIN_GENERAL::PRIMARY_TEXT_COLOR);
}

QPixmap UserListDelegate::RowPhoto(const UserData &user, bool *fallback) const
{
    QPixmap photo;
    // A null pixmap from the cache counts as missing, so the row falls back to the default picture
    // instead of staying blank.
    const bool cached = m_controller && m_controller->GetPhoto(user, &photo) && !photo.isNull();
    if (fallback) {
        *fallback = !cached;
    }
    return cached ? photo : UserController::DefaultAccountPhoto(user.Status(), false);
}

QRect UserListDelegate::FitRect(const QRect &rect, const QSize &size)
{
    // A 120 by 90 photo in a 48 by 48 rectangle becomes 48 by 36, with 6 pixels left free above
    // and below.
    return GetRectCenterAlign(rect, size.scaled(rect.size(), Qt::KeepAspectRatio));
}

QRect UserListDelegate::PictureRect(const QRect &rect, const QPixmap &picture, bool fallback)
{
    const QSize logical = LogicalSize(picture);
    // In a 48 by 48 rectangle a default picture of logical size 32 by 32 stays that size, while a
    // photo of 32 by 32 is enlarged to 48 by 48. For fitting only the proportions count, so the
    // physical size serves below.
    if (fallback && logical.width() <= rect.width() && logical.height() <= rect.height()) {
        return GetRectCenterAlign(rect, logical);
    }
    return FitRect(rect, picture.size());
}

// Narrows the base class's icon area to the picture itself, by the same calculation as DrawIcon,
// so that the two agree. Without any picture the base area stands.
QRect UserListDelegate::GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect base = BorvListDelegate::GetIconRect(option, index);
    bool fallback = false;
    const QPixmap photo = RowPhoto(RecordOf(index), &fallback);
    return photo.isNull() ? base : PictureRect(base, photo, fallback);
}

void UserListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    bool fallback = false;
    const QPixmap photo = RowPhoto(RecordOf(index), &fallback);
    if (photo.isNull()) {
        return;
    }
    // The picture scaled once per size and kept while the list lives: a repaint of a page of
    // rows does not scale every photo again.
    const QRect target = PictureRect(rect, photo, fallback);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Scaled in device pixels to stay sharp on dense screens: a target of 48 by 36 at ratio 2
    // needs 96 by 72.
    const QSize pixels = target.size() * ratio;
    // The cache key changes with the pixmap's content, so a replaced photo never finds the scaled
    // copy of the old one; the pixel size keeps copies for different screens apart.
    const QString key = QStringLiteral("%1/%2x%3").arg(photo.cacheKey()).arg(pixels.width()).arg(pixels.height());
    QPixmap scaled;
    if (const QPixmap *kept = m_scaled.object(key)) {
        scaled = *kept;
    } else {
        // The target already has the right proportions, so the aspect ratio need not be kept
        // again.
        scaled = photo.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // 96 by 72 at 32 bits is 27648 bytes, a cost of 27. The 64-bit product avoids overflow on
        // large pictures, and the minimum of 1 keeps tiny ones from counting as free.
        const int costKiB = qMax(1, int(qint64(scaled.width()) * scaled.height() * scaled.depth() / 8 / 1024));
        // The cache owns the new pixmap and may delete it at once if it costs more than the limit,
        // so the drawing below uses the local copy.
        m_scaled.insert(key, new QPixmap(scaled), costKiB);
    }
    // Needed on both paths, since the picture was put into the cache before this is set.
    scaled.setDevicePixelRatio(ratio);
    painter->drawPixmap(target, scaled);
}

void UserListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const UserData user = RecordOf(index);
    SetPainterFont(painter, QFont::Bold, FontSize());
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QPair<int, QString> drawn = DrawText(painter, rect, user.Name());
    QRect rest = rect;
    // The annotation starts where the name ended, so the name must be drawn first and its width
    // taken from that call.
    rest.setLeft(rect.left() + drawn.first);
    DrawTitleAnnotation(painter, rest, user);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, user.Name(), drawn.second, true);
}

// Moves the left edge of the caller's rectangle past the hyphen, measured in the font set here, so
// the next text follows directly.
void UserListDelegate::DrawTitleHyphen(QPainter *painter, QRect &rect) const
{
    static const QString kHyphen = QStringLiteral(" -  ");
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawText(painter, rect, kHyphen);
    rect.setLeft(rect.left() + QFontMetrics(painter->font()).horizontalAdvance(kHyphen));
}

void UserListDelegate::DrawTitleAnnotation(QPainter *painter, QRect rect, const UserData &user) const
{
    if (user.Status() == 1) {
        return;
    }
    PainterSaver saver(painter);
    // Also leaves the normal-weight font set for the annotation; only the pen is changed
    // afterwards. The rectangle is this method's own copy, so the shift does not reach the caller.
    DrawTitleHyphen(painter, rect);
    painter->setPen(AnnotationColor(user));
    DrawText(painter, rect, AnnotationText(user));
}

void UserListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, rect, ClassText(RecordOf(index).PrivilegeClass()));
}

void UserListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const UserData user = RecordOf(index);
    const int pad = ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int icon = ListInt(SKIN_BORV_LIST::ICON_WIDTH);
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    // The panel begins below the part that a collapsed row shows.
    const int top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    // Half of what remains right of the icon. The + 1 is there because QRect's right() is left +
    // width - 1. For a row 400 wide with padding 10, icon 48 and right padding 12, this is (399 -
    // 10 - 48 - 10 - 12 + 1) / 2 = 160; the columns start at 68 and 228, and the second ends at
    // 388.
    const int width = (rect.right() - rect.left() - pad - icon - pad - ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT) + 1) / 2;
    const int x = rect.left() + pad + icon + pad;
    SetPainterFont(painter, QFont::Bold, FontSize());
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawTexts(painter, QRect(x, top, width, line), ExpandedKeys(), 0);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(ExpandedValueColor(user));
    // Same top and line height as the keys, which keeps each value level with its key.
    DrawTexts(painter, QRect(x + width, top, width, line), ExpandedValues(user), 0);
}
