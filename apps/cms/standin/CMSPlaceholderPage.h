#pragma once
// STAND-IN: a tab page of the central-management window that is not built yet (the camera
// migration list): a centred notice that the page is not available yet. It is replaced by its own
// page as the camera migration issue lands, which the window then builds in its place. GUI
// thread only.

#include <QWidget>

class QLabel;

class CMSPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    // name: the page's object name, for the tests and the gallery.
    CMSPlaceholderPage(QWidget *parent, const QString &name);

    void RetranslateUi();

private:
    QLabel *m_label = nullptr;
};
