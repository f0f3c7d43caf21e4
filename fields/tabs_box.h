// The tab field control: one tab for each captioned "page*" slot of the field's script
// object, only the fields of the selected page shown; "pre_func" may refuse a change of page
// and "func" hears of the new one. Clicks and the arrow keys change pages (wrapping round), as
// does an int message; no other message is taken.
#pragma once

#include "fields/field_control.h"

#include <vector>

struct Symbol;

class CTabsBox : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    // Hides the current page's fields and shows the tab's; 0 for the current tab or no tab.
    int SwitchPage(int index);
    // The "pre_func" answer for a change to the tab: 0 refuses, as for the current tab.
    int AskPageChange(int index);
    void NotifyPageChanged();
    int PageCount() const { return int(pageSlots_.size()); }
    int CurrentTab() const;

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    bool CancelsOnEscape() const override { return false; }

private:
    bool CreateTabControl(WindowStyle style, const QRect &rect, QWidget *parent);
    void AddPage(const char *caption, long page_slot);
    // The page object a tab was made from; null for the tab of no page.
    Symbol *PageOf(int index) const;
    void ShowPageFields(Symbol *page, bool show);
    void SelectTab(int index);
    LResult OnLButtonDown(WParam flags, LParam point);
    // True when the key was handled.
    bool OnTabKeyDown(int key);

    // For each tab, the 1-based number of the "page*" slot value it stands for, 0 for none.
    std::vector<long> pageSlots_;
};
