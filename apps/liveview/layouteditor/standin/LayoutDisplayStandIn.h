#pragma once
// Stand-in: the sequence, camera-group and customise displays of the layout form, least form.
// Replaced by the sequence display, the camera-group display and the customise grid of the
// layout display issues (each a LayoutDisplayBaseWidget); until then one read-only widget serves
// those three places: it draws, from the form's state, the entries of a sequence or alert layout
// in their order, the chosen camera group with its cameras, or the cells of the layout type (or
// the customised cells) with the name of the channel placed in each. It takes no drops and
// changes nothing, so a customised arrangement is never changed either. GUI thread only.

#include <QByteArray>

#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"

class LayoutDisplayStandIn : public LayoutDisplayBaseWidget
{
    Q_OBJECT
public:
    // Which display of the form it stands for.
    enum ROLE : int
    {
        ROLE_SEQUENCE = 1,
        ROLE_CAM_GROUP = 2,
        ROLE_CUSTOMIZE = 3,
    };

    LayoutDisplayStandIn(LayoutForm *form, QWidget *parent, ROLE role);

    // The current layout type with no source placed (after a type change).
    void SetEmptyLayout() override;
    // Draws the form's state again.
    void UpdateLayoutAndText() override;
    void SetDragScopeId(const QByteArray &scopeId) { m_DragScopeId = scopeId; }
    QByteArray GetDragScopeId() const { return m_DragScopeId; }
    ROLE GetRole() const { return m_Role; }

    // The customise window's side.
    void SetLayout();
    bool IsCustomLayoutChanged() const { return false; }
    void UpdateCustomLayoutAndText();

    // The texts drawn, in drawing order (cells by location, entries by position), for tests and
    // the gallery.
    QStringList GetShownTexts() const;

public slots:
    void SlotCustomLayoutOK();
    void SlotCustomLayoutReset();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintGrid(class QPainter &painter);
    void PaintList(class QPainter &painter, const QString &title, const QStringList &rows);

    ROLE m_Role;
    QByteArray m_DragScopeId;
};
