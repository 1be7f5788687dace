#pragma once
// STAND-IN: the users app's window (app type 14), least form: the server's accounts as the user
// controller loads them, one row each with photo (or the default picture), name, description,
// status in its colour, and privilege profile; rows repaint as photos arrive. Replaced by the users app's own
// window ("Users app: user list, group editor and add wizard, group list, app window and advanced tab"),
// which keeps this name. GUI thread only.

#include "widget/BorvAppWindow.h"

class QLabel;
class QListView;
class UserController;

class UserAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    UserAppWidget(int id, ScreenBaseIf *screen);

    UserController *GetController() const { return m_controller; }
    QListView *GetListView() const { return m_list; }
    QString GetStatusText() const;
    void RetranslateUi() override;

private:
    void UpdateStatus();

    UserController *m_controller = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_status = nullptr;
    bool m_loading = false;
};
