#pragma once
// The gallery's camera application regions: the region overlay over a still picture with an
// area application (normal colour, then triggered) and a line application shown only while
// triggered, and all applications of a camera together.

class QWidget;

QWidget *MakeAcapRegionPage(QWidget *parent);
