#pragma once
// The gallery page of the cell indicators: the alert mark (blue, red, blinked off) and the pause
// and joystick marks at both sizes, the audio mark and every record state, the bit-rate reading,
// the time label at several play rates, and a cell with its alert frame, each on the grey and the
// black player background.

class QWidget;

QWidget *MakeCellIndicatorsPage();
