#pragma once
// FAKE until the I/O tab's ExtDIPortMenu lands (it then takes editor 188 and this goes): the
// ports of an I/O module as the I/O module commands see them, through ExtDIPortMenuIf, checkable
// actions behind a trigger button, port n being bit n of a mask, their state open to tests. GUI
// thread only.

#include <QList>
#include <QStringList>
#include <QWidget>

#include "apps/camera/ExtDIPortMenuIf.h"

class BorvTriggerButton;
class QAction;
class QMenu;

class FakeExtDIPortMenu : public QWidget, public ExtDIPortMenuIf
{
    Q_OBJECT
    Q_INTERFACES(ExtDIPortMenuIf)
public:
    explicit FakeExtDIPortMenu(QWidget *parent = nullptr);

    void SetMenu(const QStringList &ports) override;
    void Import(int mask) override;
    void SlotCheckAllExtDI() override;
    void CommitChange() override;
    void EnableTriggerButton() override;
    void DisableTriggerButton() override;
    void SetTriggerButtonText(const QString &text) override;

    int Export() const;
    bool IsDirty() const { return Export() != m_committed; }
    BorvTriggerButton *GetTriggerButton() const { return m_button; }
    QStringList GetPorts() const;

private:
    void UpdateButtonText();

    BorvTriggerButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_actions;
    int m_committed = 0;
};
