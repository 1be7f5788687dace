#pragma once
// STAND-IN: the "Privilege Profile" tab, least form: the controller's profiles by name in a
// plain list, kept current by every load; SetSelectProfile selects a profile by id or the first
// row. It never masks. Replaced by the tab of "Privilege profiles in the users app: operation
// table and account counters, profile editor, section pages and profile add wizard, profile list
// models and tab", which keeps this name. GUI thread only.

#include <QWidget>

#include "widget/BorvHelpIndexable.h"

class QListWidget;
class UserAppWidget;
class UserController;

class ProfileListWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    ProfileListWidget(UserAppWidget *app, UserController *controller, QWidget *parent);

    void SetSelectProfile(int id);
    int SelectedProfileId() const;
    QListWidget *GetList() const { return m_list; }
    QString GetHelpIndex() override;

signals:
    void SigMask();
    void SigUnmask();

private:
    void Fill();

    UserController *m_controller;
    QListWidget *m_list = nullptr;
    int m_wanted = -1;
};
