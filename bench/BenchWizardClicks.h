#pragma once
// The add-wizard benchmarks' clicks (bench_LumenboxAddWizard, bench_TransAddWizard): the longest
// GUI-thread step of each kind of click and its counters, and the same clicks on the bare
// reference, a BorvBaseWindow holding a QStackedWidget of three bare forms with as many labels,
// combo boxes, line edits and buttons as the wizard's pages. GUI thread only.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "widget/window/BorvBaseWindow.h"

// The longest step of each kind of click over a benchmark's rounds; refuses: the wizard's clicks
// hold a refused Next (counted and reported as refuse_ms).
struct WizardClicks
{
    bool refuses = false;
    double open = 0;
    double type = 0;
    double next = 0;
    double refuse = 0;
    double back = 0;

    void Report(benchmark::State &state) const
    {
        state.counters["step_ms"] = std::max({open, type, next, refuses ? refuse : 0.0, back});
        if (refuses)
            state.counters["refuse_ms"] = refuse;
        state.counters["open_ms"] = open;
        state.counters["type_ms"] = type;
        state.counters["next_ms"] = next;
        state.counters["back_ms"] = back;
    }
};

// The bare reference of a wizard: a BorvBaseWindow holding a QStackedWidget of a bare form per
// page (Next and Back a page switch) and, with a status line, a label below it; edit is the
// forms' first line edit.
struct BareWizard
{
    BorvBaseWindow *window = nullptr;
    QStackedWidget *stack = nullptr;
    QLabel *status = nullptr;
    QLineEdit *edit = nullptr;

    void Show(const FieldCounts *pages, int count, bool withStatus)
    {
        window = new BorvBaseWindow;
        stack = new QStackedWidget;
        for (int page = 0; page < count; ++page)
            stack->addWidget(BareForm(pages[page], &edit));
        window->GetContentLayout()->addWidget(stack);
        if (withStatus) {
            status = new QLabel;
            window->GetContentLayout()->addWidget(status);
        }
        window->resize(800, 600);
        window->show();
    }
};

// The bare reference's rounds: opened to its first page's paint, the two texts typed into its
// first line edit, Next, with a refusal its text in the status line and the focus moved to the
// edit, Next, Back to the second page; the medians of the openings as the figure "wizard/bare".
// pages: the three pages' fields.
inline void RunBareWizardClicks(benchmark::State &state, const FieldCounts *pages, const QString &first,
                                const QString &second, const QString &refusal)
{
    WizardClicks clicks;
    clicks.refuses = !refusal.isEmpty();
    std::vector<double> opened;
    for (auto _ : state) {
        BareWizard bare;
        QElapsedTimer timer;
        timer.start();
        clicks.open =
            std::max(clicks.open, AnswerToPaint([&] { bare.Show(pages, 3, clicks.refuses); },
                                                [&]() -> QWidget * { return bare.stack->widget(0); }));
        opened.push_back(timer.nsecsElapsed() / 1e6);
        if (bare.edit) {
            clicks.type = std::max(clicks.type, AnswerToPaint([&] { bare.edit->setText(first); },
                                                              [&]() -> QWidget * { return bare.edit; }));
            clicks.type = std::max(clicks.type, AnswerToPaint([&] { bare.edit->setText(second); },
                                                              [&]() -> QWidget * { return bare.edit; }));
        }
        clicks.next =
            std::max(clicks.next, AnswerToPaint([&] { bare.stack->setCurrentIndex(1); },
                                                [&]() -> QWidget * { return bare.stack->widget(1); }));
        if (clicks.refuses) {
            clicks.refuse = std::max(clicks.refuse, AnswerToPaint(
                                                        [&] {
                                                            bare.status->setText(refusal);
                                                            if (bare.edit)
                                                                bare.edit->setFocus();
                                                        },
                                                        [&]() -> QWidget * { return bare.status; }));
        }
        clicks.next =
            std::max(clicks.next, AnswerToPaint([&] { bare.stack->setCurrentIndex(2); },
                                                [&]() -> QWidget * { return bare.stack->widget(2); }));
        clicks.back =
            std::max(clicks.back, AnswerToPaint([&] { bare.stack->setCurrentIndex(1); },
                                                [&]() -> QWidget * { return bare.stack->widget(1); }));
        delete bare.window;
        QCoreApplication::processEvents();
    }
    clicks.Report(state);
    BenchRatioReporter::SetFigure("wizard/bare", BenchRatioReporter::Median(opened));
}
