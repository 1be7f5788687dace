#pragma once
// The gallery's page of layout containers and dialog boxes: a horizontal flow of chips that
// wraps, field sets in a scroll area with its floating bar and fade masks scrolled to the
// middle, a panel group with one panel expanded, and the
// dialog message box in each of its answerable button sets, drawn in place.

class QWidget;

QWidget *LayoutSection(QWidget *parent);
