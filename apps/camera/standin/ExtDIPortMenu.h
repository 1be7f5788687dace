#pragma once
// STAND-IN: the ports of an I/O module used as the camera's inputs on the external digital input
// page (editor 188), a check-box menu behind a trigger button, with the members the I/O module
// commands use. The I/O tab's ExtDIPortMenu replaces it with the same members. Port n is bit n
// of a mask. GUI thread only.

#include <QList>
#include <QStringList>
#include <QWidget>

class BorvTriggerButton;
class QAction;
class QMenu;

class ExtDIPortMenu : public QWidget
{
    Q_OBJECT
public:
    explicit ExtDIPortMenu(QWidget *parent = nullptr);

    // Rebuilds the menu from the port names, none checked.
    void SetMenu(const QStringList &ports);
    // Checks the ports whose bits are set and updates the button text.
    void Import(int mask);
    int Export() const;
    void CommitChange();
    bool IsDirty() const { return Export() != m_committed; }

    void EnableTriggerButton();
    void DisableTriggerButton();
    void SetTriggerButtonText(const QString &text);
    BorvTriggerButton *GetTriggerButton() const { return m_button; }
    QStringList GetPorts() const;

public slots:
    // Checks every port; the button shows the all-ports text.
    void SlotCheckAllExtDI();

private:
    void UpdateButtonText();

    BorvTriggerButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_actions;
    int m_committed = 0;
};
