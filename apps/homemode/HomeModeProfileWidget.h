#pragma once
// The "Settings" tab of the home-mode app: the home-mode profile, what the server changes while
// home mode is on, as five tabs (general, recording, notification, stream profile, action
// rules). Save saves the tab shown; Reset reverts all five. Leaving a tab with changes asks
// first, also from the hint's link. A tab whose part of the profile is switched off (on the
// General tab) has its page covered by a hint that says so, with a link to General; the tab bar
// stays clickable. GUI thread only.

#include "widget/mixin/BorvSavable.h"
#include "widget/tab/BorvTabWidget.h"

class BorvBottomBar;
class BorvHintPanel;
class HomeModeProfileActRule;
class HomeModeProfileGeneral;
class HomeModeProfileNotify;
class HomeModeProfileRec;
class HomeModeProfileStm;

class HomeModeProfileWidget : public BorvTabWidget, public BorvSavable
{
    Q_OBJECT
public:
    explicit HomeModeProfileWidget(QWidget *parent);

    void SetBottomBar(BorvBottomBar *bar);
    void Save() override;
    void SetHintPanelVisibility(bool visible, const QString &text);

    // For tests and the gallery.
    HomeModeProfileGeneral *GetGeneral() const { return m_general; }
    HomeModeProfileRec *GetRec() const { return m_rec; }
    HomeModeProfileNotify *GetNotify() const { return m_notify; }
    HomeModeProfileStm *GetStream() const { return m_stream; }
    HomeModeProfileActRule *GetActRule() const { return m_actRule; }
    BorvHintPanel *GetHint() const { return m_hint; }

public slots:
    void SlotUpdateUi(int CrvId);
    void SlotUpdateTabContentEnable();
    void SlotGoToGeneralTab();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceHint();
    HomeModeProfileGeneral *m_general = nullptr;
    HomeModeProfileRec *m_rec = nullptr;
    HomeModeProfileNotify *m_notify = nullptr;
    HomeModeProfileStm *m_stream = nullptr;
    HomeModeProfileActRule *m_actRule = nullptr;
    QList<QWidget *> m_pages;
    BorvHintPanel *m_hint = nullptr;
};
