#pragma once
// What a dual-authentication rule row shows, read afresh from the rule model's item roles at
// every paint: the account photo (or a fallback by the rule's state), the account name with the
// state as suffix, the rule's privilege profile as description, the supervisor count on the
// right and, expanded, the weekly schedule. The photo manager belongs to the app window and
// outlives the rows. GUI thread only.

#include <QPointer>

#include "widget/itemview/BorvListViewRowSource.h"

class UserPhotoManager;

class DualAuthRowSource : public BorvListViewRowSource
{
public:
    // The roles of a rule row (the app window fills them from the rule record).
    enum ROLE : int
    {
        ROLE_ID = Qt::UserRole + 1,
        ROLE_PHOTO_NAME = Qt::UserRole + 2,
        ROLE_PHOTO_TIMESTAMP = Qt::UserRole + 3,
        ROLE_USER = Qt::UserRole + 4,
        ROLE_STATUS = Qt::UserRole + 5,
        ROLE_PROFILE_NAME = Qt::UserRole + 6,
        ROLE_SUPERVISOR_COUNT = Qt::UserRole + 7,
        ROLE_SCHEDULE = Qt::UserRole + 8,
        ROLE_UID = Qt::UserRole + 9,
        ROLE_ENABLED = Qt::UserRole + 10,
    };
    // The rule states of ROLE_STATUS.
    enum STATE : int
    {
        STATE_NORMAL = 0,
        STATE_DISABLED = 1,
        STATE_NO_PROFILE = 2,
        STATE_PROFILE_CONFLICT = 3,
    };

    explicit DualAuthRowSource(UserPhotoManager *photos);

    QString Id(const QModelIndex &index) const override;
    QPixmap Icon(const QModelIndex &index) const override;
    QColor IconBackgroundColor(const QModelIndex &index) const override;
    QColor IconBorderColor(const QModelIndex &index) const override;
    TextElementPtr Title(const QModelIndex &index) const override;
    TextElementPtr TitleStatus(const QModelIndex &index) const override;
    TextElementPtr Desc(const QModelIndex &index) const override;
    TextElementPtr RightDesc(const QModelIndex &index) const override;
    int ExpListTextItemCount() const override { return 0; }
    TextElementPtr ExpListKeyText(const QModelIndex &, int) const override { return {}; }
    TextElementPtr ExpListValueText(const QModelIndex &, int) const override { return {}; }
    ItemViewElement *ExpListExtraComponent() const override;

    // The suffix text and colour of a state (empty text: none).
    static QString StatusText(int state);
    static QColor StatusColor(int state);

private:
    QPointer<UserPhotoManager> m_photos;
    // Default photo, disabled photo, error mark.
    mutable QPixmap m_fallbacks[3];
};
