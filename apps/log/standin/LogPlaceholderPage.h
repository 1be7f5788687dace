#pragma once
// STAND-IN: an empty page of the log centre window with the page's help topic, for the tabs
// that land later: the event log ("Log centre event log: ..."), the rules ("Log centre rules:
// ...") and the archive settings and log sending ("Log centre settings: ..."), which replace it
// with their own pages. It loads nothing and never masks. GUI thread only.

#include <QString>
#include <QWidget>

#include "widget/BorvHelpIndexable.h"

class LogPlaceholderPage : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    LogPlaceholderPage(QWidget *parent, const QString &helpTopic);

    QString GetHelpIndex() override;

signals:
    void SigMaskAll();
    void SigUnmaskAll();

private:
    QString m_topic;
};
