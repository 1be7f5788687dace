#pragma once
// The gallery page of the fisheye subregion outlines: a ceiling camera's undewarped picture with
// the outlines of a quad view (one selected) and of a panorama, and the single-view mode that
// shows only the visible subregion's outline.

class QWidget;

QWidget *MakeFisheyeOutlinesPage();
