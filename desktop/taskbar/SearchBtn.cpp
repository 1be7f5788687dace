#include "desktop/taskbar/SearchBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/search/SearchBox.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"

SearchBtn::SearchBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::vtry_common_common_search, QStringLiteral("search"),
                     BTN_TYPE_SEARCH),
      m_screen(dynamic_cast<ScreenBase *>(FindScreen(parent)))
{
}

void SearchBtn::SlotClicked(bool checked)
{
    // Made at the first check, the box missed the toggle that asked for it: it is shown here.
    // From then on it follows the button's toggles itself.
    if (!m_popup && checked) {
        m_popup = new SearchBox(this, m_screen);
        static_cast<SearchBox *>(m_popup)->SlotBtnChecked(true);
    }
}
