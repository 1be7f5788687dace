#pragma once
// Stand-in: the window that the I/O module list's Add, Edit and the empty hint's link open
// until the add wizard and the editor land (IOModuleAddWizard, IOModuleEditor replace it). It
// keeps their contract with the list: a modal window titled "Add" or "Edit" that emits
// SigFinished when it closes (the list then reloads). It says in words that the page is not
// available and changes nothing. Deletes itself when closed. GUI thread only.

#include "widget/BorvWindow.h"

class QLabel;

class IOModuleStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    IOModuleStandInWindow(QObject *owner, const QString &title);
    ~IOModuleStandInWindow() override;

    QString GetText() const;

signals:
    void SigFinished();

private:
    QLabel *m_label = nullptr;
};
