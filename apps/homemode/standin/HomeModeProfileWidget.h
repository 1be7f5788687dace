#pragma once
// PLACEHOLDER: the "Settings" tab of the home-mode app (the home-mode profile: action rules,
// stream, notification, recording and general settings) until its own page is built. It says so
// in words, "Settings is not available in this version.", never a blank page; it holds no
// settings, so it is always clean and Save and Reset have nothing to do on it. GUI thread only.

#include <QWidget>

#include "widget/BorvRevertable.h"
#include "widget/BorvSavable.h"

class BorvBottomBar;
class QLabel;

class HomeModeProfileWidget : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    explicit HomeModeProfileWidget(QWidget *parent);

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
