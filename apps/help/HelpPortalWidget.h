#pragma once
// The help window's start page: a large search box with its wide hit panel, two big buttons that
// lead to the tutorial list (SigTutorial) and to the how-to articles (SigHowTo), and a blue bar
// of three links to the maker's web pages, which open in the desktop's browser when clicked.
// A hit clicked goes to the help controller, which opens its page. GUI thread only.

#include <QList>
#include <QWidget>

class BorvFilterTextBar;
class HelpSearchPanel;
class LinkButton;
class PortalButton;

class HelpPortalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HelpPortalWidget(QWidget *parent = nullptr);
    ~HelpPortalWidget() override;

    HelpSearchPanel *GetSearchPanel() const { return m_searchPanel; }
    BorvFilterTextBar *GetSearchBox() const { return m_searchBox; }
    PortalButton *GetTutorialButton() const { return m_scenario; }
    PortalButton *GetHowToButton() const { return m_howTo; }
    QList<LinkButton *> GetLinkButtons() const { return m_links; }

signals:
    void SigTutorial();
    void SigHowTo();

public slots:
    void SlotSearch(const QString &strKeyword);
    void SlotFilterFocusIn();

private:
    BorvFilterTextBar *m_searchBox = nullptr;
    HelpSearchPanel *m_searchPanel = nullptr;
    PortalButton *m_scenario = nullptr;
    PortalButton *m_howTo = nullptr;
    QList<LinkButton *> m_links;
};
