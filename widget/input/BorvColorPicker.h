#pragma once
// A grid of colour swatches from a fixed list, one of which is the current choice. A click on a
// swatch makes it the only chosen one and announces the colour (SigColorChanged, before the
// current colour is updated), then asks the holder to close (SigHideMenu); a click on the chosen
// swatch changes nothing but still closes. SlotSelectColor follows a colour typed elsewhere:
// the swatch of that colour (compared in upper case) is checked, any other unchecked, silently.
// A colour list that does not fill the grid exactly leaves the picker empty (logged).
// The revert protocol works on the current colour and keeps swatches and colour in step.
// GUI thread only.

#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

class ColorButton;

class BorvColorPicker : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    BorvColorPicker(QWidget *parent, int itemSize, int spacing, int columns, int rows, bool checkMark,
                    const QStringList &colors);

    QString GetColor() const;
    const QList<ColorButton *> &GetButtons() const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

signals:
    void SigHideMenu();
    void SigColorChanged(const QString &strColorKey);

public slots:
    void SlotSelectColor(const QString &strColor);
    void SlotColorClicked(bool blToggeld);

private:
    void InitUi(bool checkMark, const QStringList &colors);

    QList<ColorButton *> m_buttons;
    QString m_committedColor;
    QString m_currentColor;
    int m_itemSize = 0;
    int m_spacing = 0;
    int m_columns = 0;
    int m_rows = 0;
};
