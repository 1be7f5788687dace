#pragma once
// Base of the taskbar's small buttons (show desktop, main menu and the button panel's buttons):
// a checkable push button of fixed width, as tall as the taskbar, whose look comes from the
// skin's five-state template filled with an icon name, whose tooltip is a string-table entry,
// which may carry a number badge, and whose click runs the virtual SlotClicked. Most buttons
// bind a pop-up (kept in GetPopup) to their checked state.
//
// Contract: the badge is made on first use; a number below 1 hides it, numbers above 100 show
// the image of 100. GUI thread only.

#include <QPushButton>

class QLabel;

class TaskbarBaseBtn : public QPushButton
{
    Q_OBJECT
public:
    enum Type : int
    {
        BTN_TYPE_CMS_LOCK = 0,
        BTN_TYPE_FULL_SCREEN = 1,
        BTN_TYPE_DOWNLOAD = 2,
        BTN_TYPE_JOYSTICK = 3,
        BTN_TYPE_KEYBOARD = 4,
        BTN_TYPE_NON_REC = 5,
        BTN_TYPE_NOTIFY = 6,
        BTN_TYPE_OPTION = 7,
        BTN_TYPE_SEARCH = 8,
        BTN_TYPE_SETTING = 9,
        BTN_TYPE_USB = 10,
        BTN_TYPE_DESKTOP_WIDGET = 11,
        BTN_TYPE_DIVIDER = 12,
        BTN_TYPE_SHOW_DESKTOP = 13,
        BTN_TYPE_MAIN_MENU = 14,
        BTN_TYPE_EXTEND_DISPLAY = 15,
    };
    Q_ENUM(Type)

    static constexpr int kBadgeMax = 100;

    TaskbarBaseBtn(QWidget *parent, int width, int tooltipId, const QString &iconName, Type type);

    Type GetType() const { return m_type; }
    QWidget *GetPopup() const { return m_popup; }
    // The badge widget, null before the first badge call.
    QLabel *GetBadge() const { return m_badge; }
    // The number the badge shows (capped), 0 while it is hidden.
    int GetBadgeNumber() const { return m_badgeNumber; }
    QString GetIconName() const { return m_iconName; }

    // Replaces the style sheet with the template for the icon name; an empty name changes nothing.
    void UpdateIcon(const QString &iconName);
    // The five-state template for an icon name (normal, disabled, hover, pressed, checked).
    static QString IconStyle(const QString &iconName);

public slots:
    void RetranslateUi();
    virtual void SlotClicked(bool checked);
    void SlotUpdateBadge(int number);

protected:
    void SetTooltipId(int tooltipId);

    QWidget *m_popup = nullptr;

private:
    QLabel *m_badge = nullptr;
    int m_tooltipId = -1;
    Type m_type;
    QString m_iconName;
    int m_badgeNumber = 0;
};
