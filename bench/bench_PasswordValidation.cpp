// Password validation while a password is typed: every keystroke validates the text typed so far
// against every server rule (mixed case, special character, digit, neither the user's name nor
// description, minimal length), with the name label and description field attached, until a
// password of 120 characters stands in the field. The reference runs the same rules as bare
// QRegularExpression matches on the same texts and lists the same failure texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordValidator.h"
#include "widget/label/BorvElideLabel.h"

namespace {

// Times two ways of checking the same growing text, one through PasswordValidator and one through
// ready-made patterns, and reports them as a pair. Both benchmarks take their text from
// LongPassword and walk through its prefixes, so one iteration stands for 120 keystrokes. The name
// and description constants feed the widgets in one and the patterns in the other. main sets up Qt
// and the kit's resources first, since the benchmarks create widgets and load strings.
const QString kName = QStringLiteral("alice");
const QString kDescription = QStringLiteral("Night shift operator");

// 120 characters; the rules hold only from its middle on, so both paths meet failures first.
QString LongPassword()
{
    // The opening has 29 characters and each filler 21, so the loop runs twice (50, 71) and the
    // cut leaves 60 without a capital or digit. The first capital is character 61 and the first
    // digit character 78, so in the reference 77 prefixes fail and 43 pass.
    QString text = QStringLiteral("correct horse battery staple ");
    while (text.size() < 60) {
        text += QStringLiteral("lowercase words only ");
    }
    text.truncate(60);
    text += QStringLiteral("Then-Some-Digits-0123456789-and-Marks!?");
    while (text.size() < 120) {
        text += QStringLiteral("Xy7#");
    }
    text.truncate(120);
    return text;
}

Json::Value AllRules()
{
    Json::Value rules;
    rules["mixed_case"] = true;
    rules["included_special_char"] = true;
    rules["included_numeric_char"] = true;
    rules["exclude_username"] = true;
    rules["min_length_enable"] = true;
    // The reference repeats this 12 in its length pattern and its failure text; change all three
    // together.
    rules["min_length"] = 12;
    return rules;
}

void BM_PasswordValidatorTyping(benchmark::State &state)
{
    // The validator is given the addresses of both widgets. Declared before it, they are destroyed
    // after it.
    BorvElideLabel name(kName);
    QLineEdit description(kDescription);
    PasswordValidator validator;
    validator.SetRules(AllRules());
    validator.SetUserNameLabel(&name);
    validator.SetUserDescEdit(&description);
    const QString password = LongPassword();
    int failures = 0;
    for (auto _ : state) {
        // Starts at one character, so the empty field is not measured.
        for (int typed = 1; typed <= password.size(); ++typed) {
            QString error;
            failures += validator.Validate(password.left(typed), error) ? 0 : 1;
            benchmark::DoNotOptimize(error);
        }
    }
    benchmark::DoNotOptimize(failures);
    // Counts keystrokes, not whole passwords, so the rate compares directly with the reference.
    state.SetItemsProcessed(state.iterations() * password.size());
}

void BM_RegularExpressionTypingReference(benchmark::State &state)
{
    // The patterns are built outside the timed loop, which leaves matching and text building as
    // the measured work.
    const QRegularExpression upper(QStringLiteral("[A-Z]"));
    const QRegularExpression lower(QStringLiteral("[a-z]"));
    const QRegularExpression digit(QStringLiteral("[0-9]"));
    const QRegularExpression special(QStringLiteral("[~`!@#$%^&*()\\-_+={\\[}\\]|\\\\:;\"'<,>.?/ ]"));
    // Escaping makes any punctuation in the name count literally instead of as pattern syntax.
    const QRegularExpression name(QRegularExpression::escape(kName), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression desc(QRegularExpression::escape(kDescription),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression length(QStringLiteral("^.{12,}$"));
    // The order is fixed by the indexes used below: 0 case, 1 special, 2 digit, 3 user, 4 length.
    const QString texts[] = {StrTable::LoadStr(StrTable::password_rule_mixed_case),
                             StrTable::LoadStr(StrTable::password_rule_special_char),
                             StrTable::LoadStr(StrTable::password_rule_numeric_char),
                             StrTable::LoadStr(StrTable::password_rule_exclude_user),
                             StrTable::LoadStr(StrTable::password_rule_min_length) + QStringLiteral(" 12")};
    const QString prefix = StrTable::LoadStr(StrTable::password_rule_stronger_required) + QLatin1Char(' ');
    const QString password = LongPassword();
    int failures = 0;
    for (auto _ : state) {
        for (int typed = 1; typed <= password.size(); ++typed) {
            const QString text = password.left(typed);
            QStringList broken;
            // Without a capital the second match is skipped, so the first 60 prefixes cost one
            // match here.
            if (!upper.match(text).hasMatch() || !lower.match(text).hasMatch()) {
                broken << texts[0];
            }
            if (!special.match(text).hasMatch()) {
                broken << texts[1];
            }
            if (!digit.match(text).hasMatch()) {
                broken << texts[2];
            }
            if (name.match(text).hasMatch() || desc.match(text).hasMatch()) {
                broken << texts[3];
            }
            if (!length.match(text).hasMatch()) {
                broken << texts[4];
            }
            QString error;
            // For the prefix "c", texts 0, 1, 2 and 4 are joined by commas after the prefix and
            // closed with a dot. With nothing broken, error stays empty.
            if (!broken.isEmpty()) {
                error = prefix + broken.join(QStringLiteral(", ")) + QLatin1Char('.');
                ++failures;
            }
            benchmark::DoNotOptimize(error);
        }
    }
    benchmark::DoNotOptimize(failures);
    state.SetItemsProcessed(state.iterations() * password.size());
}

}  // namespace

BENCHMARK(BM_PasswordValidatorTyping);
BENCHMARK(BM_RegularExpressionTypingReference);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // The pair must spell the registered function names exactly; renaming a benchmark means
    // changing it here too.
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_PasswordValidatorTyping", "BM_RegularExpressionTypingReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
