#pragma once
// Stand-in: the kit's message box, as far as the application shell, the screen printer and the
// reboot helper use it. Replaced by the widget kit's message box (window frame, masks and
// message boxes), whose interface this one follows; until then it is a plain framed box drawn
// inside the main dialog above the screen mask, without icons.
//
// Contract: ShowMaskMsgBox returns at once with the box shown; the answer comes as a signal
// (SigOkClicked, SigYesClicked, SigNoClicked), after which the box closes and is deleted. The
// text is rich text as given: callers escape any data they put into it. GUI thread only.

#include <QVariant>
#include <QWidget>

#include "widget/standin/BorvScreenMaskMgr.h"

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

enum BORV_ICON_TYPE : int
{
    ICON_TYPE_QUESTION = 0,
    ICON_TYPE_EXCLAMATION = 1,
    ICON_TYPE_NONE = 2,
};

enum BORV_BOTTOM_BTN_TYPE : int
{
    MSG_BTNS_OK = 0,
    MSG_BTNS_YES_NO = 1,
    MSG_BTNS_NONE = 6,
};

enum MSG_LAYOUT_POSITION : int
{
    MSG_LAYOUT_ABOVE_TEXT = 0,
    MSG_LAYOUT_BELOW_TEXT = 1,
};

enum MSG_TYPE : int
{
    MSG_TYPE_PLUG_USB = 0,
};

class BorvMsgWidget : public QWidget
{
    Q_OBJECT
public:
    static BorvMsgWidget *ShowMaskMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE icon,
                                         BORV_BOTTOM_BTN_TYPE buttons, SCREEN_MASK_PRIORITY priority);
    // A predefined message (MSG_TYPE_PLUG_USB: the no-USB-drive notice, OK, priority 1).
    static BorvMsgWidget *ShowMsgBox(QWidget *parent, MSG_TYPE type);

    QLabel *GetMsgLabel() const { return m_label; }
    void AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position);
    // Lays the box out again after its content changed.
    void UpdateUI();
    void SetCustomData(const QVariant &data) { m_customData = data; }
    QVariant GetCustomData() const { return m_customData; }
    SCREEN_MASK_PRIORITY GetScreenMaskPriority() const { return m_priority; }

signals:
    void SigOkClicked();
    void SigYesClicked();
    void SigNoClicked();

private:
    BorvMsgWidget(QWidget *host, const QString &text, BORV_BOTTOM_BTN_TYPE buttons);
    void AddButton(const QString &text, void (BorvMsgWidget::*signal)());

    QLabel *m_label = nullptr;
    QVBoxLayout *m_aboveText = nullptr;
    QVBoxLayout *m_belowText = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QVariant m_customData;
    SCREEN_MASK_PRIORITY m_priority = SCREEN_MASK_PRIORITY_NONE;
};
