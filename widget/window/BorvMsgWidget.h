#pragma once
// The one message box of the client: every question and error message goes through it. A box is
// a base window without a title bar: an optional icon, a word-wrapped rich-text message, caller
// widgets above or below the message, and a row of buttons from one of seven fixed sets. Its size
// follows from the message: between MESSAGE_BOX_MIN_WIDTH and MESSAGE_BOX_MAX_WIDTH wide, as
// high as the wrapped text needs.
//
// Contract:
// - Boxes never block. The static functions build, show and return the box at once; the answer
//   is the clicked button's signal, emitted before the box closes. Boxes they make delete
//   themselves once closed: keep no pointer beyond the slot that handles the signal.
// - ShowMsgBox shows the box window-modal over the base window holding parent (for a widget of
//   a floating menu, which lies outside every window, the window holding the menu's anchor);
//   ShowMaskMsgBox above the full-screen screen mask at a priority. A parent in no window cannot
//   take a modal box: such a box is shown masked at SCREEN_MASK_PRIORITY_FEATURE (and logged),
//   so that its answer can still come.
// - The message is rich text: the string table's markup stays, but data put into a message
//   must be escaped (EscapedArgs in WidgetUtils). ShowMsgLinkBox opens only the URL its caller
//   passed, and only with the http or https scheme.
// - When parent is destroyed an open box closes (no button signal) and is deleted later.
// GUI thread only.

#include <QMultiMap>
#include <QVariant>

#include <memory>

#include "widget/label/BorvIconType.h"
#include "widget/window/BorvBaseWindow.h"

namespace Json {
class Value;
}
class BorvBaseButton;
class QLabel;

enum MSG_BUTTON_ID : int
{
    MSG_BTN_OK = 0,
    MSG_BTN_YES = 1,
    MSG_BTN_NO = 2,
    MSG_BTN_SAVE = 3,
    MSG_BTN_CANCEL = 4,
    MSG_BTN_CONTINUE = 5,
    MSG_BTN_STOP_TRYING = 6,
    MSG_BTN_COUNT = 7,
};

// Button sets, the positive (blue) button left of the negative (white) one.
enum BORV_BOTTOM_BTN_TYPE : int
{
    MSG_BTNS_OK = 0,
    MSG_BTNS_YES_NO = 1,
    MSG_BTNS_OK_CANCEL = 2,
    MSG_BTNS_SAVE_CANCEL = 3,
    MSG_BTNS_CONTINUE_CANCEL = 4,
    MSG_BTNS_STOP_TRYING = 5,
    MSG_BTNS_NONE = 6,
};

enum MSG_LAYOUT_POSITION : int
{
    MSG_LAYOUT_ABOVE_TEXT = 0,
    MSG_LAYOUT_BELOW_TEXT = 1,
};

// Predefined messages of ShowMsgBox(QWidget*, MSG_TYPE).
enum MSG_TYPE : int
{
    MSG_TYPE_PLUG_USB = 0,
    MSG_TYPE_NO_SHARED_FOLDER = 1,
    MSG_TYPE_USB_SPACE_LOW = 2,
    MSG_TYPE_CONFIRM_LEAVE = 3,
    MSG_TYPE_NO_CHANGE = 4,
};

class BorvMsgWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    static BorvMsgWidget *ShowMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE icon,
                                     BORV_BOTTOM_BTN_TYPE buttons);
    static BorvMsgWidget *ShowMaskMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE icon,
                                         BORV_BOTTOM_BTN_TYPE buttons, SCREEN_MASK_PRIORITY priority);
    // The string table's text of the reply's error code.
    static BorvMsgWidget *ShowErrorMsgBox(QWidget *parent, const Json::Value &reply);
    // "{0}" and "{1}" in text open and close a link to url.
    static BorvMsgWidget *ShowMsgLinkBox(QWidget *parent, const QString &text, const QString &url);
    // Null for a type outside the table.
    static BorvMsgWidget *ShowMsgBox(QWidget *parent, MSG_TYPE type);

    // parent is not the Qt parent (a box is a child of the main dialog like every window): it
    // decides which window the box is modal over and when the box goes away.
    explicit BorvMsgWidget(QWidget *parent);
    ~BorvMsgWidget() override;

    void SetParam(BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons, const QString &text,
                  SCREEN_MASK_PRIORITY priority);
    void SetBtnType(BORV_BOTTOM_BTN_TYPE buttons);
    void SetIconType(BORV_ICON_TYPE icon);
    void SetMsgText(const QString &text);
    // Applies icon and button set and refits the size; call it after AddCustomWidget.
    void UpdateUI();
    // Several widgets may share a position; the most recently added shows first.
    void AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position);
    // Null when the current set has no such button.
    BorvBaseButton *GetButton(MSG_BUTTON_ID id) const;
    QLabel *GetMsgLabel() const;
    QWidget *GetIconWidget() const;
    QWidget *GetButtonArea() const;
    void SetCustomData(QVariant data);
    QVariant GetCustomData() const;
    SCREEN_MASK_PRIORITY GetScreenMaskPriority() const;
    BORV_BOTTOM_BTN_TYPE GetBtnType() const;
    BORV_ICON_TYPE GetIconType() const;
    void RetranslateUi();

signals:
    void SigOkClicked();
    void SigYesClicked();
    void SigNoClicked();
    void SigSaveClicked();
    void SigCancelClicked();
    void SigContinueClicked();
    void SigStopTryingClicked();
    void SigMsgLinkClick(QString link);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void InitMainArea();
    void InitBtnArea();
    void UpdateLayout();
    void SetButton();
    void SetButtonText();
    void AdjustTextWidth();
    void AdjustTextHeight();

    class Private;
    std::unique_ptr<Private> d;
};
