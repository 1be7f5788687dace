#pragma once
// STAND-IN: the user list's row painter, least form, on the kit's card row: the photo (or the
// default picture while none has arrived) as icon, the name in the status colour over the
// description, the status text and the profile name at the right; no detail list (ToggleExpanded
// only flips the row's expanded flag). Replaced by the row painter of "Users app lists: group
// list models, group information form, user list filter and sorting, user row delegate, delete
// confirmations", which keeps this name. GUI thread only.

#include "widget/itemview/BorvListDelegate.h"

class UserController;

class UserListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    UserListDelegate(UserController *controller, QObject *parent);

    void ToggleExpanded(const QModelIndex &index);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void DrawText(QPainter *painter, const QRect &rect, const QString &text, const QColor &colour, bool bold) const;

    UserController *m_controller;
};
