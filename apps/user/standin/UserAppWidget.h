#pragma once
// STAND-IN: the users app's window (app type 14), least form: the server's accounts as the user
// controller loads them, one row each with photo (or the default picture), name, description,
// status in its colour, and privilege profile; rows repaint as photos arrive. Beside them the
// privilege profiles: a profile chosen in the box (the newest at first) shows in view-mode privilege forms, one tab
// per section the server shows. Replaced by the users app's own
// window ("Users app: user list, group editor and add wizard, group list, app window and advanced tab"),
// which keeps this name. GUI thread only.

#include "widget/BorvAppWindow.h"

#include <QList>

class PrivilegeEditForm;
class QComboBox;
class QLabel;
class QListView;
class QTabWidget;
class UserController;

class UserAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    UserAppWidget(int id, ScreenBaseIf *screen);

    UserController *GetController() const { return m_controller; }
    QListView *GetListView() const { return m_list; }
    QString GetStatusText() const;
    QComboBox *GetProfileBox() const { return m_profileBox; }
    QTabWidget *GetSectionTabs() const { return m_sectionTabs; }
    const QList<PrivilegeEditForm *> &GetProfileForms() const { return m_forms; }
    // Shows the profile with this id in the forms; false when the controller has none.
    bool ShowProfile(int profileId);
    void RetranslateUi() override;

private:
    void UpdateStatus();
    void FillProfiles();
    void BuildForms();
    void ShowProfileAt(int index);

    UserController *m_controller = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_status = nullptr;
    QComboBox *m_profileBox = nullptr;
    QTabWidget *m_sectionTabs = nullptr;
    QList<PrivilegeEditForm *> m_forms;
    bool m_loading = false;
};
