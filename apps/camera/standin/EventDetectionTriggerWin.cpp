/*
 * Builds a button per event and reports the chosen sub-page before closing.
 */
#include "apps/camera/standin/EventDetectionTriggerWin.h"

#include <QPushButton>
#include <QVBoxLayout>

EventDetectionTriggerWin::EventDetectionTriggerWin(const QList<QPair<QString, int>> &events)
    : BorvBaseWindow(), m_events(events)
{
    // The window deletes itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget *list = new QWidget(GetContent());
    QVBoxLayout *layout = new QVBoxLayout(list);
    for (const QPair<QString, int> &event : events) {
        QPushButton *button = new QPushButton(event.first, list);
        // Copied because the handler runs long after the loop's reference is gone.
        const int tab = event.second;
        connect(button, &QPushButton::clicked, this, [this, tab] {
            emit SigSwitchToTab(tab);
            close();
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    AddContent(list);
}
