#pragma once
// The gallery's page of the source panel, filled from the fixture stores of the kit's test
// support: each mode and view (all servers with the source selector, the host's categories in
// the e-map editor with its ports, the timeline with mounts and archiving tasks, camera groups,
// layouts), a filter with no match, the loading veil, the header's server and sort menus shown
// in place, and a drop target listing what a drag from the tree carries. With the environment
// variable VANTORY_GALLERY_SRCTREE_SHOT set, the section alone is saved to that file.

class QWidget;

QWidget *SrcTreeSection(QWidget *parent);
