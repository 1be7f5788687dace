#pragma once
// The address field of the login panel: a LoginLineEditWidget ("HostEditWidget") followed by a
// divider and a search button that asks for the server selection (SigSearchCrv). The line
// edit's tooltip is its text, or "Address or Farlink ID" while it is empty. GUI thread only.

#include "login/ui/LoginLineEditWidget.h"

class BorvBaseButton;

class LoginHostEditWidget : public LoginLineEditWidget
{
    Q_OBJECT
public:
    explicit LoginHostEditWidget(QWidget *parent = nullptr);

    BorvBaseButton *SearchButton() const { return m_search; }

signals:
    void SigSearchCrv();

private slots:
    void SetToolTip(const QString &text);

private:
    BorvBaseButton *m_search;
};
