#pragma once
// The question before export tasks are removed from the list: whether their exported files are
// deleted too ("Delete all exported files", chosen at start) or kept. OK reports the choice
// (SigDeleteOption: 1 delete, 0 keep) and closes; Cancel and the header's close button only
// close. The box deletes itself when closed; the caller opens it modal over its window.
// GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvRadioButton;
class BorvWrapLabel;

class RecExportDeleteMsgBox : public BorvWindow
{
    Q_OBJECT
public:
    RecExportDeleteMsgBox();

    BorvRadioButton *GetDeleteRadio() const { return m_deleteFiles; }
    BorvRadioButton *GetKeepRadio() const { return m_keepFiles; }

signals:
    void SigDeleteOption(int blDeleteFile);

public slots:
    void SlotDeleteConfirmed();

private:
    BorvWrapLabel *m_text = nullptr;
    BorvRadioButton *m_deleteFiles = nullptr;
    BorvRadioButton *m_keepFiles = nullptr;
};
