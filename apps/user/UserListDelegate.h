#pragma once
// The user list's card row: the account photo (the default picture, disabled or normal, until
// the photo is in the controller's cache), the name in bold followed by the status annotation
// (" -  " and "Disabled", "Expired" or "Expires on  <date>" in the status colour; nothing for a
// normal account), the privilege class under it, and when the row is expanded a panel with the
// full name, display language and privilege profile, greyed for a disabled or expired account.
// The expanded rows are kept as user ids, so they survive reloads of the list. A photo missing
// from the cache starts the photo manager's one download for it (it keeps at most one per
// photo), never one per paint. The photos scaled to the row's picture size are kept by the
// delegate (up to kScaledKiB) and go with it: each window decodes its photos anew, so a scaled
// copy kept beyond the window would never be found again. GUI thread only.

#include <QCache>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include "apps/user/UserData.h"
#include "widget/itemview/BorvListDelegate.h"

class UserController;

class UserListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // The most the scaled photos may take.
    static constexpr int kScaledKiB = 4096;

    UserListDelegate(UserController *controller, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    QRect GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void ToggleExpanded(const QModelIndex &index);
    void SetExpanded(const QModelIndex &index, bool expand);
    const QSet<int> &ExpandedIds() const { return m_expanded; }

    // Row heights with the skin's list sizes.
    static int CollapsedHeight();
    static int ExpandedHeight();
    // The text after the name's hyphen ("" for a normal account, which has no hyphen) and its
    // colour.
    static QString AnnotationText(const UserData &user);
    static QColor AnnotationColor(const UserData &user);
    // The privilege class's name ("Manager", "Spectator"; empty for another class).
    static QString ClassText(int privilegeClass);
    // The expanded panel's keys and values, and the values' colour.
    static QStringList ExpandedKeys();
    static QStringList ExpandedValues(const UserData &user);
    static QColor ExpandedValueColor(const UserData &user);
    // The picture a row shows: the cached photo, else the default picture (null when the skin
    // has none).
    // has none). fallback, when given, tells whether it is the default picture.
    QPixmap RowPhoto(const UserData &user, bool *fallback = nullptr) const;
    // The rectangle a picture of that size takes when fitted into rect, centred.
    static QRect FitRect(const QRect &rect, const QSize &size);
    // Where a row's picture is drawn in rect: a photo fitted; the default picture, an icon, at
    // its own logical size when it is smaller (scaled up it would blur), else fitted.
    static QRect PictureRect(const QRect &rect, const QPixmap &picture, bool fallback);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawTitleHyphen(QPainter *painter, QRect &rect) const;
    void DrawTitleAnnotation(QPainter *painter, QRect rect, const UserData &user) const;

    UserController *m_controller;
    QSet<int> m_expanded;
    // Scaled photos by the photo's cache key and the pixel size, costs in KiB.
    mutable QCache<QString, QPixmap> m_scaled{kScaledKiB};
};
