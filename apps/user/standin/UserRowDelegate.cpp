/*
 * Paints a whole account row by hand: selection fill, photo, three text columns, then a divider.
 * The record and the photo are fetched anew on each paint, so a repaint is enough to show a photo
 * that has just arrived. The layout is computed from the row rectangle and the two constants
 * kRowHeight and kPhotoSize, and sizeHint must go on returning kRowHeight for it to fit.
 */
#include "apps/user/standin/UserRowDelegate.h"

#include <QPainter>

#include "apps/user/User.h"
#include "apps/user/UserController.h"
#include "skin/Skin.h"

UserRowDelegate::UserRowDelegate(UserController *controller, QObject *parent)
    : QStyledItemDelegate(parent), m_controller(controller)
{
}

QSize UserRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}

void UserRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const UserData user(index.data(UserController::ROLE_RECORD));
    // The view uses one painter for its rows, so font and pen must be put back at the end.
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL,
                                                                           SKIN_GENERAL::COLOR_SELECTED_BG)));
    }
    QPixmap photo;
    if (!m_controller->GetPhoto(user, &photo) || photo.isNull()) {
        photo = UserController::DefaultAccountPhoto(user.Status(), false);
    }
    // Centred in height: (56 - 40) / 2 = 8 pixels above and below the photo.
    const QRect photoRect(option.rect.left() + 12, option.rect.top() + (kRowHeight - kPhotoSize) / 2,
                          kPhotoSize, kPhotoSize);
    if (!photo.isNull()) {
        // The pixmap is sized in device pixels and the target in logical ones: at ratio 2 a square
        // photo is scaled to 80 x 80 and drawn as 40 x 40. A photo that is not square is centred
        // in photoRect.
        const QPixmap fitted = photo.scaled(photoRect.size() * painter->device()->devicePixelRatioF(),
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QRect target(QPoint(0, 0), fitted.size() / painter->device()->devicePixelRatioF());
        target.moveCenter(photoRect.center());
        painter->drawPixmap(target, fitted);
    }
    // QRect::right() is left + width - 1. For a row at 0 that is 400 wide, the photo ends at 51,
    // the text starts at 63 and 399 - 63 - 8 = 328 remain, split by integer division into 131, 98
    // and 98.
    const int textLeft = photoRect.right() + 12;
    const int width = option.rect.right() - textLeft - 8;
    const int columns[] = {width * 4 / 10, width * 3 / 10, width * 3 / 10};
    QFont bold = option.font;
    bold.setBold(true);
    // Name and description share the first column, 20 pixels each. The name sits at the bottom of
    // the upper half and the description at the top of the lower half, so the two lines meet in
    // the middle.
    QRect nameRect(textLeft, option.rect.top() + 8, columns[0], kRowHeight / 2 - 8);
    painter->setFont(bold);
    painter->setPen(QColor(User::GetStatusColorHex(user.Status())));
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignBottom,
                      QFontMetrics(bold).elidedText(user.Name(), Qt::ElideRight, nameRect.width()));
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    QRect descRect(textLeft, option.rect.top() + kRowHeight / 2, columns[0], kRowHeight / 2 - 8);
    painter->setPen(
        QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR)));
    painter->drawText(descRect, Qt::AlignLeft | Qt::AlignTop,
                      metrics.elidedText(user.Desc(), Qt::ElideRight, descRect.width()));
    // Status and profile span the full row height, which centres them against the two lines on the
    // left.
    QRect statusRect(textLeft + columns[0], option.rect.top(), columns[1], kRowHeight);
    painter->setPen(QColor(User::GetStatusColorHex(user.Status())));
    painter->drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(User::GetStatusRenderStr(user.Status(), user.ExpireDate()),
                                         Qt::ElideRight, statusRect.width()));
    QRect profileRect(textLeft + columns[0] + columns[1], option.rect.top(), columns[2], kRowHeight);
    painter->setPen(
        QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    const ProfileData profile(
        QVariantMap{{QStringLiteral("id"), user.ProfileId()}, {QStringLiteral("name"), user.ProfileName()}});
    painter->drawText(profileRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(profile.Name(), Qt::ElideRight, profileRect.width()));
    // Drawn last so that the selection fill does not cover the line.
    painter->setPen(QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::DIVIDER_COLOR)));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
