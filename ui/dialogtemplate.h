#pragma once

#include <span>
#include <string_view>

// Dialog templates as data: each window is described once, in dialog units,
// and built by TemplateDialog. Control order is the tab and stacking order.
namespace quillmere {

enum class ControlKind {
    PushButton,
    DefPushButton, // the dialog's default button
    AutoRadioButton,
    GroupBox,  // a frame with a title; never takes input
    Edit,      // single line unless Style::MultiLine
    DropList,  // drop-down list without an edit field
    LeftText,  // a left-aligned label
    IconImage, // shows the program icon
};

namespace style {
enum : unsigned {
    None = 0,
    Group = 1u << 0, // starts a group: radio groups end at the next one
    TabStop = 1u << 1,
    MultiLine = 1u << 2,
    VScroll = 1u << 3,
    AutoVScroll = 1u << 4,
    AutoHScroll = 1u << 5,
    WantReturn = 1u << 6,
    Border = 1u << 7,
    Number = 1u << 8, // typing takes digits only; pasting is not filtered
    Right = 1u << 9,
    Sort = 1u << 10, // kept for fidelity: items go in at explicit positions, never sorted
    Sunken = 1u << 11,
    NoPrefix = 1u << 12, // '&' shows as itself
};
} // namespace style

struct ControlTemplate
{
    ControlKind kind;
    int id; // res::kNoId when nothing refers to the control
    std::string_view text;
    int x, y, cx, cy; // dialog units; cy of a drop list includes the dropped list
    unsigned styles;
    std::string_view objectName; // how tests and accessibility tools find it
    // The control this label names, so screen readers announce them together.
    int buddyId = 0;
    // For controls whose text does not say what they are.
    std::string_view accessibleName = {};
};

struct DialogTemplate
{
    int id;
    std::string_view caption;
    int cx, cy; // client area, dialog units
    std::string_view fontFamily;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

extern const DialogTemplate kSettlementTemplate;
extern const DialogTemplate kAboutTemplate;

} // namespace quillmere
