// The apps gallery's log centre settings: the log archive field set fresh, imported and with
// invalid fields; the archive settings page with a destination the server marked invalid and
// with archiving off; the log sending page with sending on, off and with "UDP" chosen; and the
// certificate upload window with a file chosen and while it uploads.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "apps/log/LogSendingWidget.h"
#include "apps/log/LogUploadCertWindow.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvBottomBar.h"

namespace LogSettingsSectionFile {

// The value starts as JSON null and the result of the parse is not looked at, so each literal
// handed in must be valid JSON for its page to show what its title says.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Box and label are created without a parent; the layout gives the label and the content to the
// box, and the caller's grid then takes the box. Only the content has a fixed size, so the title
// adds its own height on top of it.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    // The stretch takes the spare height when a neighbour makes the grid row taller; without it
    // the title and content would spread apart.
    layout->addStretch(1);
    return box;
}

// A null cfg skips Import, which leaves the form just as its constructor made it: that is the
// "fresh" case. Any other text must be the inner settings object.
LogArchiveFieldSet *FieldSet(const char *cfg)
{
    auto *form = new LogArchiveFieldSet(nullptr, StrTable::LoadStr(StrTable::log_archive_rotation_rules));
    if (cfg) {
        form->Import(Parse(cfg));
    }
    return form;
}

// Plays the server's part: the reply is built here and handed straight to the page's load
// callback, so the page fills itself by its own code.
ArchiveSettingPage *Archive(const char *cfg)
{
    auto *page = new ArchiveSettingPage(nullptr, QStringLiteral("BORV.Vantory.Log"), 3,
                                        QStringLiteral("GetArchiveSetting"), QStringLiteral("SetArchiveSetting"));
    Json::Value reply(Json::objectValue);
    // The literal holds only the settings; the key the callback is given them under is added here.
    // The sending page uses another key, logSendCfg, so the two helpers cannot swap replies.
    reply["log_archive_cfg"] = Parse(cfg);
    page->LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    return page;
}

LogSendingWidget *Sending(const char *cfg)
{
    auto *page = new LogSendingWidget(nullptr);
    Json::Value reply(Json::objectValue);
    reply["logSendCfg"] = Parse(cfg);
    page->LoadSettingBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    return page;
}

QWidget *Upload(QWidget *page, bool uploading)
{
    auto *window = new LogUploadCertWindow(nullptr);
    // With delete-on-close left on, closing the window would destroy a widget that still stands in
    // the gallery page.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    // Plain widget flags make the window part of the page instead of a separate top-level one.
    // Changing the parent or the flags can hide a widget, so show() has to come after both.
    window->setWindowFlags(Qt::Widget);
    window->SlotSelectFile(QStringLiteral("/home/admin/certificates/syslog ca.pem"));
    window->show();
    // Comes after the file is chosen, so both upload samples hold the same path and differ only in
    // the mask and the loading text of the bottom bar.
    if (uploading) {
        window->SlotMask(false);
        window->GetBottomBar()->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_uploading));
    }
    return window;
}

QWidget *LogSettingsPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QSize formSize(700, 170);
    grid->addWidget(Titled(QStringLiteral("Rotation limits: fresh"), FieldSet(nullptr), formSize), 0, 0);
    grid->addWidget(Titled(QStringLiteral("Rotation limits: imported"),
                           FieldSet(R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512,
                                        "limit_by_num": true, "num_limit": 100000})"),
                           formSize),
                    1, 0);
    // A valid configuration is imported first, then two fields are overwritten: 30 days becomes 0
    // and 512 MB becomes 4096. IsValid() runs last and its result is dropped; it is called for the
    // marks it leaves on the fields.
    LogArchiveFieldSet *invalid = FieldSet(R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512})");
    invalid->GetKeptDaysField()->setText(QStringLiteral("0"));
    invalid->GetSizeField()->setText(QStringLiteral("4096"));
    invalid->IsValid();
    grid->addWidget(Titled(QStringLiteral("Rotation limits: invalid"), invalid, formSize), 2, 0);

    const QSize pageSize(900, 420);
    // The literal leaves archive_path_valid out, while the archiving-off page passes it as true.
    // Each archive page spans two grid rows: this one rows 0 and 1, the next rows 2 and 3, beside
    // the three shorter forms in rows 0 to 2. The sending pages therefore begin at row 4.
    grid->addWidget(Titled(QStringLiteral("Archive settings: a destination the server marked invalid"),
                           Archive(R"({"kept_days": 7, "archive": true, "archive_path": "/volume9/gone",
                                       "compress_archive": true})"),
                           pageSize),
                    0, 1, 2, 1);
    grid->addWidget(Titled(QStringLiteral("Archive settings: archiving off"),
                           Archive(R"({"kept_days": 90, "archive": false, "archive_path_valid": true})"), pageSize),
                    2, 1, 2, 1);

    const QSize sendingSize(700, 380);
    grid->addWidget(Titled(QStringLiteral("Log sending: on"),
                           Sending(R"({"enable_send": true, "destination_ip": "syslog.example", "port": 6514,
                                       "protocol": "tcp", "format": "IETF", "enable_ssl": true})"),
                           sendingSize),
                    4, 0);
    // Protocol, format and enable_ssl are absent here, so this page also shows what the widget
    // makes of missing keys.
    grid->addWidget(Titled(QStringLiteral("Log sending: off"),
                           Sending(R"({"enable_send": false, "destination_ip": "10.0.0.9", "port": 514})"), sendingSize),
                    4, 1);
    grid->addWidget(Titled(QStringLiteral("Log sending: UDP"),
                           Sending(R"({"enable_send": true, "destination_ip": "10.0.0.9", "port": 514,
                                       "protocol": "udp", "enable_ssl": true})"),
                           sendingSize),
                    5, 0);
    const QSize windowSize(650, 250);
    grid->addWidget(Titled(QStringLiteral("Certificate upload: a file chosen"), Upload(page, false), windowSize), 6, 0);
    grid->addWidget(Titled(QStringLiteral("Certificate upload: uploading"), Upload(page, true), windowSize), 6, 1);
    // The page goes in once its layout is complete: the scroll area does not resize its widget by
    // default, so widgets added later would not enlarge it. From here the scroll area owns the
    // page.
    scroll->setWidget(page);
    return scroll;
}

}  // namespace LogSettingsSectionFile

// Built during static initialisation, before a QApplication exists, so only the function's address
// is passed; the widgets are made when that function is called.
static const GallerySection kLogSettings(QStringLiteral("Log centre settings"), &LogSettingsSectionFile::LogSettingsPage);
