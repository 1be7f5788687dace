#pragma once
// The gallery page of the player cells: the info bar in both colour schemes with an elided title
// and side widgets, and every mask kind of a player at the medium and small size on the grey and
// the black background.

class QWidget;

QWidget *MakePlayerCellsPage();
