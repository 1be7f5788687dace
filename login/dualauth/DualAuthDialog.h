#pragma once
// The dual-authentication panel in a window-modal Qt dialog over the login window, its title
// also shown inside it. Closing the dialog in any way cancels like the panel's Cancel (the
// default profile goes on); a loading mask covers it while the choice is on its way. Deletes
// itself when closed. GUI thread only.

#include <QDialog>

class BorvLoadingMask;
class QLabel;
class DualAuthInitHelper;
class DualAuthPanel;

class DualAuthDialog : public QDialog
{
    Q_OBJECT
public:
    DualAuthDialog(QWidget *parent, DualAuthInitHelper *helper);
    ~DualAuthDialog() override;

    DualAuthPanel *GetPanel() const { return m_panel; }
    BorvLoadingMask *GetMask() const { return m_mask; }
    QLabel *GetTitleLabel() const { return m_title; }

private:
    QLabel *m_title = nullptr;
    DualAuthPanel *m_panel = nullptr;
    BorvLoadingMask *m_mask = nullptr;
};
