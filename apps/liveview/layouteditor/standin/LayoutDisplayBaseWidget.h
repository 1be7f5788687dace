#pragma once
// Stand-in: the display widgets of the layout form, least form. Replaced by the display base
// with its channel elements and by the grid (with drag and drop), customise, sequence and
// camera-group displays of the layout display issues; until then one read-only widget serves
// every place the form shows a layout: it draws, from the form's state, the cells of the layout
// type (or the customised cells) with the name of the channel placed in each, the entries of a
// sequence or alert layout in their order, or the chosen camera group with its cameras. It
// takes no drops and changes nothing, so a customised arrangement is never changed either.
// GUI thread only.

#include <QByteArray>
#include <QWidget>

class LayoutForm;

class LayoutDisplayBaseWidget : public QWidget
{
    Q_OBJECT
public:
    // Which display of the form it stands for.
    enum ROLE : int
    {
        ROLE_GRID = 0,
        ROLE_SEQUENCE = 1,
        ROLE_CAM_GROUP = 2,
        ROLE_CUSTOMIZE = 3,
    };

    LayoutDisplayBaseWidget(LayoutForm *form, QWidget *parent, ROLE role);

    // The current layout type with no source placed (after a type change).
    virtual void SetEmptyLayout();
    // Draws the form's state again.
    virtual void UpdateLayoutAndText();
    void SetDragScopeId(const QByteArray &scopeId) { m_DragScopeId = scopeId; }
    QByteArray GetDragScopeId() const { return m_DragScopeId; }
    ROLE GetRole() const { return m_Role; }
    LayoutForm *GetLayoutForm() const { return m_pLayoutForm; }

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

    LayoutForm *m_pLayoutForm;
    ROLE m_Role;
    QByteArray m_DragScopeId;
};
