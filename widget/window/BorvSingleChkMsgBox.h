#pragma once
// A confirmation window with a message and one check box that must be ticked before the
// positive button works (deleting, disabling or unpairing servers). Clicking the check text
// toggles the box like a click on the box itself.
// - CHK_BTNS_CONFIRM: "Yes" (enabled only while ticked) emits SigConfirm, masks the window and
//   shows "Saving..." until the caller closes it; "No" closes.
// - CHK_BTNS_OK: "OK" emits SigOk(checked) and closes; CHK_BTNS_OK_WHEN_CHECKED the same, enabled
//   only while ticked. Any other type behaves like CHK_BTNS_OK.
// Deletes itself when closed. GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvCheckBox;

class BorvSingleChkMsgBox : public BorvWindow
{
    Q_OBJECT
public:
    enum BTN_TYPE : int
    {
        CHK_BTNS_CONFIRM = 0,
        CHK_BTNS_OK = 1,
        CHK_BTNS_OK_WHEN_CHECKED = 2,
    };

    BorvSingleChkMsgBox(const QString &title, const QString &message, const QString &checkText,
                        BTN_TYPE buttons, bool checked);

    BorvCheckBox *GetCheckBox() const;
    QWidget *GetCheckTextLabel() const;

signals:
    void SigConfirm();
    void SigOk(bool blChecked);

private:
    BorvCheckBox *m_checkBox = nullptr;
    QWidget *m_checkText = nullptr;
};
