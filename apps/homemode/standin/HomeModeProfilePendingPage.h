#pragma once
// PLACEHOLDER: a page of the home-mode profile not built yet (recording, notification, stream
// profile or action rules), until its own page replaces it. It says so in words ("<part> is not
// available in this version."), never a blank page; it holds no settings, so it is always clean
// and Save says that nothing was changed. GUI thread only.

#include <QWidget>

#include "widget/BorvRevertable.h"
#include "widget/BorvSavable.h"

class BorvBottomBar;
class QLabel;

class HomeModeProfilePendingPage : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    HomeModeProfilePendingPage(const QString &part, QWidget *parent);

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void Save() override;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

    QLabel *GetMessage() const { return m_message; }

private:
    BorvBottomBar *m_bar = nullptr;
    QLabel *m_message = nullptr;
};
