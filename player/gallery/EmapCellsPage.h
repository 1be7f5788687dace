#pragma once
// The gallery page of the e-map and analytics task cells: an e-map cell in the middle of a walk
// (back and next buttons shown) with items in every status kind, one selected and one alerting;
// an e-map viewer cell whose map has no image;
// analytics task cells with the task running and stopped; the traversal buttons' images in
// their three states; and the e-map items of every kind in every state at both sizes.

class QWidget;

QWidget *MakeEmapCellsPage();
