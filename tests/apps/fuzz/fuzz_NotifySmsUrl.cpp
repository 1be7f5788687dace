// The SMS provider wizard's sample-URL reader on arbitrary text: parsed into its items, every
// choice of categories built into a template. Nothing may throw; the items stay within bounds
// and point at their values; a built template holds every placeholder and keeps the sample's
// text before the first item; a category given twice is refused.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "apps/notification/NotifySmsUrlTemplate.h"
#include "common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte picks the categories (two bits of rotation, the rest of the order).
    const int seed = data[0];
    const QString url = QString::fromStdString(FuzzSupport::Text(data + 1, size - 1));
    NotifySmsUrlTemplate parser;
    const int code = parser.ParseUrl(url);
    const QList<PairKeyValue> &items = parser.GetItems();
    FuzzSupport::Require(items.size() <= NotifySmsUrlTemplate::kMaxItems + 1);
    for (const PairKeyValue &item : items) {
        FuzzSupport::Require(url.mid(item.valueStart, item.value.size()) == item.value);
    }
    if (code != NotifySmsUrlTemplate::RESULT_OK) {
        return 0;
    }
    FuzzSupport::Require(items.size() >= NotifySmsUrlTemplate::kMinItems);
    FuzzSupport::Require(parser.GetPort() >= 1 && parser.GetPort() <= 65535);
    QList<int> categories;
    for (int i = 0; i < items.size(); ++i) {
        categories << (i < 4 ? (i + seed) % 4 : NotifySmsUrlTemplate::CATEGORY_OTHERS);
    }
    if (parser.CreateTemplate(categories) == NotifySmsUrlTemplate::RESULT_OK) {
        const QString tpl = parser.GetTemplate();
        for (int c = 0; c < 4; ++c) {
            FuzzSupport::Require(tpl.count(NotifySmsUrlTemplate::Placeholder(c)) >= 1);
        }
        FuzzSupport::Require(parser.GetSeparator().size() == 1);
        FuzzSupport::Require(tpl.startsWith(url.left(items[0].valueStart)));
    }
    if (seed & 1) {
        categories[0] = categories[1];
        FuzzSupport::Require(parser.CreateTemplate(categories) != NotifySmsUrlTemplate::RESULT_OK);
    }
    return 0;
}
