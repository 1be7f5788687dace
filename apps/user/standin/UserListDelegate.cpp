/*
 * Fills the slots of BorvListDelegate's card row from the UserData record behind each index.
 * DrawIcon and the text slots each rebuild that record from ROLE_RECORD, so no account data is
 * cached here and a repaint shows what the model holds now. The text slots go through DrawText,
 * while DrawIcon asks the controller for the photo.
 */
#include "apps/user/standin/UserListDelegate.h"

#include <QPainter>

#include "apps/privilege/ProfileData.h"
#include "apps/user/User.h"
#include "apps/user/UserController.h"
#include "skin/Skin.h"

UserListDelegate::UserListDelegate(UserController *controller, QObject *parent)
    : BorvListDelegate(parent, LIST_STYLE_WIDE_RIGHT_COLUMN), m_controller(controller)
{
    // A photo, not a thumbnail: no thumbnail frame behind it.
    SetIconBorderVisible(false);
}

// An index without a model is ignored. A row with no flag yet reads as false, so the first call
// asks for true. QModelIndex hands out a const model, hence the cast.
void UserListDelegate::ToggleExpanded(const QModelIndex &index)
{
    if (auto *model = const_cast<QAbstractItemModel *>(index.model())) {
        model->setData(index, !index.data(kExpandedRole).toBool(), kExpandedRole);
    }
}

// Draws one line, cut with an ellipsis at the width of rect. The text is measured in the font it
// is drawn in, since bold usually runs wider; save and restore keep font and pen from leaking into
// the next slot.
void UserListDelegate::DrawText(QPainter *painter, const QRect &rect, const QString &text, const QColor &colour,
                                bool bold) const
{
    painter->save();
    QFont font = painter->font();
    font.setBold(bold);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
    painter->restore();
}

void UserListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    QPixmap photo;
    // Either a false return or a null pixmap leads to the default picture; if that is null too,
    // the slot stays empty.
    if (!m_controller->GetPhoto(user, &photo) || photo.isNull()) {
        photo = UserController::DefaultAccountPhoto(user.Status(), false);
    }
    if (photo.isNull()) {
        return;
    }
    // Scaled in device pixels but placed in logical ones, to stay sharp on dense screens: a 4:3
    // photo in a 40 x 40 slot at ratio 2 becomes 80 x 60 pixels, drawn as 40 x 30 and centred.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPixmap fitted = photo.scaled(rect.size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect target(QPoint(0, 0), fitted.size() / ratio);
    target.moveCenter(rect.center());
    painter->drawPixmap(target, fitted);
}

void UserListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    DrawText(painter, rect, user.Name(), QColor(User::GetStatusColorHex(user.Status())), true);
}

void UserListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    DrawText(painter, rect, user.Desc(),
             QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR)), false);
}

void UserListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    DrawText(painter, rect, User::GetStatusRenderStr(user.Status(), user.ExpireDate()),
             QColor(User::GetStatusColorHex(user.Status())), false);
}

void UserListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    // Built from two fields of the record, so no profile lookup is needed and the name comes from
    // the same Name() that fills the profile box.
    const ProfileData profile(
        QVariantMap{{QStringLiteral("id"), user.ProfileId()}, {QStringLiteral("name"), user.ProfileName()}});
    DrawText(painter, rect, profile.Name(),
             QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR)), false);
}
