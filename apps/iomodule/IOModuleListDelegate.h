#pragma once
// Paints one row of the I/O module list as a card: the module icon by status (the loading
// animation while it activates or stops), the name with its status on the title line, the
// address and port below, the port count and the owner server on the right and, when the row is
// open, the model line above a table of the ports (name, type, and "Active" or "Inactive" in
// colour). Every row shows the expand button, also one without ports.
//
// It reads only the row's roles (IOMODULE_ITEM_ROLE) and stores nothing; never the password.
// Its texts come from IOModuleRules and the heights from the skin at each paint, so that tests
// and the gallery see what a row draws. GUI thread only.

#include "apps/iomodule/IOModuleRules.h"
#include "widget/itemview/BorvListDelegate.h"

class IOModuleListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    explicit IOModuleListDelegate(QObject *parent);

    // The skin's heights of the row's parts.
    static IOModuleRules::Heights SkinHeights();
    // The title parts of a row, and the colour of a text kind.
    static IOModuleRules::TitleParts TitlePartsOf(const QModelIndex &index);
    static QColor ColourOf(IOModuleRules::TEXT_KIND kind);
    // The port table's lines of a row.
    static QList<IOModuleRules::PortRow> TableContentOf(const QModelIndex &index);
    // The status cell of a port line, in the skin's active or inactive colour.
    static QString StatusCellOf(bool active);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void DrawExpBasic(QPainter *painter, const QRect &area, int top, const QModelIndex &index) const;
    void DrawExpIOTable(QPainter *painter, const QRect &area, int top, const QModelIndex &index) const;
};
