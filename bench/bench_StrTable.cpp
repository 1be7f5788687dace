// String table and retranslation: text lookups by id and by key (with and without placeholders
// filled by the caller), and a full retranslation of a window of 200 labels after the UI language
// changed, from the language-change signal down to every label.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTranslator>
#include <QWidget>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "strings/BorvHasStringId.h"
#include "strings/BorvRetranslateAllChildren.h"
#include "strings/StrTable.h"

namespace {

QTranslator *g_english = nullptr;

// A second UI language held in memory: every catalogue text with a marker in front, so that a
// switch between it and English changes the text of every label.
class MarkedTranslator : public QTranslator
{
public:
    MarkedTranslator()
    {
        // Without a translator the table gives each id's key, the source text it hands over.
        m_keys.reserve(StrTable::kStringCount);  // the map's views point into these strings
        QCoreApplication::removeTranslator(g_english);
        for (int id = 0; id < StrTable::kStringCount; ++id) {
            m_keys.push_back(StrTable::LoadStr(id).toStdString());
        }
        QCoreApplication::installTranslator(g_english);
        for (int id = 0; id < StrTable::kStringCount; ++id) {
            m_texts.emplace(m_keys[id], QStringLiteral("~ ") + StrTable::LoadStr(id));
        }
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "global") != 0 || !source) {
            return QString();
        }
        const auto found = m_texts.find(std::string_view(source));
        return found == m_texts.end() ? QString() : found->second;
    }

private:
    std::vector<std::string> m_keys;  // owns the text the map's views point to
    std::unordered_map<std::string_view, QString> m_texts;
};

// Texts as widgets ask for them: the id path used by nearly every widget.
void BM_LoadStrById(benchmark::State &state, int id)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrTable::LoadStr(id));
    }
}
BENCHMARK_CAPTURE(BM_LoadStrById, plain_short, int(StrTable::action_rule_access_denied));
BENCHMARK_CAPTURE(BM_LoadStrById, escapes_markup, int(StrTable::options_video_scaling_hint));
BENCHMARK_CAPTURE(BM_LoadStrById, longest_text, int(StrTable::youtube_live_youtube_settings_desc));
BENCHMARK_CAPTURE(BM_LoadStrById, out_of_range, int(StrTable::kStringCount));

// Every id of the table in turn: the mean cost over the real mix of texts.
void BM_LoadStrEveryId(benchmark::State &state)
{
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrTable::LoadStr(id));
        id = id + 1 == StrTable::kStringCount ? 0 : id + 1;
    }
}
BENCHMARK(BM_LoadStrEveryId);

// No translator installed: the table's own fallback to the key.
void BM_LoadStrByIdNoTranslator(benchmark::State &state)
{
    QCoreApplication::removeTranslator(g_english);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrTable::LoadStr(StrTable::action_rule_access_denied));
    }
    QCoreApplication::installTranslator(g_english);
}
BENCHMARK(BM_LoadStrByIdNoTranslator);

// Replaces every occurrence of "{0}", "{1}", ... by the caller's values, as callers do after loading.
QString FillPlaceholders(QString text, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        text.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), values.at(i),
                     Qt::CaseSensitive);
    }
    return text;
}

// A text with placeholders, loaded and then filled: one value, and seven values.
void BM_LoadStrWithPlaceholders(benchmark::State &state, int id, QStringList values)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillPlaceholders(StrTable::LoadStr(id), values));
    }
}
BENCHMARK_CAPTURE(BM_LoadStrWithPlaceholders, one_value, int(StrTable::taskqueue_add_file_download_queue),
                  QStringList{QStringLiteral("12")});
BENCHMARK_CAPTURE(BM_LoadStrWithPlaceholders, seven_values, int(StrTable::action_rule_desc_act_cam_patrol),
                  QStringList{QStringLiteral("Gate 3"), QStringLiteral("NVR-01"), QStringLiteral("5"),
                              QStringLiteral("10"), QStringLiteral("minutes"), QStringLiteral("Patrol A"),
                              QStringLiteral("Home")});

// Key lookups scan the key table from the first id: a key near the start, in the middle, the
// last key, and a key that no id has (a full scan).
QString KeyAtPosition(int position)
{
    if (position < 0) {
        return QStringLiteral("no_such_key_in_the_table");
    }
    QCoreApplication::removeTranslator(g_english);
    const QString key = StrTable::LoadStr(position).toUpper();  // lookups ignore letter case
    QCoreApplication::installTranslator(g_english);
    return key;
}

void BM_LookupStrID(benchmark::State &state)
{
    const QString key = KeyAtPosition(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrTable::LookupStrID(key));
    }
}
BENCHMARK(BM_LookupStrID)
    ->Arg(1)
    ->Arg(StrTable::kStringCount / 2)
    ->Arg(StrTable::kStringCount - 1)
    ->Arg(-1)
    ->ArgName("position");

void BM_LoadStrByKey(benchmark::State &state)
{
    const QString key = KeyAtPosition(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrTable::LoadStr(key));
    }
}
BENCHMARK(BM_LoadStrByKey)->Arg(StrTable::kStringCount / 2)->ArgName("position");

// A server error: section and key joined, looked up and loaded, and its three values filled.
void BM_LoadServerErrorText(benchmark::State &state)
{
    const QStringList values{QStringLiteral("Camera 7"), QStringLiteral("NVR-01"), QStringLiteral("3")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillPlaceholders(
            LoadStr(QStringLiteral("action_rule"), QStringLiteral("access_denied")), values));
    }
}
BENCHMARK(BM_LoadServerErrorText);

// A shortcut record's "<section>:<key>" reference.
void BM_LoadStrWithColonFormat(benchmark::State &state)
{
    const QString ref = QStringLiteral("action_rule:access_denied");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadStrWithColonFormat(ref));
    }
}
BENCHMARK(BM_LoadStrWithColonFormat);

// ---- Retranslation of a window of 200 labels ----

constexpr int kLabelCount = 200;

// A label whose text is one string id, re-applied on every retranslation.
class IdLabel : public QLabel, public BorvHasStringId
{
public:
    IdLabel(int id, QWidget *parent) : QLabel(parent), BorvHasStringId(id) { RetranslateUi(); }

protected:
    void RetranslateText(int id) override { setText(StrTable::LoadStr(id)); }
};

// An app window: its labels are direct children in a grid, reached by the children walk.
class LabelWindow : public QWidget, public BorvRetranslateAllChildren
{
public:
    LabelWindow()
    {
        // Field labels: ids spread over the whole catalogue among the texts short enough for a
        // label (longer ones are hints and messages), in an 8-column grid of a 1280 x 800 window.
        QVector<int> ids;
        for (int id = 0; id < StrTable::kStringCount; ++id) {
            if (StrTable::LoadStr(id).size() <= 20) {
                ids.append(id);
            }
        }
        auto *grid = new QGridLayout(this);
        for (int i = 0; i < kLabelCount; ++i) {
            grid->addWidget(new IdLabel(ids.at(i * (ids.size() / kLabelCount)), this), i / 8, i % 8);
        }
        resize(1280, 800);
        RetranslateUi();
    }
};

// The main dialog's side: emits the retranslation signal after the new translator is in place.
class LanguageSwitcher : public QObject
{
    Q_OBJECT
public:
    explicit LanguageSwitcher(QTranslator *second) : m_second(second) {}
    // Replaces the installed translator by the other language and tells every window.
    void Switch()
    {
        QTranslator *next = m_current == g_english ? m_second : g_english;
        QCoreApplication::removeTranslator(m_current);
        QCoreApplication::installTranslator(next);
        m_current = next;
        emit SigRetranslateUi();
    }
    void Restore()
    {
        if (m_current != g_english) {
            Switch();
        }
    }

signals:
    void SigRetranslateUi();

private:
    QTranslator *m_current = g_english;
    QTranslator *m_second;
};

MarkedTranslator *g_second = nullptr;

// A language change reaching every label: the translator swap (with the toolkit's own
// language-change events to the window and its children) and the signal to the window's
// retranslation; with the window shown, the relayout and repaint that follow as well.
void BM_RetranslateWindow(benchmark::State &state)
{
    const bool shown = state.range(0) != 0;
    LabelWindow window;
    LanguageSwitcher switcher(g_second);
    QObject::connect(&switcher, &LanguageSwitcher::SigRetranslateUi, &window,
                     [&window] { window.RetranslateUi(); });
    if (shown) {
        window.show();
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        switcher.Switch();
        QCoreApplication::processEvents();
    }
    const QLabel *first = window.findChild<QLabel *>();
    if (!first || first->text().isEmpty()) {
        state.SkipWithError("the labels have no text");
    }
    switcher.Restore();
    QCoreApplication::processEvents();
    state.counters["labels"] = kLabelCount;
    state.counters["width"] = window.width();
    state.counters["height"] = window.height();
}
BENCHMARK(BM_RetranslateWindow)->Arg(0)->Arg(1)->ArgName("shown")->Unit(benchmark::kMicrosecond);

// The retranslation pass alone in an unchanged language: the mix-in walk and 200 text loads,
// with the labels keeping their texts.
void BM_RetranslatePassSameLanguage(benchmark::State &state)
{
    LabelWindow window;
    for (auto _ : state) {
        window.RetranslateUi();
    }
}
BENCHMARK(BM_RetranslatePassSameLanguage)->Unit(benchmark::kMicrosecond);

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns on every size-hint change of a shown window; the rest passes on.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints"))) {
        return;
    }
    g_defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(DropSizeHintWarnings);
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    QTranslator english;
    if (!english.load(QStringLiteral(":/enu.qm"))) {
        fprintf(stderr, "The English translation is not among the resources\n");
        return 1;
    }
    g_english = &english;
    QCoreApplication::installTranslator(&english);
    MarkedTranslator second;
    g_second = &second;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_StrTable.moc"
