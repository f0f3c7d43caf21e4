// What painters may ask of a field's live control while printing it: the check state, the top
// item of a list, an item's text, the current selection of a combo box. Every answer is whole
// or none; none ends the printing of items where it is met. The control classes that can
// answer derive from FieldControlQuery next to FieldControl.
#pragma once

#include <QString>

#include <optional>

struct CPR_FIELD;

class FieldControlQuery {
public:
    virtual ~FieldControlQuery() = default;
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual std::optional<int> CheckState() const { return std::nullopt; }
    virtual std::optional<int> ListTopIndex() const { return std::nullopt; }
    virtual std::optional<QString> ListItemText(int index) const {
        (void)index;
        return std::nullopt;
    }
    // The selected item's index; none when nothing is selected.
    virtual std::optional<int> ComboSelection() const { return std::nullopt; }
    virtual std::optional<QString> ComboItemText(int index) const {
        (void)index;
        return std::nullopt;
    }
};

// The query of the field's live control, or null when it has none that answers.
FieldControlQuery *ControlQueryOf(const CPR_FIELD *field);
