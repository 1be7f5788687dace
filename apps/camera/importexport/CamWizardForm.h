#pragma once
// The two-row form of the import and export wizards' first pages: label and field per row in a
// grid whose three columns stretch 150 : 250 : 250, spacing 4, no margins; the row below the form
// takes the remaining height. Returns the content widget holding it.

#include <QList>
#include <QPair>

class QLabel;
class QWidget;

QWidget *MakeCamWizardForm(QWidget *parent, const QList<QPair<QLabel *, QWidget *>> &rows);
