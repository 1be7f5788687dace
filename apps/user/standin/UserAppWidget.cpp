#include "apps/user/standin/UserAppWidget.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "apps/user/User.h"
#include "apps/user/UserController.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace UserAppWidgetFile {

constexpr int kRowHeight = 56;
constexpr int kPhotoSize = 40;

// One account: photo, name and description, status, profile.
class UserRowDelegate : public QStyledItemDelegate
{
public:
    UserRowDelegate(UserController *controller, QObject *parent)
        : QStyledItemDelegate(parent), m_controller(controller)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const UserData user(index.data(UserController::ROLE_RECORD));
        painter->save();
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, QColor(GetSkinInstance()->GetString(
                                               SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_SELECTED_BG)));
        }
        QPixmap photo;
        if (!m_controller->GetPhoto(user, &photo) || photo.isNull()) {
            photo = UserController::DefaultAccountPhoto(user.Status(), false);
        }
        const QRect photoRect(option.rect.left() + 12, option.rect.top() + (kRowHeight - kPhotoSize) / 2,
                              kPhotoSize, kPhotoSize);
        if (!photo.isNull()) {
            const QPixmap fitted = photo.scaled(photoRect.size() * painter->device()->devicePixelRatioF(),
                                                Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QRect target(QPoint(0, 0), fitted.size() / painter->device()->devicePixelRatioF());
            target.moveCenter(photoRect.center());
            painter->drawPixmap(target, fitted);
        }
        const int textLeft = photoRect.right() + 12;
        const int width = option.rect.right() - textLeft - 8;
        const int columns[] = {width * 4 / 10, width * 3 / 10, width * 3 / 10};
        QFont bold = option.font;
        bold.setBold(true);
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
        QRect statusRect(textLeft + columns[0], option.rect.top(), columns[1], kRowHeight);
        painter->setPen(QColor(User::GetStatusColorHex(user.Status())));
        painter->drawText(statusRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(User::GetStatusRenderStr(user.Status(), user.ExpireDate()),
                                             Qt::ElideRight, statusRect.width()));
        QRect profileRect(textLeft + columns[0] + columns[1], option.rect.top(), columns[2], kRowHeight);
        painter->setPen(
            QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
        const ProfileData profile(QVariantMap{{QStringLiteral("id"), user.ProfileId()},
                                              {QStringLiteral("name"), user.ProfileName()}});
        painter->drawText(profileRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(profile.Name(), Qt::ElideRight, profileRect.width()));
        painter->setPen(
            QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::DIVIDER_COLOR)));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    UserController *m_controller;
};

}  // namespace UserAppWidgetFile

using namespace UserAppWidgetFile;

UserAppWidget::UserAppWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_USER, id, screen, WINDOW_MARGIN_NORMAL)
{
    m_controller = new UserController(this);
    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    m_status = new QLabel(content);
    m_status->setWordWrap(true);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("UserList"));
    m_list->setModel(m_controller->UserModel());
    m_list->setItemDelegate(new UserRowDelegate(m_controller, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_status);
    column->addWidget(m_list, 1);
    GetContentLayout()->addWidget(content, 1);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::APP_MIN_SIZE));

    connect(m_controller, &UserController::SigLoadStarted, this, [this]() {
        m_loading = true;
        UpdateStatus();
    });
    connect(m_controller, &UserController::SigLoadDone, this, [this]() {
        m_loading = false;
        UpdateStatus();
    });
    connect(m_controller, &UserController::SigDownloadPhotoDone, m_list->viewport(),
            QOverload<>::of(&QWidget::update));
    RetranslateUi();
    m_controller->Load();
}

QString UserAppWidget::GetStatusText() const
{
    return m_status->text();
}

void UserAppWidget::UpdateStatus()
{
    if (m_loading) {
        m_status->setText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else if (!m_controller->IsUserDataReady() || m_controller->UserModel()->rowCount() == 0) {
        m_status->setText(m_controller->UserModel()->rowCount() == 0
                              ? StrTable::LoadStr(StrTable::user_app_loading_failed)
                              : QString());
    } else {
        m_status->setText(QString());
    }
    m_status->setVisible(!m_status->text().isEmpty());
}

void UserAppWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    UpdateStatus();
}
