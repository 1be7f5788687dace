#pragma once
// The gallery's page of the analytics shape editors: the zones of a region task (edited with
// deep-motion labels, viewed as exclusive zones), the intrusion fence (edited with a hovered
// direction hint, viewed lit), the object-size rectangle, the detection-zone editor for zones,
// the object square and the quadrangle, and the fisheye dewarp outlines over a circular picture
// (a quad view with one outline lit, a 360-degree panorama).

class QWidget;

QWidget *MakeVAEditorsPage();
