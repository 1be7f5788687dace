#pragma once
// The gallery's page of selectors and their small neighbours: the tree combo box closed, open,
// grouped with a folded group and filtered (each pop-up shown in place under its box), the
// taskbar-style button in its states on a dark strip, each kind of unsupported-content label,
// and the dark source and camera row delegates.

class QWidget;

QWidget *SelectorSection(QWidget *parent);
