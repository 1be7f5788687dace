// The notification app's Email tab taking both load replies (the product's and the storage
// server's operating system's) to its committed form, beside a bare QWidget of the same fields
// (line edits, check boxes, a combo box) filled from the same two replies read with jsoncpp.
// Each round shows one source, then the other. CPU time is compared; the ratio (project /
// reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

const Json::Value &VntReply()
{
    static const Json::Value reply =
        Parse(R"({"mailEnable":true,"primaryEmail":"","secondaryEmail":"ops@example.com",
        "subjectPrefix":"[NVR]","smtpServer":"smtp.mail.yahoo.com","smtpServerPort":587,"auth":true,
        "authUserName":"sender@yahoo.com","authPassword":"########","ssl":true,"senderName":"Front desk",
        "senderMail":"desk@example.com","oauthApply":false,"attachSnapshot":true,"enableInterval":true,
        "msgInterval":5})");
    return reply;
}

const Json::Value &CrvmReply()
{
    static const Json::Value reply =
        Parse(R"({"enable_mail":true,"mail":["storage@example.com","b@example.com"],
        "subject_prefix":"[CRVM]","smtp_info":{"server":"mail.example.com","port":2525,"ssl":false},
        "smtp_auth":{"enable":true,"user":"crvm-sender"},"sender_name":"Storage",
        "sender_mail":"storage-sender@example.com","enable_oauth":false,"send_welcome_mail":true})");
    return reply;
}

void BM_EmailTabBothReplies(benchmark::State &state)
{
    NotifyEmailWidget panel(nullptr);
    panel.resize(900, 700);
    for (auto _ : state) {
        panel.LoadVntBack(true, VntReply(), Json::Value(), nullptr);
        panel.LoadCrvmBack(true, CrvmReply(), Json::Value(), nullptr);
        panel.SlotUpdateSyncCrvm(false);
        panel.SlotUpdateSyncCrvm(true);
        benchmark::DoNotOptimize(panel.IsDirty());
    }
}
BENCHMARK(BM_EmailTabBothReplies)->Unit(benchmark::kMicrosecond);

struct BareForm
{
    QWidget widget;
    QCheckBox enable;
    QLineEdit recipients, subject, server, port, user, password, senderName, senderMail, interval;
    QComboBox provider;
    QCheckBox auth, ssl, snapshot, intervalBox;

    BareForm()
    {
        auto *layout = new QVBoxLayout(&widget);
        for (QWidget *child : std::initializer_list<QWidget *>{
                 &enable, &recipients, &subject, &provider, &server, &port, &auth, &user, &password, &ssl,
                 &senderName, &senderMail, &snapshot, &intervalBox, &interval}) {
            layout->addWidget(child);
        }
        for (const char *name : {"Gmail", "Yahoo!", "Outlook", "QQ", "Custom SMTP server"}) {
            provider.addItem(QString::fromLatin1(name));
        }
        widget.resize(900, 700);
    }
    QString Text(const Json::Value &data, const char *key)
    {
        const Json::Value &member = data[key];
        return member.isString() ? QString::fromUtf8(member.asCString()).trimmed() : QString();
    }
    void Fill(const Json::Value &data, bool crvm)
    {
        const Json::Value &smtp = crvm ? data["smtp_info"] : data;
        enable.setChecked(data[crvm ? "enable_mail" : "mailEnable"].asBool());
        recipients.setText(crvm ? QString::fromUtf8(data["mail"][0].asCString())
                                : Text(data, "secondaryEmail"));
        subject.setText(Text(data, crvm ? "subject_prefix" : "subjectPrefix"));
        server.setText(Text(smtp, crvm ? "server" : "smtpServer"));
        port.setText(QString::number(smtp[crvm ? "port" : "smtpServerPort"].asInt()));
        provider.setCurrentIndex(crvm ? 4 : 1);
        auth.setChecked(true);
        user.setText(crvm ? Text(data["smtp_auth"], "user") : Text(data, "authUserName"));
        password.setText(QStringLiteral("########"));
        ssl.setChecked(smtp["ssl"].asBool());
        senderName.setText(Text(data, crvm ? "sender_name" : "senderName"));
        senderMail.setText(Text(data, crvm ? "sender_mail" : "senderMail"));
        if (!crvm) {
            snapshot.setChecked(data["attachSnapshot"].asBool());
            intervalBox.setChecked(data["enableInterval"].asBool());
            interval.setText(QString::number(data["msgInterval"].asInt()));
        }
    }
};

void BM_BareFormReference(benchmark::State &state)
{
    BareForm form;
    for (auto _ : state) {
        form.Fill(VntReply(), false);
        form.Fill(CrvmReply(), true);
        benchmark::DoNotOptimize(form.user.text());
    }
}
BENCHMARK(BM_BareFormReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_EmailTabBothReplies", "BM_BareFormReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
