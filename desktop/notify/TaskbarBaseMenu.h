#pragma once
// The simple taskbar menu (option and client-settings menus): a bold title, a separator and a
// column of checkable entries with skin images. Every entry click hides the menu, and so does
// the reboot helper when it is about to ask for a reboot or shut-down confirmation. The look
// comes from the application style sheet (rules on TaskbarBaseMenu). GUI thread only.

#include "desktop/notify/TaskbarFloatPanel.h"

class BorvElideLabel;
class BorvRebootHelper;
class QPushButton;
class QVBoxLayout;

class TaskbarBaseMenu : public TaskbarFloatPanel
{
    Q_OBJECT
public:
    TaskbarBaseMenu(QWidget *dependent, ScreenBaseIf *screen);

    // Appends an entry whose images are "<imageName>_normal/_hover/_pressed"; the caller sets its
    // text and connects it.
    QPushButton *AddButton(const QString &imageName);
    // The style sheet AddButton gives an entry of the image set imageName.
    static QString EntryStyle(const QString &imageName);
    QWidget *AddSeperator();
    void SetTitleText(const QString &text);

    BorvElideLabel *GetTitle() const { return m_title; }
    BorvRebootHelper *GetRebootHelper() const { return m_rebootHelper; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void RegSignals();

    QVBoxLayout *m_layout = nullptr;
    BorvElideLabel *m_title = nullptr;
    BorvRebootHelper *m_rebootHelper = nullptr;
};
