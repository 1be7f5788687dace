#pragma once
// The quick-action button of an add-on's item widget: one of a plain, a blue and a yellow
// button, chosen by the first operation the add-on offers (SetOps). Exactly one is visible after
// SetOps, or none for the automatic-update switches and unknown operations; an empty list shows
// "Disable", which stops the add-on. A click of the visible one emits SigClicked. Each button is
// made when an operation first needs it (most items only ever show one). GUI thread.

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
    // Each button once made (an operation has needed it), else null.
    BorvBlueButton *GetBlueButton() const { return m_blue; }
    BorvYellowButton *GetYellowButton() const { return m_yellow; }
    BorvButton *GetPlainButton() const { return m_plain; }

signals:
    void SigClicked();

private:
    BorvBlueButton *Blue();
    BorvYellowButton *Yellow();
    BorvButton *Plain();
    // A button just made: hidden, in its place in the column, its click this widget's.
    void AddButton(QPushButton *button);

    BorvBlueButton *m_blue = nullptr;
    BorvYellowButton *m_yellow = nullptr;
    BorvButton *m_plain = nullptr;
};
