#pragma once
// Ties panels into an accordion: at most one of them is expanded at a time. Expanding a panel
// by its title collapses the others (animated). The group owns nothing; destroy it together with
// the panels' owner. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>

class BorvPanel;

class BorvPanelGroup : public QObject
{
    Q_OBJECT
public:
    explicit BorvPanelGroup(QObject *parent = nullptr);

    // A panel added expanded while another is expanded is collapsed at once.
    void AddPanel(BorvPanel *panel);
    BorvPanel *GetExpandedPanel() const;

private slots:
    void SlotPanelCollapsed();

private:
    // Weak: a panel deleted before the group simply drops out.
    QPointer<BorvPanel> m_expanded;
    QList<QPointer<BorvPanel>> m_panels;
};
