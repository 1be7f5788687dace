#include "desktop/AboutWindow.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"

namespace AboutWindowFile {
const char *const kIconPath = ":/SystemTray/images/vtryc_app_icon.png";
// Equals the top margin, icon and bottom margin set in InitUi(): 28 + 96 + 30 = 154. Change these
// together, or the icon no longer fits exactly.
const int kTopHeight = 154;
}  // namespace AboutWindowFile

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setFixedSize(kWidth, kHeight);
    setWindowIcon(QIcon(QString::fromLatin1(AboutWindowFile::kIconPath)));
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_common_about));
    // The dialog frees itself on close, so it must be created with new, and a plain pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    InitUi();
    show();
    raise();
}

QString AboutWindow::ProductName()
{
    return QStringLiteral("Vantory Client");
}

int AboutWindow::CopyrightYear()
{
    // __DATE__ is "Mmm dd yyyy": the copyright runs to the year the client was built.
    return QString::fromLatin1(__DATE__).right(4).toInt();
}

void AboutWindow::InitUi()
{
    using namespace AboutWindowFile;
    auto *container = new QWidget(this);
    auto *containerLayout = new QVBoxLayout(container);
    auto *top = new QWidget(container);
    auto *topLayout = new QHBoxLayout(top);
    auto *textColumn = new QVBoxLayout();
    auto *icon = new QLabel(top);
    auto *maker = new QLabel(top);
    auto *product = new QLabel(top);
    auto *version = new QLabel(top);
    auto *copyright = new QLabel(container);

    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    containerLayout->addWidget(top);
    containerLayout->addWidget(copyright);
    topLayout->setContentsMargins(24, 28, 24, 30);
    topLayout->setSpacing(0);
    topLayout->addWidget(icon, 0, Qt::AlignTop);
    topLayout->addSpacing(24);
    topLayout->addLayout(textColumn);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    textColumn->addWidget(maker);
    textColumn->addWidget(product);
    textColumn->addSpacing(4);
    textColumn->addWidget(version);
    // The text rows need 18 + 28 + 4 + 24 = 74 of the 96 pixels available; the stretch absorbs the
    // other 22 below them, keeping the rows packed at the top.
    textColumn->addStretch();

    icon->setPixmap(DpiUtils::GetScaledPixmap(QString::fromLatin1(kIconPath), QSize(kIconSize, kIconSize)));

    container->setGeometry(0, 0, kWidth, kHeight);
    top->setFixedSize(kWidth, kTopHeight);
    icon->setFixedSize(kIconSize, kIconSize);
    maker->setFixedHeight(18);
    product->setFixedHeight(28);
    version->setFixedHeight(24);
    // The strip takes what the upper area leaves: 182 - 154 = 28 pixels.
    copyright->setFixedHeight(kHeight - kTopHeight);
    for (QLabel *label : {maker, product, version}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    copyright->setAlignment(Qt::AlignCenter);
    container->setObjectName(QStringLiteral("AboutWindow"));
    maker->setObjectName(QStringLiteral("LabelBorv"));
    product->setObjectName(QStringLiteral("LabelVtryc"));
    version->setObjectName(QStringLiteral("LabelVersion"));
    copyright->setObjectName(QStringLiteral("LabelCopyright"));

    maker->setTextFormat(Qt::PlainText);
    maker->setText(StrTable::LoadStr(StrTable::vtry_common_borvath));
    product->setTextFormat(Qt::PlainText);
    product->setText(ProductName());
    // Only this label interprets markup, for the bold caption, so both inserted strings are
    // HTML-escaped. Passing them in one arg() call also keeps a "%2" inside the caption from being
    // replaced.
    version->setTextFormat(Qt::RichText);
    version->setText(QStringLiteral("<b>%1:</b> %2")
                         .arg(StrTable::LoadStr(StrTable::vtry_client_version).toHtmlEscaped(),
                              VersionUtils::GetClientFullVersion().toHtmlEscaped()));
    copyright->setTextFormat(Qt::PlainText);
    // A translation without "{0}" is shown unchanged, with no year.
    copyright->setText(StrTable::LoadStr(StrTable::vtry_client_msg_about)
                           .replace(QStringLiteral("{0}"), QString::number(CopyrightYear())));
}
