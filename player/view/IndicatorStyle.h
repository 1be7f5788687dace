#pragma once
// What the cell indicators share: drawing themselves through the application style sheet (the
// pictures are keyed by class name and properties) and re-polishing after a property change so
// that the style sheet picks the new picture. GUI thread only.

class QWidget;

namespace IndicatorStyle {

// Draws the widget's style-sheet background (QStyle::PE_Widget).
void PaintStyled(QWidget *widget);
// unpolish, polish, update; nothing for a widget not polished yet, and for a hidden one all
// that when it is next shown.
void Repolish(QWidget *widget);

}  // namespace IndicatorStyle
