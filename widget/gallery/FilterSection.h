#pragma once
// The gallery's filter widgets: a list app's filter panel open under its button with an invalid
// ticked row that "OK" refused, and the device check list alone (sorted by name, one device
// unticked) and disabled.

class QWidget;

QWidget *FilterSection(QWidget *parent);
