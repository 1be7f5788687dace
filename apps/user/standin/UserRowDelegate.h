#pragma once
// STAND-IN: the least users window's row painter (replaced with that window by the users app's
// user list): photo (or the default picture while none has arrived), name in the status colour
// above the description, status text, profile name. GUI thread only.

#include <QStyledItemDelegate>

class UserController;

class UserRowDelegate : public QStyledItemDelegate
{
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kPhotoSize = 40;

    UserRowDelegate(UserController *controller, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    UserController *m_controller;
};
