#pragma once
// The confirmation before devices or tasks are deleted whose recorded data may go with them or
// remain: the question and two exclusive choices, remove the data or keep it. It starts on the
// keep choice, so that an OK without a choice keeps the (also the locked) data. "OK" emits
// SigOkClicked(keep) and closes; "Cancel" and the header's close button close without a
// signal. Deletes itself when closed; shown modally over the caller's app window. GUI thread
// only.

#include "widget/window/BorvWindow.h"

class BorvRadioButton;
class QLabel;

class KeepRecordDialog : public BorvWindow
{
    Q_OBJECT
public:
    KeepRecordDialog(const QString &message, const QString &removeText, const QString &keepText);

    BorvRadioButton *GetRemoveChoice() const { return m_remove; }
    BorvRadioButton *GetKeepChoice() const { return m_keep; }
    QLabel *GetMessageLabel() const { return m_message; }

signals:
    void SigOkClicked(bool blKeep);

public slots:
    void SlotMsgBtnOK();

private:
    QLabel *m_message = nullptr;
    BorvRadioButton *m_remove = nullptr;
    BorvRadioButton *m_keep = nullptr;
};
