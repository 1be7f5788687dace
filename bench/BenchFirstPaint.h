#pragma once
// Waiting for a widget's first paint in a benchmark: a filter that notes the first paint event,
// a loop that runs the event loop until a condition holds, timing each GUI-thread step alone
// (the idle turns and the sleeps between them are not work), and a click's answer to the paint
// it causes. Beside them the reference the window benchmarks share: a bare form of as many
// labels, combo boxes, line edits and buttons as the page measured, in a bare window opened to
// its first paint. GUI thread only.

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <algorithm>

#include <time.h>

#include "widget/window/BorvBaseWindow.h"

// Notes the first paint of the widgets it is installed on.
class FirstPaintFilter : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The calling thread's CPU time in milliseconds: a step's own work, whatever else the machine runs.
inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs the event loop until `done`; each processEvents call is one step. Returns false on a
// 10 s time-out. *longestCpuMs, when given, is the most CPU time one step took.
template <typename Done>
bool RunSteps(Done done, double *longestMs, double *totalMs, double *longestCpuMs = nullptr)
{
    QElapsedTimer limit;
    limit.start();
    *longestMs = 0;
    *totalMs = 0;
    if (longestCpuMs)
        *longestCpuMs = 0;
    while (!done()) {
        if (limit.elapsed() > 10000)
            return false;
        QElapsedTimer step;
        step.start();
        const double cpuStart = ThreadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (longestCpuMs)
            *longestCpuMs = std::max(*longestCpuMs, ThreadCpuMs() - cpuStart);
        const double ms = step.nsecsElapsed() / 1e6;
        if (ms > 0.05) {
            *longestMs = std::max(*longestMs, ms);
            *totalMs += ms;
        }
        QThread::usleep(200);
    }
    return true;
}

// What a page holds, counted on a built one, for the bare form.
struct FieldCounts
{
    int labels = 0;
    int combos = 0;
    int edits = 0;
    int buttons = 0;
};

inline FieldCounts CountFields(QWidget *page)
{
    FieldCounts counts;
    counts.labels = page->findChildren<QLabel *>().size();
    counts.combos = page->findChildren<QComboBox *>().size();
    // An editable combo box holds a line edit of its own: counted as the combo box only.
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QComboBox *>(edit->parentWidget()))
            ++counts.edits;
    }
    counts.buttons = page->findChildren<QAbstractButton *>().size();
    return counts;
}

// A bare form of as many labels, combo boxes, line edits and buttons as fields counts: a row per
// label, beside it a combo box while there are any, then a line edit; the buttons below.
// *firstEdit, when given and still null, takes its first line edit.
inline QWidget *BareForm(const FieldCounts &fields, QLineEdit **firstEdit = nullptr)
{
    auto *form = new QWidget;
    auto *layout = new QFormLayout(form);
    const int rows = std::max({fields.labels, fields.combos + fields.edits, 1});
    int combos = fields.combos;
    int edits = fields.edits;
    for (int row = 0; row < rows; ++row) {
        QWidget *field = nullptr;
        if (combos > 0) {
            --combos;
            field = new QComboBox(form);
        } else if (edits > 0) {
            --edits;
            auto *edit = new QLineEdit(form);
            if (firstEdit && !*firstEdit)
                *firstEdit = edit;
            field = edit;
        }
        if (row < fields.labels)
            layout->addRow(new QLabel(QStringLiteral("Field %1:").arg(row), form), field);
        else if (field)
            layout->addRow(field);
    }
    for (int b = 0; b < fields.buttons; ++b)
        layout->addRow(new QPushButton(QStringLiteral("Button %1").arg(b), form));
    return form;
}

// The click, then event-loop turns until the widget watchedAfter() names after the click has
// painted (none: at once), and three idle turns: the longest GUI-thread step, in CPU time.
template <typename Click, typename Watched>
double AnswerToPaint(Click click, Watched watchedAfter)
{
    FirstPaintFilter painted;
    const double start = ThreadCpuMs();
    click();
    double longest = ThreadCpuMs() - start;
    QWidget *watched = watchedAfter();
    if (watched)
        watched->installEventFilter(&painted);
    else
        painted.painted = true;
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps([&painted] { return painted.painted; }, &wall, &total, &cpu);
    longest = std::max(longest, cpu);
    int idle = 0;
    RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
    longest = std::max(longest, cpu);
    if (watched)
        watched->removeEventFilter(&painted);
    return longest;
}

// What one opening's longest GUI-thread step took: in time, and in the thread's CPU time; and,
// where the caller sums them, the CPU time of all its steps (its GUI-thread work).
struct LongestStep
{
    double ms = 0;
    double cpuMs = 0;
    double workMs = 0;
};

// Steps of the event loop until none has done anything (a step over 0.05 ms) for quietMs, for
// limitMs at most: the longest step in time and in CPU time, and the CPU time of all (workMs).
inline LongestStep RunUntilQuiet(double quietMs, qint64 limitMs)
{
    LongestStep longest;
    QElapsedTimer limit;
    limit.start();
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.nsecsElapsed() / 1e6 < quietMs && limit.elapsed() < limitMs) {
        QElapsedTimer step;
        step.start();
        const double cpuStart = ThreadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double cpuMs = ThreadCpuMs() - cpuStart;
        const double ms = step.nsecsElapsed() / 1e6;
        longest.workMs += cpuMs;
        if (ms > 0.05) {
            longest.ms = std::max(longest.ms, ms);
            longest.cpuMs = std::max(longest.cpuMs, cpuMs);
            quiet.restart();
        }
        QThread::usleep(200);
    }
    return longest;
}

// Opens a bare BorvBaseWindow with a form of fields to its first paint; the milliseconds it took
// (*timedOut on a 10 s time-out), and in *longest, when given, its longest GUI-thread step (the
// building and showing, or one turn of the event loop after it). The window is gone when it
// returns.
inline double OpenBareFormWindow(const FieldCounts &fields, bool *timedOut, LongestStep *longest = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    auto *window = new BorvBaseWindow;
    QWidget *form = BareForm(fields);
    window->AddContent(form);
    FirstPaintFilter filter;
    form->installEventFilter(&filter);
    window->resize(800, 600);
    window->show();
    const double shownMs = timer.nsecsElapsed() / 1e6;
    const double shownCpuMs = ThreadCpuMs() - cpuStart;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    *timedOut = !RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (longest) {
        longest->ms = std::max(shownMs, longestMs);
        longest->cpuMs = std::max(shownCpuMs, longestCpuMs);
        longest->workMs = ThreadCpuMs() - cpuStart;
    }
    form->removeEventFilter(&filter);
    delete window;
    return ms;
}
