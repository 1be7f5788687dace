#pragma once
// Gallery section of the table panels: a panel never shown (no rows), filled panels stacked in a
// panel list, and a panel whose title and content lists differ in length (no rows, no title).

class QWidget;

QWidget *TablePanelSection(QWidget *parent);
