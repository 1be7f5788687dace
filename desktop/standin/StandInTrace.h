#pragma once
// Stand-in support: the stand-ins of the layers not built yet append a line here for every call
// they receive, so that the order in which the application shell drives those services can be
// checked. Goes away with the last stand-in. GUI thread only.

#include <QStringList>

class StandInTrace
{
public:
    static void Add(const QString &line) { Lines().append(line); }
    static QStringList Take()
    {
        QStringList lines;
        lines.swap(Lines());
        return lines;
    }
    static QStringList &Lines()
    {
        static QStringList lines;
        return lines;
    }
};
