#pragma once
// STAND-IN: the window that the edit window's unfinished Parameters part (the parameter
// adjuster) opens until it lands. A modal window titled by its caller that says in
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
