#pragma once
// The quick-action button of an add-on's item widget: one of a plain, a blue and a yellow
// button, chosen by the first operation the add-on offers (SetOps). Exactly one is visible after
// SetOps, or none for the automatic-update switches and unknown operations; an empty list shows
// "Disable", which stops the add-on. A click of the visible one emits SigClicked. GUI thread.

#include <QList>
#include <QWidget>

#include "apps/appcenter/AppCntrTag.h"

class BorvBlueButton;
class BorvButton;
class BorvYellowButton;
class QPushButton;

class AppCntrItemWidgetBtn : public QWidget
{
    Q_OBJECT
public:
    explicit AppCntrItemWidgetBtn(QWidget *parent = nullptr);

    // Shows the button of ops' first operation and returns the operation it runs.
    APPLICATION_OPERATION SetOps(QList<APPLICATION_OPERATION> ops);
    // The visible button, or null.
    QPushButton *GetShownButton() const;
    BorvBlueButton *GetBlueButton() const { return m_blue; }
    BorvYellowButton *GetYellowButton() const { return m_yellow; }
    BorvButton *GetPlainButton() const { return m_plain; }

signals:
    void SigClicked();

private:
    BorvBlueButton *m_blue = nullptr;
    BorvYellowButton *m_yellow = nullptr;
    BorvButton *m_plain = nullptr;
};
