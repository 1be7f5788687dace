#pragma once
// STAND-IN: the archive settings tab (tab 2 of the analytics app window) until the archive
// settings of the task groups' issue land (its real VAArchiveSettingsTab replaces this file). It
// keeps the window's contract (SigMaskAll(bool), SigUnmaskAll, SigClose, SigNoStorage and
// RequestSettings) and is never dirty; it requests nothing and says in words that the page is not
// available. GUI thread only.

#include <QWidget>

#include "widget/BorvRevertable.h"

class QLabel;

class VAArchiveSettingsTab : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit VAArchiveSettingsTab(QWidget *parent);
    ~VAArchiveSettingsTab() override;

    // Loads the settings (here: nothing to load).
    void RequestSettings(bool showMask);
    int GetRequestCount() const { return m_requests; }
    QString GetText() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

signals:
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();
    void SigClose();
    void SigNoStorage();

private:
    QLabel *m_label = nullptr;
    int m_requests = 0;
};
