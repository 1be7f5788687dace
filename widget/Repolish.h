#pragma once
// Styling a widget again after a change of a property that its style sheet rules read (the way
// a look changes in the kit: setProperty, then this). A widget never polished yet is left as it
// is: its first polish reads the property then, and would throw away a polish made before it
// (the style drops what it worked out for a widget it meets before its first polish), so that
// such a widget was styled twice. GUI thread only.

class QWidget;

// Unpolishes and polishes widget with its style when it has been polished, then asks for a
// repaint; nothing for a widget not polished yet. A hidden widget of a shown window keeps its
// look until it is next shown or drawn, and is styled then, once, however many changes came
// meanwhile: a window's hidden pages and rows (an editor's import sets dozens of them) cost
// nothing until seen.
void RepolishIfPolished(QWidget *widget);
