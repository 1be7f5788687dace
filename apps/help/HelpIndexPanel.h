#pragma once
// The help's contents panel beside the page view: a "Contents" header with a collapse button,
// the index tree (HelpIndexTreeWidget) and a drag handle on its right edge (200 to 360 px wide).
// Collapsing animates the panel down to its header button (39 px) in 200 ms and back. GUI thread
// only.

#include <QVariant>
#include <QWidget>

#include "apps/help/HelpDefs.h"

class BorvBaseButton;
class BorvElideLabel;
class BorvResizeRegion;
class HelpIndexTreeWidget;
class QTimeLine;

class HelpIndexPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinDragWidth = 200;
    static constexpr int kMaxDragWidth = 360;
    static constexpr int kCollapsedWidth = 39;

    explicit HelpIndexPanel(QWidget *parent = nullptr);

    void SetMode(HELP_VIEW_MODE mode);
    HELP_VIEW_MODE GetMode() const { return m_mode; }
    void SetupIndexTree(const QList<QVariant> &nodes);
    void SetSelectedById(const QString &id);
    // The id of the entry selected (the page shown); empty when none is.
    QString GetSelectedId() const;
    QString GetTextFromId(const QString &id) const;
    QVariantMap GetDataFromId(const QString &id) const;

    HelpIndexTreeWidget *GetTree() const { return m_tree; }
    BorvBaseButton *GetCollapseButton() const { return m_collapse; }
    bool IsCollapsed() const { return m_collapsed; }

signals:
    void SigItemClicked(QVariantMap node);

public slots:
    void SlotSetGeometry(QRect rect);
    void SlotCollapsePanel(bool blCollapse);
    void SlotSetWidth(qreal value);
    void SlotUpdateVisible();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    HELP_VIEW_MODE m_mode = HELP_VIEW_MODE_HOWTO;
    bool m_collapsed = false;
    int m_expandedWidth = 240;
    int m_startWidth = 240;
    QWidget *m_underline = nullptr;
    QWidget *m_filler = nullptr;
    BorvElideLabel *m_title = nullptr;
    BorvBaseButton *m_collapse = nullptr;
    HelpIndexTreeWidget *m_tree = nullptr;
    BorvResizeRegion *m_resize = nullptr;
    QTimeLine *m_animation = nullptr;
};
