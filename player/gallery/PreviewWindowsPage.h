#pragma once
// The gallery page of the preview windows: a patrol preview with its tour button stopped and
// touring, a camera preview whose camera record could not be read (the disconnected mask), and an
// alert preview's title. Nothing plays: the windows are drawn without a server.

class QWidget;

QWidget *MakePreviewWindowsPage();
