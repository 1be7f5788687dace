#pragma once
// Stand-in: the dual-authentication dialog of the login window and the window of the login
// screen. Replaced by the dual-authentication layer's DualAuthDialog and DualAuthWin
// (login/dualauth/). Until then showing either goes on with the account's default profile (the
// answer of a cancelled dialog), so that such a sign-in still completes. GUI thread only.

#include <QWidget>

class DualAuthInitHelper;

class DualAuthDialog : public QWidget
{
    Q_OBJECT
public:
    DualAuthDialog(QWidget *parent, DualAuthInitHelper *helper);

protected:
    void showEvent(QShowEvent *event) override;
};

class DualAuthWin : public DualAuthDialog
{
    Q_OBJECT
public:
    explicit DualAuthWin(DualAuthInitHelper *helper) : DualAuthDialog(nullptr, helper) {}
};
