#pragma once
// Gallery samples of the desktop tutorial (a sample screen at a chosen step) and of the desktop
// lock panel on a dimmed desktop.

class QWidget;

namespace DesktopGalleryTutorial {
QWidget *TutorialScreen(QWidget *parent, int step);
QWidget *LockScreen(QWidget *parent);
}  // namespace DesktopGalleryTutorial
