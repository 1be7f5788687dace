#pragma once
// STAND-IN: the windows that the task list's Add (and the start hint's "Create"), the
// merge-counting items ("Add", "Manage") and the edit window's unfinished Parameters parts (the
// object-size editor, the parameter adjuster) open until the task add wizard, the task group
// wizard and list and the task parameter page land (VAAddWizard, VAGroupWizard, VAGroupList and
// VAParamPage replace it). A modal window titled by its caller that says in
// words that the page is not available and changes nothing; SigClose(window) when it closes,
// as the edit window's is. Deletes itself when closed. GUI thread only.

#include "widget/BorvWindow.h"

class QLabel;

class VAStandInWindow : public BorvWindow
{
    Q_OBJECT
public:
    VAStandInWindow(QObject *owner, const QString &title);
    ~VAStandInWindow() override;

    QString GetText() const;

signals:
    void SigClose(BorvBaseWindow *window);

private:
    QLabel *m_label = nullptr;
};
