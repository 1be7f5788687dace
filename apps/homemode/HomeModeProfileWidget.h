#pragma once
// The "Settings" tab of the home-mode app: the home-mode profile, what the server changes while
// home mode is on, as five tabs (general, recording, notification, stream profile, action
// rules). Save saves the tab shown; Reset reverts all five. Leaving a tab with changes asks
// first, also from the hint's link. A tab whose part of the profile is switched off (on the
// General tab) has its page covered by a hint that says so, with a link to General; the tab bar
// stays clickable. Each of the five pages is made when its tab is first shown or asked for (a
// page not made holds no change, and what it would save is what the server holds); once made it
// reads the store's record at once. GUI thread only.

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

    // For tests and the gallery: the page, made now when it was not.
    HomeModeProfileGeneral *GetGeneral();
    HomeModeProfileRec *GetRec();
    HomeModeProfileNotify *GetNotify();
    HomeModeProfileStm *GetStream();
    HomeModeProfileActRule *GetActRule();
    // Whether the page of the tab at index has been made.
    bool IsPageBuilt(int index) const;
    // The hint over a page whose part of the profile is off, made now when it was not.
    BorvHintPanel *GetHint();

public slots:
    void SlotUpdateUi(int CrvId);
    void SlotUpdateTabContentEnable();
    void SlotGoToGeneralTab();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceHint();
    // The hint is made when it is first shown or asked for (a profile whose parts are all on
    // never makes it), with the text and shown state given last.
    BorvHintPanel *Hint();
    // The new page given the bottom bar and the store's record.
    template <typename Page>
    QWidget *Built(Page *page);
    template <typename Page>
    Page *PageAt(int index);

    BorvBottomBar *m_bar = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QString m_hintText;
};
